#pragma once
// Names and layouts of the saved classes as they appear in the streams: the
// library, the class names ("Outer+Inner" for a nested class) and the members in
// their written order.
#include "engine/serial/NrbfClassInfo.h"

#include <memory>
#include <string>

namespace nova {

class SaveSchema {
public:
    static constexpr const char* kLibraryName = "NovaCircuit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* kPlayerData = "PlayerData";
    static constexpr const char* kWorldData = "WorldData";
    static constexpr const char* kLevelData = "LevelData";
    static constexpr const char* kShipData = "ShipData";
    static constexpr const char* kMedalsData = "MedalsData";
    static constexpr const char* kMedalAchievements = "MedalsData+MedalAchievements";
    static constexpr const char* kPlayerGameSettings = "PlayerGameSettings";
    static constexpr const char* kGameSettings = "GameSettings";
    static constexpr const char* kGraphicsQuality = "GraphicsQuality";
    static constexpr const char* kVisualEffects = "VisualEffects";

    static std::shared_ptr<const NrbfClassInfo> PlayerDataLayout();
    static std::shared_ptr<const NrbfClassInfo> WorldDataLayout();
    static std::shared_ptr<const NrbfClassInfo> LevelDataLayout();
    static std::shared_ptr<const NrbfClassInfo> ShipDataLayout();
    static std::shared_ptr<const NrbfClassInfo> MedalsDataLayout();
    static std::shared_ptr<const NrbfClassInfo> MedalAchievementsLayout();
    static std::shared_ptr<const NrbfClassInfo> PlayerGameSettingsLayout();
    static std::shared_ptr<const NrbfClassInfo> GameSettingsLayout();

    // The member type of a List<element> member.
    static NrbfMemberType ListOf(const char* element);
};

}  // namespace nova

#pragma once
// The player's options; the member defaults are those of a new settings record.
#include "state/config/GraphicsQuality.h"
#include "state/save/NullableString.h"
#include "state/config/VisualEffects.h"

#include <cstdint>

namespace nova {

struct GameSettings {
    std::int32_t selectedGameControlID = 0;  // a GameControls value, 0..3
    bool isAutoAcceleration = true;
    std::int32_t AutoFireIndex = 1;          // 0 automatic, 1 manual fire
    std::int32_t speedUnitIndex = 0;         // 0 km/h, 1 mph
    float speedUnitMultiplier = 3.6f;
    NullableString speedUnitText = "km/h";
    GraphicsQuality graphicsQuality = GraphicsQuality::High;
    VisualEffects visualEffects = VisualEffects::Open;
    float cameraFar = 50;
    float accelerometerSensitivity = 50;
    float soundFXVolume = -10;
    float musicVolume = 0;
    float GeneralVolume = 0;
    NullableString gameLanguage;  // "English", "Turkish" or "ChineseSimplified"

    bool operator==(const GameSettings&) const = default;
};

}  // namespace nova

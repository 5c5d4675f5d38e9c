#pragma once
// A level's missions as three rows (star, weapon icon, text) placed at five
// row slots, with the lap and racer counts and the track's large picture.
// Used twice: on the race event panel and on the go-to-race panel.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <array>
#include <string>
#include <vector>

namespace nova {

class GameController;
class GameObject;
class Image;
class Text;
struct Levels;

class MissionPanel : public Component {
public:
    std::vector<Ref<Text>> missionText;
    std::vector<Ref<Image>> itemImage;
    std::vector<Ref<GameObject>> yellowStars;
    std::vector<Ref<GameObject>> MissionProperties;
    std::vector<Vec2> missionPositions;  // row slots P0..P4
    Ref<Text> LapText;
    Ref<Text> PlayerText;
    Ref<Image> trackImage;
    Ref<Text> trackName;  // optional
    Ref<Image> raceItem;  // optional
    Ref<Text> raceType;   // optional
    Vec2 textAnchorWithoutIcon{610, 0};
    Vec2 textAnchorWithIcon{704, 0};

    void Reflect(Reflector& r) override;
    void Awake() override;

    // Font and size of every text for the current language (safe to repeat).
    void SetTextLanguage();
    // Fills the rows for `level`, with the stars of the missions already done.
    void Show(const GameController& gc, const Levels& level, const std::vector<bool>& levelStarState,
              const std::string& largeTrackImage);

    // The icon of a mission ("" when it has none).
    static std::string MissionIcon(const std::string& missionName);

private:
    std::vector<TextBaseline> bases_;
};

}  // namespace nova

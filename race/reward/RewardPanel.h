#pragma once
// The end-of-race reward panel ("HUDCanvas/RewardPanel"): the level's three
// missions with their stars and coins, the kill count and kill reward, the
// diamonds of new medals, and a counter running up to the race's coins. The
// race mode's end flow fills it (SetRewardPanel) and animates it
// (SetMissionAnim); a coins video runs the counter again (RewardCoinsCounter).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;

class RewardPanel : public Component {
public:
    std::vector<Ref<Text>> missionText;             // three mission lines
    std::vector<Ref<GameObject>> yellowStars;       // three stars
    std::vector<Ref<GameObject>> MissionProperties; // three line groups
    std::vector<Ref<RectTransform>> missionPositions;  // five layout anchors
    std::vector<Ref<Text>> missionRewards;          // three coin texts
    Ref<Text> totalKillText, totalKillRewardAmount, totalCoinsRewardAmount, newMedalText, totalDiamondRewardAmount;
    Ref<Text> totalLabel;      // "Total" before the coin counter
    Ref<Text> titleText;       // the panel's title
    Ref<Image> medalImage;     // badge template (inactive); copies sit beside it
    int medalColumns = 3;      // badges per row (more when they would need more than medalRows rows)
    int medalRows = 2;
    Vec2 medalSpacing{16, 6};  // between badges
    bool counterIsDone = false;
    float totalEarnedDiamond = 0;
    Ref<Animator> yellowStarAnim, RewardAmountAnim;
    int ShowRewardAmountAnim = 3;
    float oldRewardAmount = 0;
    bool soundMuted = false;

    void Awake() override;
    void SetRewardPanel();
    // Evaluates every medal tier not yet achieved against the lifetime values
    // (after the race's save), shows a badge per new tier, credits its
    // diamonds to totalEarnedDiamond and the player, and saves.
    void CheckNewMedalAchievement();
    // The badges shown for this race's new medals, in order.
    const std::vector<Ref<GameObject>>& MedalBadges() const { return medalBadges_; }
    Routine SetMissionAnim();
    Routine RewardCoinsCounter(float amount);
    void SetSoundMute(bool isMute);
    void SetTextLanguage();

    // The counter's duration for a total: clamp(total / 12000, 0.5, clip length), never below 0.
    static float CounterDuration(float total, float clipLength);

private:
    void Bind();
    void ShowMedalBadge(int index, int columns, const std::string& categoryKey, int requirement,
                        const std::string& sprite);

    std::vector<Ref<GameObject>> medalBadges_;
};

}  // namespace nova

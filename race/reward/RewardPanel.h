#pragma once
// The end-of-race reward panel ("HUDCanvas/RewardPanel"): the level's three
// missions with their stars and coins, the kill count and kill reward, the
// diamonds of new medals, and a counter running up to the race's coins. The
// race mode's end flow fills it (SetRewardPanel) and animates it
// (SetMissionAnim); a coins video runs the counter again (RewardCoinsCounter).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class Animator;
class GameObject;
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
    bool counterIsDone = false;
    float totalEarnedDiamond = 0;
    Ref<Animator> yellowStarAnim, RewardAmountAnim;
    int ShowRewardAmountAnim = 3;
    float oldRewardAmount = 0;
    bool soundMuted = false;

    void Awake() override;
    void SetRewardPanel();
    void CheckNewMedalAchievement();
    Routine SetMissionAnim();
    Routine RewardCoinsCounter(float amount);
    void SetSoundMute(bool isMute);
    void SetTextLanguage();

    // The counter's duration for a total: clamp(total / 12000, 0.5, clip length), never below 0.
    static float CounterDuration(float total, float clipLength);

private:
    void Bind();
};

}  // namespace nova

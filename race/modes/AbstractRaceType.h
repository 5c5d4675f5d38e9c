#pragma once
// Base of the race modes on the finish line. The checkpoint trackers tell it
// about every lap a ship completes, after the ship's currentLap was raised.
// The base binds the race HUD and the end panels under "HUDCanvas", formats
// times, and runs the end of a race once: settle and save the progress, show
// the results, the rewards (after an interstitial every second race end), the
// coins video and the initial item offer, then load "Menu" or the race again.
//
// Each end-screen button acts once per tap: it is made non-interactive until
// the next step of the flow gives it its new handler.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "race/modes/EndingGameShipSorting.h"

#include <string>
#include <vector>

namespace nova {

class Animator;
class Button;
class CheckPointScript;
class GameObject;
class RaceManager;
class RaceModeShip;
class RewardPanel;
class Rigidbody;
class Text;

class AbstractRaceType : public Component {
public:
    Ref<GameObject> skyBoxImage;
    Ref<GameObject> pauseButton;
    Ref<Text> playerNotificationText;
    std::string playerNotificationParticlePref = "Star_06_Anim_6_2_GlowDot_Lens_01";
    Ref<Rigidbody> rb;
    std::vector<EndingGameShipSorting> shipSorting;
    double startTime = 0;
    float timer = 0;
    Ref<RaceManager> raceManager;
    Ref<GameObject> playerShip;
    int playerCurrentRank = -1;
    int playerCurrentLap = -1;
    Ref<GameObject> HUDPanel;
    Ref<Text> playerCurrentRankText, playerCurrentLapText;
    Ref<Animator> playerCurrentRankAnim, playerCurrentLapAnim;
    Ref<Text> SpeedText, SpeedUnitText;
    Ref<Text> elapsedTimeText;
    Ref<GameObject> resultPanel;
    Ref<Text> resultText_1, resultText_2, resultText_3, resultText_4;
    Ref<RewardPanel> rewardPanel;
    Ref<GameObject> rewardPanelObj;
    Ref<GameObject> initialItemPanel;
    Ref<Button> initialItemBackButton;
    Ref<GameObject> bottomPanel;
    Ref<Button> nextButton, restartButton;
    Ref<GameObject> coinsVideoPanel;
    Ref<Button> coinsVideoButton;
    Ref<GameObject> coinsLoadingCircle, coinsVideoObj;
    Ref<GameObject> goToRacePanel;
    Ref<Text> LoadingText;
    Ref<GameObject> loadingCircle;
    Ref<Text> toolTipText;
    float speedManipulator = 1;
    Ref<Animator> resultPanelAnim, rewardPanelAnim, InitialItemPanelAnim, BottomPanelAnim, coinsVideoAnim,
        GoToRaceAnim, playerNotificationAnim;
    int BottomPanelAnimHash = 0;
    std::string goToSceneName;
    float interstitialTimeoutSeconds = 120;  // real seconds; a stuck interstitial does not hold the race end

    AbstractRaceType();
    void Awake() override;
    void OnDestroy() override;

    // The race mode's own steps (a mode that has no use for one keeps the empty default).
    virtual void SetPlayerText() {}
    virtual void CheckRaceState(CheckPointScript& checkPointScript) = 0;
    virtual void FinishRace(CheckPointScript&) {}
    virtual void CheckPlayerFinish(CheckPointScript&) {}
    virtual void DisplayResults() {}

    void SetSpeedUnit();
    void SetTextLanguage();
    static std::string CalculateTime(float time);
    void OpenAllResultPanels(bool isOpen);
    void OverGame();
    Routine ShowBottomPanels();
    Routine SetRewardPanelAnim();
    void Rewards();
    Routine SetInitialItemAnim();
    Routine SetInitialItemBackButtonAnim();
    Routine RequestAndShowCoinsRewardedVideo(std::string videoType);
    void SetButtonDefaultView();
    void ShowCoinsReward(float amount, bool isDoubleCoinsRewarded);
    Routine GoToScene(float waitingTime);
    void LoadScene();
    Routine LoadSceneAsync();

    // The coins video's offer for this race: "Coins" below 1500 earned coins, else "DoubleCoins".
    static std::string CoinsVideoType(float levelTotalEarnedCoins);
    bool IsOverGameDone() const { return overGameCount_ > 0; }
    int OverGameCount() const { return overGameCount_; }
    // The end-screen handlers (tests tap them through the buttons).
    void OnNextAfterResults();
    void OnBackToMenu();
    void OnRestart();
    void OnCoinsVideo();
    void OnInitialItemBack();

    // Speed of a ship as the race modes read it (flight model, else rigid body).
    static float ShipSpeed(GameObject& ship);
    static float ShipTargetSpeed(GameObject& ship);
    static RaceModeShip* ShipHooks(GameObject& ship);

protected:
    static float StateLength(Animator* a);
    static void SetAnimBool(Animator* a, const char* name, bool v);
    void SetNextHandler(void (AbstractRaceType::*handler)());
    void PlaySound(const char* which);
    bool loadStarted_ = false;

private:
    int overGameCount_ = 0;
};

}  // namespace nova

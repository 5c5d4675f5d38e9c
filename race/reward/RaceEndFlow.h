#pragma once
// The end of a race, once the race is over for the player: settle and save the
// progress, show the results, the rewards (after an interstitial every second
// race end), the coins video and the initial item offer, then load "Menu" or
// the race again. It drives the end panels under "HUDCanvas" and is the same
// for every race mode: the mode adds it next to itself (on "EndingGame") and
// starts it with its finishing list (Begin).
//
// The panels are bound when the flow is created, at scene load; a missing path
// is logged there, naming it.
//
// Each end-screen button acts once per tap: it is made non-interactive until
// the next step of the flow gives it its new handler.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace nova {

class Animator;
class Button;
class Image;
class RewardPanel;
class Text;

// One line of the results table, in finishing order.
struct RaceResultLine {
    std::string name;   // the ship object's name
    std::string model;  // ship model name
    std::string time;   // what the time column shows
    bool isPlayer = false;
};

class RaceEndFlow : public Component {
public:
    Ref<GameObject> skyBoxImage;
    Ref<GameObject> pauseButton;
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
    Ref<Image> trackImage;        // the loading screen's picture
    std::string levelEndingImage = "LevelEndingImage";
    Ref<Animator> resultPanelAnim, rewardPanelAnim, InitialItemPanelAnim, BottomPanelAnim, coinsVideoAnim,
        GoToRaceAnim;
    int BottomPanelAnimHash = 0;
    std::string goToSceneName;
    float interstitialTimeoutSeconds = 120;  // real seconds; a stuck interstitial does not hold the race end

    RaceEndFlow();
    void Awake() override;
    void OnDestroy() override;

    // The race is over for the player: runs the end once (a second call is
    // logged and ignored). `results` is the finishing list in order; the rank
    // column numbers its lines from 1.
    void Begin(const std::vector<RaceResultLine>& results);
    bool HasBegun() const { return beginCount_ > 0; }
    int BeginCount() const { return beginCount_; }

    void SetTextLanguage();
    void OpenAllResultPanels(bool isOpen);
    void DisplayResults(const std::vector<RaceResultLine>& results);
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
    // The end-screen handlers (tests tap them through the buttons).
    void OnNextAfterResults();
    void OnBackToMenu();
    void OnRestart();
    void OnCoinsVideo();
    void OnInitialItemBack();
    // Leaves the race for `sceneName` after `waitingTime` (the race state is
    // Leaving from here on); the end screens and the pause menu come here.
    void LeaveFor(const std::string& sceneName, float waitingTime);

private:
    void BindPanels();
    static float StateLength(Animator* a);
    static void SetAnimBool(Animator* a, const char* name, bool v);
    void SetNextHandler(void (RaceEndFlow::*handler)());
    void PlaySound(const char* which);

    bool loadStarted_ = false;
    int beginCount_ = 0;
};

}  // namespace nova

/*
 * Leads the player from the finish line to the next scene: results, rewards, an optional coin
 * video, an item offer before a restart, and the loading screen. Begin starts it once, and each
 * stage then gives the shared Next button a new handler, so the stage reached decides what Next
 * does. Coroutines space the stages by the length of the animator states. All ways out meet in
 * LeaveFor, which the pause menu also calls, and run on through GoToScene and LoadScene to
 * LoadSceneAsync. The reward counters live in RewardPanel, and ad results come back through
 * AdManager.
 */
#include "race/reward/RaceEndFlow.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/AdSdkStartUp.h"
#include "menus/ads/LoadAdsInLevel.h"
#include "race/director/HelperScript.h"
#include "race/hud/HudPaths.h"
#include "race/reward/RewardPanel.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"
#include "state/audio/SoundController.h"

namespace nova {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

std::string Localized(const std::string& key) {
    GameController* gc = GameController::Instance();
    return gc && gc->LMan ? gc->LMan->getString(key) : key;
}

// Ends a table cell with two line breaks. Each column gets the same number of breaks per racer,
// which keeps the four separate texts level with each other.
std::string Column(const std::string& s) { return s + "\n\n"; }

// Ship names go into rich text: keep them from opening tags.
std::string Neutralised(std::string s) {
    // Only the opening bracket matters, as no tag can start without it: "<b>Ace" becomes "(b>Ace".
    for (char& c : s)
        if (c == '<') c = '(';
    return s;
}

}  // namespace

RaceEndFlow::RaceEndFlow() { BottomPanelAnimHash = Animator::StringToHash("IsTriggered"); }

// Length of the state playing on layer 0 at the moment of the call. A missing animator or invalid
// state gives 0, so a wait built on it does not hold up the flow.
float RaceEndFlow::StateLength(Animator* a) {
    if (!a) return 0;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return info.valid ? info.length : 0;
}

void RaceEndFlow::SetAnimBool(Animator* a, const char* name, bool v) {
    if (a) a->SetBool(name, v);
}

// Finds the parts by scene path, so a renamed object needs its path changed here as well. It must
// run first in Awake, since the steps after it use these references.
void RaceEndFlow::BindPanels() {
    HudPaths hud("race end");
    skyBoxImage = hud.Object("HUDCanvas/SkyboxImage");
    trackImage = hud.Get<Image>("HUDCanvas/GoToRacePanel/TrackImage", "image");
    pauseButton = hud.Object("PauseCanvas/PauseButton");
    resultPanel = hud.Object("HUDCanvas/ResultPanel");
    resultPanelAnim = hud.Get<Animator>("HUDCanvas/ResultPanel", "animator");
    resultText_1 = hud.Get<Text>("HUDCanvas/ResultPanel/Results_1", "text");
    resultText_2 = hud.Get<Text>("HUDCanvas/ResultPanel/Results_2", "text");
    resultText_3 = hud.Get<Text>("HUDCanvas/ResultPanel/Results_3", "text");
    resultText_4 = hud.Get<Text>("HUDCanvas/ResultPanel/Results_4", "text");
    rewardPanelObj = hud.Object("HUDCanvas/RewardPanel");
    rewardPanel = hud.Get<RewardPanel>("HUDCanvas/RewardPanel", "reward panel");
    rewardPanelAnim = hud.Get<Animator>("HUDCanvas/RewardPanel", "animator");
    initialItemPanel = hud.Object("HUDCanvas/InitialItem");
    InitialItemPanelAnim = hud.Get<Animator>("HUDCanvas/InitialItem", "animator");
    initialItemBackButton = hud.Get<Button>("HUDCanvas/InitialItem/InitialItemTopPanel/Back", "button");
    bottomPanel = hud.Object("HUDCanvas/BottomPanel");
    BottomPanelAnim = hud.Get<Animator>("HUDCanvas/BottomPanel", "animator");
    nextButton = hud.Get<Button>("HUDCanvas/BottomPanel/NextButton", "button");
    restartButton = hud.Get<Button>("HUDCanvas/BottomPanel/RestartButton", "button");
    coinsVideoPanel = hud.Object("HUDCanvas/CoinsRewardedVideo");
    coinsVideoAnim = hud.Get<Animator>("HUDCanvas/CoinsRewardedVideo", "animator");
    coinsVideoButton = hud.Get<Button>("HUDCanvas/CoinsRewardedVideo/CoinsVideoButton", "button");
    coinsLoadingCircle = hud.Object("HUDCanvas/CoinsRewardedVideo/CoinsVideoButton/LoadingCircle");
    coinsVideoObj = hud.Object("HUDCanvas/CoinsRewardedVideo/CoinsVideoButton/VideoImage");
    goToRacePanel = hud.Object("HUDCanvas/GoToRacePanel");
    GoToRaceAnim = hud.Get<Animator>("HUDCanvas/GoToRacePanel", "animator");
    LoadingText = hud.Get<Text>("HUDCanvas/GoToRacePanel/Loading/LoadingText", "text");
    loadingCircle = hud.Object("HUDCanvas/GoToRacePanel/Loading/LoadingCircle");
    toolTipText = hud.Get<Text>("HUDCanvas/GoToRacePanel/ToolTipTopPanel/ToolTipText", "text");
}

void RaceEndFlow::Awake() {
    BindPanels();
    Show(skyBoxImage, false);
    // Hides the six panels before they are first needed; Restart stays hidden as well until
    // Rewards shows it.
    OpenAllResultPanels(false);
    if (Button* b = restartButton.Get()) b->GetGameObject().SetActive(false);
    if (Button* b = restartButton.Get()) b->onClick.AddListener([this] { OnRestart(); }, this);
    if (Button* b = coinsVideoButton.Get()) b->onClick.AddListener([this] { OnCoinsVideo(); }, this);
    if (Button* b = initialItemBackButton.Get()) b->onClick.AddListener([this] { OnInitialItemBack(); }, this);
    SetTextLanguage();
    // Lends the ad manager two callbacks: one reads the coins earned in the race, the other pays
    // out a reward here. The second captures this object, so OnDestroy has to withdraw it.
    AdManager::GetOrCreate()->SetRaceRewardView(
        this,
        [] {
            HelperScript* h = HelperScript::Instance();
            return h ? h->levelTotalEarnedCoins : 0.0f;
        },
        [this](float amount, bool isDouble) { ShowCoinsReward(amount, isDouble); });
}

void RaceEndFlow::OnDestroy() {
    // Uses Instance and not GetOrCreate, so that tearing down the scene does not create a manager
    // just to be forgotten.
    if (AdManager* ads = AdManager::Instance()) ads->ForgetOwner(this);
}

// Writes the fixed texts in the player's language. Headings are appended to what the columns
// already hold, so this must run once and before DisplayResults adds the rows below them.
void RaceEndFlow::SetTextLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const char* keys[] = {"ResultRank", "PlayerNumber", "ResultShipModels", "ResultTime"};
    Text* cols[] = {resultText_1.Get(), resultText_2.Get(), resultText_3.Get(), resultText_4.Get()};
    for (int i = 0; i < 4; ++i) {
        if (!cols[i]) continue;
        gc->ChangeFontProperties(cols[i], true);
        // Three breaks after the heading leave a wider gap than the two between rows.
        cols[i]->SetText(cols[i]->GetText() + "<size=35><color=#FFFFFFFF>" + Localized(keys[i]) + "</color></size>" +
                         "\n\n\n");
    }
    if (GameObject* panel = resultPanel.Get())
        if (Transform* title = panel->GetTransform().Find("Title"))
            if (Text* t = title->GetGameObject().GetComponent<Text>()) gc->DisplayTextAndChangeFont(t, "ResultsTitle", true);
    if (Text* t = toolTipText.Get()) gc->ChangeFontProperties(t, true);
    // Handles a button that is missing or has no text, so the calls below need no checks.
    auto label = [&](Button* b, const char* key) {
        if (!b) return;
        if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) gc->DisplayTextAndChangeFont(t, key, true);
    };
    label(nextButton.Get(), "Next");
    label(restartButton.Get(), "Restart");
    if (Text* t = LoadingText.Get()) gc->DisplayTextAndChangeFont(t, "Loading", true);
}

// Picks the better offer: a fixed amount if twice the earnings falls short of it, otherwise
// doubling. If kCoinsReward were 1000, earnings of 499 give 998 and "Coins", while 500 gives
// exactly 1000 and "DoubleCoins".
std::string RaceEndFlow::CoinsVideoType(float levelTotalEarnedCoins) {
    return levelTotalEarnedCoins * 2 < static_cast<float>(AdManager::kCoinsReward) ? "Coins" : "DoubleCoins";
}

void RaceEndFlow::OpenAllResultPanels(bool isOpen) {
    for (const Ref<GameObject>& o : {bottomPanel, resultPanel, rewardPanelObj, initialItemPanel, goToRacePanel, coinsVideoPanel})
        Show(o, isOpen);
}

// Appends one row per racer in the order given, so the list must arrive sorted by finish: the rank
// is simply a count from 1. A second call would add the rows again below the first ones, which the
// guard in Begin prevents.
void RaceEndFlow::DisplayResults(const std::vector<RaceResultLine>& results) {
    Text* cols[] = {resultText_1.Get(), resultText_2.Get(), resultText_3.Get(), resultText_4.Get()};
    int rank = 0;
    for (const RaceResultLine& line : results) {
        const std::string values[] = {std::to_string(++rank), Neutralised(line.name), line.model, line.time};
        for (int i = 0; i < 4; ++i) {
            if (!cols[i]) continue;
            std::string text = Column(values[i]);
            // Colours the player's own cell in each column, so the whole row stands out. The tags
            // enclose the line breaks too and leave the row height unchanged.
            if (line.isPlayer) text = "<color=#FF8400FF>" + text + "</color>";
            cols[i]->SetText(cols[i]->GetText() + text);
        }
    }
}

void RaceEndFlow::PlaySound(const char* which) {
    HelperScript* h = HelperScript::Instance();
    if (!h) return;
    AudioSource* s = nullptr;
    // Copied into a string so that the comparisons below are on the text and not on the pointer.
    // An unknown name matches nothing and stays silent.
    const std::string w = which;
    if (w == "next") s = h->nextSource;
    else if (w == "back") s = h->backSource;
    else if (w == "goToRace") s = h->goToRaceSource;
    if (s) s->Play();
}

// Replaces what Next does. Only listeners owned by this object are removed, so without the removal
// a press would run the old stage's handler along with the new one. The button is enabled again
// because the previous stage switched it off.
void RaceEndFlow::SetNextHandler(void (RaceEndFlow::*handler)()) {
    Button* b = nextButton.Get();
    if (!b) return;
    b->onClick.RemoveListeners(this);
    b->onClick.AddListener([this, handler] { (this->*handler)(); }, this);
    b->SetInteractable(true);
}

// Entry point when the race is over: updates and saves the player's data first, then shows the
// results and waits for Next.
void RaceEndFlow::Begin(const std::vector<RaceResultLine>& results) {
    // The counter is compared before it grows, so the first call sees 0 and passes. A repeat would
    // update the player's data and fill the table a second time.
    if (beginCount_++ > 0) {
        Log::warning("race: the race end ran a second time; ignored");
        return;
    }
    GameController* gc = GameController::Instance();
    HelperScript* h = HelperScript::Instance();
    Show(skyBoxImage, true);
    if (gc) gc->initialItem = -2;
    if (h) {
        h->UpdatePlayerLevelStatus();
        h->UpdatePlayerStatus();
    }
    AdManager* ads = AdManager::GetOrCreate();
    // Counted here, ahead of SetRewardPanelAnim, which later asks the ad manager whether an
    // interstitial is due.
    ads->CountRaceEnd();
    const float earned = h ? h->levelTotalEarnedCoins : 0.0f;
    if (Button* b = coinsVideoButton.Get(); b && gc) {
        if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) {
            // The label follows the same rule as the request in OnCoinsVideo, so the button
            // promises the kind of reward that is then asked for.
            if (CoinsVideoType(earned) == "Coins")
                gc->DisplayTextDirectlyAndChangeFont(
                    t, gc->culture.FormatN0(AdManager::kCoinsReward) + "  " + Localized("GetExtraCoins"), true);
            else
                gc->DisplayTextAndChangeFont(t, "GetDoubleCoins", true);
        }
    }
    // Saved before any panel is shown, so a player who closes the game on the results screen keeps
    // the race's outcome.
    if (gc) gc->Save();
    DisplayResults(results);
    if (h)
        if (Camera* cam = h->MainCamera())
            if (auto* blur = cam->GetGameObject().GetComponent<BlurEffect>()) blur->SetEnabled(true);
    SetAnimBool(resultPanelAnim.Get(), "IsCanvasOn", true);
    SetAnimBool(resultPanelAnim.Get(), "IsCareerOn", true);
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", true);
    Show(pauseButton, false);
    SetNextHandler(&RaceEndFlow::OnNextAfterResults);
}

void RaceEndFlow::OnNextAfterResults() {
    // The handler is taken off and the button disabled together, so a second press cannot start
    // the two routines again. Rewards gives Next its following handler.
    if (Button* b = nextButton.Get()) {
        b->onClick.RemoveListeners(this);
        b->SetInteractable(false);
    }
    PlaySound("next");
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", false);
    // Both routines run side by side: this one waits for the coin counter, the one below brings on
    // the reward panel whose counter it is.
    StartRoutine(ShowBottomPanels(), "ShowBottomPanels");
    SetAnimBool(resultPanelAnim.Get(), "IsCareerOn", false);
    StartRoutine(SetRewardPanelAnim(), "SetRewardPanelAnim");
}

Routine RaceEndFlow::ShowBottomPanels() {
    // The buttons return only when the counter has finished. A missing reward panel counts as
    // finished, otherwise they would never come back.
    co_await WaitUntil([this] {
        RewardPanel* p = rewardPanel.Get();
        return !p || p->counterIsDone;
    });
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", true);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", true);
}

// Runs in strict order: the results leave, an open quit dialog is waited out, a due interstitial
// plays, and only then do the rewards appear, so the ad does not cover their animation.
Routine RaceEndFlow::SetRewardPanelAnim() {
    co_await WaitSeconds(StateLength(resultPanelAnim.Get()));
    co_await WaitWhile([] { return QuitDialogState::quitButtonClicked; });
    AdManager* ads = AdManager::GetOrCreate();
    if (ads->ShowRaceEndInterstitialIfDue()) {
        // The wait is bounded in real time, so an ad that never reports its end cannot hold the
        // player here.
        const double until = Time::RealTime() + interstitialTimeoutSeconds;
        co_await WaitUntil([ads, until] { return ads->isInterstitialDone || Time::RealTime() > until; });
    }
    Rewards();
    // One frame lets the animator take up the flags set in Rewards before its state is read.
    co_await WaitFrame{};
    // While the panel is still in its idle state, waits for the entry animation to begin; the
    // length taken below would otherwise be that of the idle state.
    if (Animator* a = rewardPanelAnim.Get(); a && a->GetCurrentAnimatorStateInfo(0).IsName("CareerPanelOnIdle"))
        co_await WaitUntil([this] {
            Animator* r = rewardPanelAnim.Get();
            return !r || r->GetCurrentAnimatorStateInfo(0).IsName("CareerPanelOn");
        });
    co_await WaitSeconds(StateLength(rewardPanelAnim.Get()));
    if (RewardPanel* p = rewardPanel.Get()) {
        p->CheckNewMedalAchievement();
        // Started on the reward panel and not on this object, so the routine belongs to the panel
        // it animates.
        p->StartRoutine(p->SetMissionAnim(), "SetMissionAnim");
    }
}

void RaceEndFlow::Rewards() {
    SetAnimBool(rewardPanelAnim.Get(), "IsCanvasOn", true);
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", true);
    if (Button* b = restartButton.Get()) {
        b->GetGameObject().SetActive(true);
        b->SetInteractable(true);
    }
    // The panel is filled before Next is given its new role, which from here on is leaving for the
    // menu.
    if (RewardPanel* p = rewardPanel.Get()) p->SetRewardPanel();
    SetNextHandler(&RaceEndFlow::OnBackToMenu);
}

// The scene is being left: once, whichever button led there.
void RaceEndFlow::LeaveFor(const std::string& sceneName, float waitingTime) {
    // Tells the race state first, so the race counts as being left during the whole delay. Nothing
    // here stops a second call: callers bring their own guard, loadStarted_ in this class and
    // leaving_ in the pause menu.
    if (HelperScript* h = HelperScript::Instance()) h->raceState.Leaving();
    // Kept in a member because LoadSceneAsync reads it much later, after the waits.
    goToSceneName = sceneName;
    StartRoutine(GoToScene(waitingTime), "GoToScene");
}

void RaceEndFlow::OnBackToMenu() {
    // Shared with the restart path in SetInitialItemAnim, so whichever leaves first shuts out the
    // other.
    if (loadStarted_) return;
    loadStarted_ = true;
    for (Button* b : {nextButton.Get(), restartButton.Get()})
        if (b) b->SetInteractable(false);
    PlaySound("goToRace");
    AudioListener::SetPause(true);
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", false);
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", false);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", false);
    LeaveFor("Menu", StateLength(rewardPanelAnim.Get()));
}

// Does not reload the race yet. It swaps the reward panel for the item offer, and Next on that
// panel then starts the new race.
void RaceEndFlow::OnRestart() {
    if (Button* b = restartButton.Get()) {
        // The button's own state serves as the guard: a press arriving after it was disabled is
        // dropped.
        if (!b->IsInteractable()) return;
        b->SetInteractable(false);
    }
    // Next still leads to the menu at this point, so it is locked until SetInitialItemAnim has
    // given it the restart handler.
    if (Button* b = nextButton.Get()) b->SetInteractable(false);
    PlaySound("next");
    if (Animator* a = BottomPanelAnim.Get()) a->SetTrigger(BottomPanelAnimHash);
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", false);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", false);
    StartRoutine(SetInitialItemAnim(), "SetInitialItemAnim");
}

void RaceEndFlow::OnCoinsVideo() {
    Button* b = coinsVideoButton.Get();
    if (b && !b->IsInteractable()) return;
    HelperScript* h = HelperScript::Instance();
    PlaySound("next");
    // The kind of reward is settled at the press and passed along, so it stays fixed while the
    // video loads.
    StartRoutine(RequestAndShowCoinsRewardedVideo(CoinsVideoType(h ? h->levelTotalEarnedCoins : 0.0f)),
                 "RequestAndShowCoinsRewardedVideo");
}

// Returns from the item offer to the rewards, undoing OnRestart: the sound is unmuted, the bottom
// panel triggered again and the offer sent away.
void RaceEndFlow::OnInitialItemBack() {
    if (Button* b = initialItemBackButton.Get()) {
        if (!b->IsInteractable()) return;
        b->SetInteractable(false);
    }
    if (RewardPanel* p = rewardPanel.Get()) p->SetSoundMute(false);
    PlaySound("back");
    if (Animator* a = BottomPanelAnim.Get()) a->SetTrigger(BottomPanelAnimHash);
    SetAnimBool(InitialItemPanelAnim.Get(), "IsCanvasOn", false);
    StartRoutine(SetInitialItemBackButtonAnim(), "SetInitialItemBackButtonAnim");
}

// Waits for the reward panel to leave, then shows the item offer and turns Next into the button
// that restarts the race.
Routine RaceEndFlow::SetInitialItemAnim() {
    co_await WaitSeconds(StateLength(rewardPanelAnim.Get()));
    // OnInitialItemBack lifts this mute again; the two must stay paired.
    if (RewardPanel* p = rewardPanel.Get()) p->SetSoundMute(true);
    if (Button* b = restartButton.Get()) b->GetGameObject().SetActive(false);
    // The panel's purchases sound through the race director.
    if (GameObject* panel = initialItemPanel.Get())
        if (auto* offer = panel->GetComponent<LoadAdsInLevel>())
            if (HelperScript* h = HelperScript::Instance()) {
                offer->takeItemSource = h->takeItemSource;
                offer->WrongSource = h->WrongSource;
            }
    SetAnimBool(InitialItemPanelAnim.Get(), "IsCanvasOn", true);
    SetAnimBool(InitialItemPanelAnim.Get(), "IsCareerOn", true);
    // Enabled again here because an earlier visit to this panel left it disabled.
    if (Button* b = initialItemBackButton.Get()) b->SetInteractable(true);
    Button* next = nextButton.Get();
    if (!next) co_return;
    // Done by hand and not through SetNextHandler, which accepts only member functions. The owner
    // is the same, so a later SetNextHandler call removes this listener too.
    next->onClick.RemoveListeners(this);
    next->onClick.AddListener(
        [this] {
            if (loadStarted_) return;
            loadStarted_ = true;
            if (Button* n = nextButton.Get()) n->SetInteractable(false);
            PlaySound("goToRace");
            SetAnimBool(InitialItemPanelAnim.Get(), "IsCareerOn", false);
            SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", false);
            SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", false);
            // Naming the active scene loads the same track afresh.
            LeaveFor(Engine::Get().Scenes().ActiveSceneName(), StateLength(rewardPanelAnim.Get()));
        },
        this);
    next->SetInteractable(true);
}

// Brings back the rewards once the offer has played out, including the Restart button that the
// offer had hidden.
Routine RaceEndFlow::SetInitialItemBackButtonAnim() {
    co_await WaitSeconds(StateLength(InitialItemPanelAnim.Get()));
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", true);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", true);
    if (Button* b = restartButton.Get()) {
        b->GetGameObject().SetActive(true);
        b->SetInteractable(true);
    }
    // Replaces the restart listener; without this, Next would reload the race although the player
    // had gone back.
    SetNextHandler(&RaceEndFlow::OnBackToMenu);
}

// Shows a loading circle until a video is ready, then plays it. The type is taken by value because
// the coroutine outlives the caller's string. Each way out leads to SetButtonDefaultView, directly
// or when the video starts, so the button does not stay locked.
Routine RaceEndFlow::RequestAndShowCoinsRewardedVideo(std::string videoType) {
    PlaySound("next");
    if (Button* b = coinsVideoButton.Get()) b->SetInteractable(false);
    Show(coinsVideoObj, false);
    Show(coinsLoadingCircle, true);
    AdManager* ads = AdManager::GetOrCreate();
    GameController* gc = GameController::Instance();
    // If the ad service does not come up, the button returns to normal and the player can try
    // again.
    if (!co_await AdSdkStartUp(5)) {
        SetButtonDefaultView();
        co_return;
    }
    for (;;) {
        if (ads->isRewardBasedVideoReady()) {
            co_await WaitWhile([] { return QuitDialogState::quitButtonClicked; });
            // Registered before the video is shown, so its start cannot be missed.
            ads->AddRewardedVideoStartedAction(this, [this] { SetButtonDefaultView(); });
            // Recorded before showing, so the kind of reward is already known while the video
            // plays.
            if (gc) gc->lastClickedRewardedVideo = videoType;
            ads->ShowRewardBasedVideo();
            co_return;
        }
        Animator* a = coinsVideoAnim.Get();
        // Polling ends once the coin panel has left this state, for example after Next or Restart
        // sent it away, so no video opens over a later screen.
        if (!a || !a->GetCurrentAnimatorStateInfo(0).IsName("PanelAnim")) {
            SetButtonDefaultView();
            co_return;
        }
        co_await WaitFrame{};
    }
}

void RaceEndFlow::SetButtonDefaultView() {
    Show(coinsLoadingCircle, false);
    if (Button* b = coinsVideoButton.Get()) b->SetInteractable(true);
    Show(coinsVideoObj, true);
}

// Called by the ad manager with the amount to add. A doubling removes the offer from the screen,
// while the fixed reward leaves it up. The counter runs on the reward panel, which owns its
// display.
void RaceEndFlow::ShowCoinsReward(float amount, bool isDoubleCoinsRewarded) {
    if (isDoubleCoinsRewarded) Show(coinsVideoPanel, false);
    if (RewardPanel* p = rewardPanel.Get()) p->StartRoutine(p->RewardCoinsCounter(amount), "RewardCoinsCounter");
}

// Dresses the loading screen before the delay, so picture, backdrop and hint are in place when the
// panel comes on. The delay lets the outgoing panel finish; the pause menu passes 0.1 s because it
// has none to wait for.
Routine RaceEndFlow::GoToScene(float waitingTime) {
    if (Image* picture = trackImage.Get()) picture->SetSprite(SpriteLibrary::Global().Get(levelEndingImage));
    if (GameObject* sky = skyBoxImage.Get()) {
        // An opaque backdrop: nothing of the race shows while the next scene loads.
        if (Image* backdrop = sky->GetComponent<Image>()) {
            Color c = backdrop->GetColor();
            c.a = 1;
            backdrop->SetColor(c);
        }
        sky->SetActive(true);
    }
    if (Text* t = toolTipText.Get())
        if (GameController* gc = GameController::Instance())
            gc->DisplayTextAndChangeFont(t, "ToolTip" + std::to_string(Random::Range(1, 39)), true);
    co_await WaitSeconds(waitingTime);
    SetAnimBool(GoToRaceAnim.Get(), "IsGoToRace", true);
    Show(loadingCircle, true);
    LoadScene();
}

void RaceEndFlow::LoadScene() {
    // Changes the mixer at once, with no fade, before the load begins.
    if (SoundController* s = SoundController::Instance()) s->TransitionTo("PreRaceSnapShot", 0);
    StartRoutine(LoadSceneAsync(), "LoadSceneAsync");
}

// Loads the next scene in the background and holds it back until it is ready and no quit dialog is
// open.
Routine RaceEndFlow::LoadSceneAsync() {
    co_await WaitSeconds(0.5);
    auto op = Engine::Get().Scenes().LoadSceneAsync(goToSceneName);
    // A scene that cannot be loaded gives no operation, so this must be tested before the members
    // below are used.
    if (!op) {
        Log::error("race: scene '{}' cannot be loaded", goToSceneName);
        co_return;
    }
    // Switched off straight away, before the first wait, or the new scene could take over while
    // the quit dialog is still asking.
    op->allowSceneActivation = false;
    // The wait reads the operation through a plain pointer: `op` keeps it alive
    // here, and a handle copied into the awaited predicate was released once
    // too often by the compiler's coroutine code (GCC 12), freeing the scene
    // manager's own reference.
    SceneLoadOperation* load = op.get();
    // With activation held back, a progress of 0.9 is taken as loaded, so waiting for 1.0 is not
    // the condition to use here.
    co_await WaitUntil([load] { return load->progress >= 0.9f; });
    co_await WaitWhile([] { return QuitDialogState::quitButtonClicked; });
    // Releases the scene; this is the last step, as the switch may end the object this coroutine
    // belongs to.
    load->allowSceneActivation = true;
}

}  // namespace nova

/*
 * Leads the player from the end of a race to the next scene. Awake finds the HUD parts by path and
 * hides the end panels; OverGame then opens the results, and from there the next button moves
 * things on, its listener being swapped at each step. Results lead to the rewards, and those
 * either to the menu or, by restart and the initial item panel, to the same scene again. Steps
 * that wait for animations or ads are routines. Both ways out share loadStarted_, so that one load
 * is started, and meet in GoToScene.
 */
#include "race/modes/AbstractRaceType.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/LoadAdsInLevel.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceSoundService.h"
#include "race/modes/RaceModeShip.h"
#include "race/reward/RewardPanel.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"

#include <fmt/format.h>

#include <cmath>

namespace nova {

namespace {

// An object by path from the roots; the last steps may be inactive (spinners
// and the like are hidden in the template until they are needed).
GameObject* FindObj(const std::string& path) {
    if (GameObject* o = GameObject::Find(path)) return o;
    // Splits at the first slash: "HUDCanvas/HUDPanel/Speed" finds the root "HUDCanvas" and then
    // asks its transform for "HUDPanel/Speed". The root itself must be one that GameObject::Find
    // can see.
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return nullptr;
    GameObject* root = GameObject::Find(path.substr(0, slash));
    Transform* t = root ? root->GetTransform().Find(path.substr(slash + 1)) : nullptr;
    return t ? &t->GetGameObject() : nullptr;
}

// Has no second try through the root's transform as FindObj does, so it gives null for whatever
// GameObject::Find cannot see.
template <typename T>
T* FindComp(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

// Falls back to the key itself, so a text is still shown without a controller or its LMan.
std::string Localized(const std::string& key) {
    GameController* gc = GameController::Instance();
    return gc && gc->LMan ? gc->LMan->getString(key) : key;
}

}  // namespace

AbstractRaceType::AbstractRaceType() { BottomPanelAnimHash = Animator::StringToHash("IsTriggered"); }

// Length of the state layer 0 is in at the moment of the call, which need not be the one a bool
// set just before leads to. A missing animator or invalid state gives 0, so the waits built on it
// add no time.
float AbstractRaceType::StateLength(Animator* a) {
    if (!a) return 0;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return info.valid ? info.length : 0;
}

void AbstractRaceType::SetAnimBool(Animator* a, const char* name, bool v) {
    if (a) a->SetBool(name, v);
}

// The first component that implements RaceModeShip is taken; null sends ShipSpeed and
// ShipTargetSpeed to their fallbacks.
RaceModeShip* AbstractRaceType::ShipHooks(GameObject& ship) {
    for (const auto& c : ship.Components())
        if (auto* h = dynamic_cast<RaceModeShip*>(c.get())) return h;
    return nullptr;
}

float AbstractRaceType::ShipSpeed(GameObject& ship) {
    if (RaceModeShip* h = ShipHooks(ship)) return h->FlightSpeed();
    if (auto* body = ship.GetComponent<Rigidbody>()) return glm::length(body->Velocity());
    return 0;
}

// Tries the ship's own hooks, then the director's desired velocity if it is above 0, and last the
// current speed, so a caller comparing the two speeds then sees no difference.
float AbstractRaceType::ShipTargetSpeed(GameObject& ship) {
    if (RaceModeShip* h = ShipHooks(ship)) return h->TargetSpeed();
    if (HelperScript* d = HelperScript::Instance(); d && d->playerDesiredVelocity > 0) return d->playerDesiredVelocity;
    return ShipSpeed(ship);
}

void AbstractRaceType::Awake() {
    GameController* gc = GameController::Instance();
    skyBoxImage = FindObj("HUDCanvas/SkyboxImage");
    if (GameObject* pc = FindObj("PauseCanvas")) {
        if (Transform* b = pc->GetTransform().Find("PauseButton")) pauseButton = &b->GetGameObject();
    }
    playerNotificationText = FindComp<Text>("HUDCanvas/PlayerNotificationImage/PlayerNotificationText");
    playerNotificationAnim = FindComp<Animator>("HUDCanvas/PlayerNotificationImage");
    HUDPanel = FindObj("HUDCanvas/HUDPanel");
    playerCurrentRankText = FindComp<Text>("HUDCanvas/HUDPanel/RankFrame/PlayerCurrentRank");
    playerCurrentRankAnim = FindComp<Animator>("HUDCanvas/HUDPanel/RankFrame/PlayerCurrentRank");
    playerCurrentLapText = FindComp<Text>("HUDCanvas/HUDPanel/LapFrame/PlayerCurrentLap");
    playerCurrentLapAnim = FindComp<Animator>("HUDCanvas/HUDPanel/LapFrame/PlayerCurrentLap");
    SpeedText = FindComp<Text>("HUDCanvas/HUDPanel/Speed");
    // The unit label is the first child of the speed text, the same layout RaceHud relies on.
    if (GameObject* s = FindObj("HUDCanvas/HUDPanel/Speed"); s && s->GetTransform().ChildCount() > 0)
        SpeedUnitText = s->GetTransform().GetChild(0)->GetGameObject().GetComponent<Text>();
    elapsedTimeText = FindComp<Text>("HUDCanvas/HUDPanel/TimeFrame/Time");
    resultPanel = FindObj("HUDCanvas/ResultPanel");
    resultPanelAnim = FindComp<Animator>("HUDCanvas/ResultPanel");
    resultText_1 = FindComp<Text>("HUDCanvas/ResultPanel/Results_1");
    resultText_2 = FindComp<Text>("HUDCanvas/ResultPanel/Results_2");
    resultText_3 = FindComp<Text>("HUDCanvas/ResultPanel/Results_3");
    resultText_4 = FindComp<Text>("HUDCanvas/ResultPanel/Results_4");
    rewardPanelObj = FindObj("HUDCanvas/RewardPanel");
    rewardPanel = FindComp<RewardPanel>("HUDCanvas/RewardPanel");
    rewardPanelAnim = FindComp<Animator>("HUDCanvas/RewardPanel");
    initialItemPanel = FindObj("HUDCanvas/InitialItem");
    InitialItemPanelAnim = FindComp<Animator>("HUDCanvas/InitialItem");
    initialItemBackButton = FindComp<Button>("HUDCanvas/InitialItem/InitialItemTopPanel/Back");
    bottomPanel = FindObj("HUDCanvas/BottomPanel");
    BottomPanelAnim = FindComp<Animator>("HUDCanvas/BottomPanel");
    nextButton = FindComp<Button>("HUDCanvas/BottomPanel/NextButton");
    restartButton = FindComp<Button>("HUDCanvas/BottomPanel/RestartButton");
    coinsVideoPanel = FindObj("HUDCanvas/CoinsRewardedVideo");
    coinsVideoAnim = FindComp<Animator>("HUDCanvas/CoinsRewardedVideo");
    coinsVideoButton = FindComp<Button>("HUDCanvas/CoinsRewardedVideo/CoinsVideoButton");
    coinsLoadingCircle = FindObj("HUDCanvas/CoinsRewardedVideo/CoinsVideoButton/LoadingCircle");
    coinsVideoObj = FindObj("HUDCanvas/CoinsRewardedVideo/CoinsVideoButton/VideoImage");
    goToRacePanel = FindObj("HUDCanvas/GoToRacePanel");
    GoToRaceAnim = FindComp<Animator>("HUDCanvas/GoToRacePanel");
    LoadingText = FindComp<Text>("HUDCanvas/GoToRacePanel/Loading/LoadingText");
    loadingCircle = FindObj("HUDCanvas/GoToRacePanel/Loading/LoadingCircle");
    toolTipText = FindComp<Text>("HUDCanvas/GoToRacePanel/ToolTipTopPanel/ToolTipText");

    // Hiding comes after all the lookups above, because FindComp cannot reach a panel that
    // GameObject::Find no longer sees once it is inactive.
    Show(skyBoxImage, false);
    OpenAllResultPanels(false);
    // Stays hidden until Rewards brings it up.
    if (Button* b = restartButton.Get()) b->GetGameObject().SetActive(false);

    if (GameObject* player = GameObject::FindWithTag("Player")) {
        playerShip = player;
        raceManager = player->GetComponentExact<RaceManager>();
        rb = player->GetComponent<Rigidbody>();
    }
    // The listeners carry `this` as owner, the handle by which RemoveListeners finds them. The
    // next button gets none here, as its action depends on the step reached.
    if (Button* b = restartButton.Get()) b->onClick.AddListener([this] { OnRestart(); }, this);
    if (Button* b = coinsVideoButton.Get()) b->onClick.AddListener([this] { OnCoinsVideo(); }, this);
    if (Button* b = initialItemBackButton.Get()) b->onClick.AddListener([this] { OnInitialItemBack(); }, this);

    SetTextLanguage();
    SetSpeedUnit();
    (void)gc;
    // Registers this object as the view for coin rewards. The first callback looks the director up
    // at each call and so reads the current total; the second captures `this`, which ties it to
    // the life of this object.
    AdManager::GetOrCreate()->SetRaceRewardView(
        this,
        [] {
            HelperScript* h = HelperScript::Instance();
            return h ? h->levelTotalEarnedCoins : 0.0f;
        },
        [this](float amount, bool isDouble) { ShowCoinsReward(amount, isDouble); });
}

void AbstractRaceType::OnDestroy() {
    // Drops the callback that captured `this` before the object goes. Instance is used instead of
    // GetOrCreate because there is nothing to forget when no manager exists.
    if (AdManager* ads = AdManager::Instance()) ads->ForgetOwner(this);
}

void AbstractRaceType::SetTextLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const char* keys[] = {"ResultRank", "PlayerNumber", "ResultShipModels", "ResultTime"};
    // Same order as `keys`: column i gets the heading keys[i].
    Text* cols[] = {resultText_1.Get(), resultText_2.Get(), resultText_3.Get(), resultText_4.Get()};
    for (int i = 0; i < 4; ++i) {
        if (!cols[i]) continue;
        gc->ChangeFontProperties(cols[i], true);
        // The heading is added to the text already there, so this must run once per scene; a
        // second call would add a second heading.
        cols[i]->SetText(cols[i]->GetText() + "<size=35><color=#FFFFFFFF>" + Localized(keys[i]) + "</color></size>" +
                         "\n\n\n");
    }
    if (GameObject* panel = resultPanel.Get())
        if (Transform* title = panel->GetTransform().Find("Title"))
            if (Text* t = title->GetGameObject().GetComponent<Text>()) gc->DisplayTextAndChangeFont(t, "ResultsTitle", true);
    if (Text* t = playerNotificationText.Get()) gc->ChangeFontProperties(t, true);
    if (Text* t = toolTipText.Get()) gc->ChangeFontProperties(t, true);
    // Searches inactive children too (the `true`), since the restart button is already hidden when
    // Awake calls this.
    auto label = [&](Button* b, const char* key) {
        if (!b) return;
        if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) gc->DisplayTextAndChangeFont(t, key, true);
    };
    label(nextButton.Get(), "Next");
    label(restartButton.Get(), "Restart");
    if (Text* t = LoadingText.Get()) gc->DisplayTextAndChangeFont(t, "Loading", true);
}

void AbstractRaceType::SetSpeedUnit() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    // One factor for both conversions, the garage's scale and the player's speed unit. Without a
    // configuration it keeps its earlier value.
    speedManipulator = gc->Config().garageAsset.speedManipulator * gc->gameSettings.speedUnitMultiplier;
    if (Text* t = SpeedUnitText.Get()) gc->DisplayTextAndChangeFont(t, gc->gameSettings.speedUnitText.value_or(""), true);
}

std::string AbstractRaceType::CalculateTime(float time) {
    // Negative times and NaN both fail the test and count as 0.
    if (!(time >= 0)) time = 0;
    const int minutes = static_cast<int>(std::floor(time / 60.0f));
    const int seconds = static_cast<int>(std::floor(time - static_cast<float>(minutes) * 60.0f));
    // Whole milliseconds with the full seconds taken off: 125.5 gives 125500 and leaves 500, shown
    // as "02 : 05 : 500".
    const int millis = static_cast<int>(std::fmod(std::floor(time * 1000.0f), 1000.0f));
    return fmt::format("{:02} : {:02} : {:03}", minutes, seconds, millis);
}

// Offers the fixed amount while twice the earnings would still be less. If kCoinsReward were 500,
// earnings of 200 would give "Coins" (400 is below 500) and 250 would give "DoubleCoins", since
// equal amounts count as double.
std::string AbstractRaceType::CoinsVideoType(float levelTotalEarnedCoins) {
    return levelTotalEarnedCoins * 2 < static_cast<float>(AdManager::kCoinsReward) ? "Coins" : "DoubleCoins";
}

void AbstractRaceType::OpenAllResultPanels(bool isOpen) {
    for (const Ref<GameObject>& o : {bottomPanel, resultPanel, rewardPanelObj, initialItemPanel, goToRacePanel, coinsVideoPanel})
        Show(o, isOpen);
}

// An unknown name or an unset source is silent.
void AbstractRaceType::PlaySound(const char* which) {
    HelperScript* h = HelperScript::Instance();
    if (!h) return;
    AudioSource* s = nullptr;
    const std::string w = which;
    if (w == "next") s = h->nextSource;
    else if (w == "back") s = h->backSource;
    else if (w == "goToRace") s = h->goToRaceSource;
    if (s) s->Play();
}

void AbstractRaceType::SetNextHandler(void (AbstractRaceType::*handler)()) {
    Button* b = nextButton.Get();
    if (!b) return;
    // The previous step's listener has to go first, or one click would run both steps.
    b->onClick.RemoveListeners(this);
    b->onClick.AddListener([this, handler] { (this->*handler)(); }, this);
    // Enabled again here because the steps switch the button off when they take a click.
    b->SetInteractable(true);
}

void AbstractRaceType::OverGame() {
    // The count is raised after the comparison, so the first call passes and later ones stop here.
    // A second pass would count the race end and update the player's status again.
    if (overGameCount_++ > 0) {
        Log::warning("race: the race end ran a second time; ignored");
        return;
    }
    GameController* gc = GameController::Instance();
    HelperScript* h = HelperScript::Instance();
    Show(skyBoxImage, true);
    if (gc) gc->initialItem = -2;
    if (h) {
        // Both updates come before the coin total is read and before Save, so whatever they change
        // is part of both.
        h->UpdatePlayerLevelStatus();
        h->UpdatePlayerStatus();
    }
    AdManager* ads = AdManager::GetOrCreate();
    ads->CountRaceEnd();
    const float earned = h ? h->levelTotalEarnedCoins : 0.0f;
    if (Button* b = coinsVideoButton.Get(); b && gc) {
        if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) {
            // Uses the same test as OnCoinsVideo, so the label and the requested video agree as
            // long as the total stays the same.
            if (CoinsVideoType(earned) == "Coins")
                gc->DisplayTextDirectlyAndChangeFont(
                    t, gc->culture.FormatN0(AdManager::kCoinsReward) + "  " + Localized("GetExtraCoins"), true);
            else
                gc->DisplayTextAndChangeFont(t, "GetDoubleCoins", true);
        }
    }
    // Saved before the result panels open, as those wait for the player.
    if (gc) gc->Save();
    DisplayResults();
    if (h)
        if (Camera* cam = h->MainCamera())
            if (auto* blur = cam->GetGameObject().GetComponent<BlurEffect>()) blur->SetEnabled(true);
    SetAnimBool(resultPanelAnim.Get(), "IsCanvasOn", true);
    SetAnimBool(resultPanelAnim.Get(), "IsCareerOn", true);
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", true);
    Show(pauseButton, false);
    // From here on the sequence advances by the player's click.
    SetNextHandler(&AbstractRaceType::OnNextAfterResults);
}

void AbstractRaceType::OnNextAfterResults() {
    if (Button* b = nextButton.Get()) {
        // Listener and button are both switched off, so a second click cannot start the two
        // routines twice. Rewards sets the button up again.
        b->onClick.RemoveListeners(this);
        b->SetInteractable(false);
    }
    PlaySound("next");
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", false);
    // Started before the rewards exist: it waits on its own for the reward counter, while
    // SetRewardPanelAnim does the work that lets the counter run.
    StartRoutine(ShowBottomPanels(), "ShowBottomPanels");
    SetAnimBool(resultPanelAnim.Get(), "IsCareerOn", false);
    StartRoutine(SetRewardPanelAnim(), "SetRewardPanelAnim");
}

Routine AbstractRaceType::ShowBottomPanels() {
    co_await WaitUntil([this] {
        RewardPanel* p = rewardPanel.Get();
        // A missing reward panel also ends the wait; otherwise the bottom buttons would never come
        // back up.
        return !p || p->counterIsDone;
    });
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", true);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", true);
}

// Closes the results, shows an interstitial if one is due, opens the rewards and then starts the
// medal and mission displays. Each stage waits for the one before, so the panels and the ad do not
// overlap.
Routine AbstractRaceType::SetRewardPanelAnim() {
    co_await WaitSeconds(StateLength(resultPanelAnim.Get()));
    // Holds the ad and the rewards back while the quit flag is set.
    co_await WaitWhile([] { return QuitDialogState::quitButtonClicked; });
    AdManager* ads = AdManager::GetOrCreate();
    if (ads->ShowRaceEndInterstitialIfDue()) {
        // The deadline runs on real time and limits the wait, so an ad that never reports its end
        // cannot block the rewards for good.
        const double until = Time::RealTime() + interstitialTimeoutSeconds;
        co_await WaitUntil([ads, until] { return ads->isInterstitialDone || Time::RealTime() > until; });
    }
    Rewards();
    // Gives the animator a frame to react to the bools set in Rewards before its state is read.
    co_await WaitFrame{};
    // If the panel is still idle, waits for the opening state; the length read below would
    // otherwise be that of the idle state. An animator that disappears ends the wait.
    if (Animator* a = rewardPanelAnim.Get(); a && a->GetCurrentAnimatorStateInfo(0).IsName("CareerPanelOnIdle"))
        co_await WaitUntil([this] {
            Animator* r = rewardPanelAnim.Get();
            return !r || r->GetCurrentAnimatorStateInfo(0).IsName("CareerPanelOn");
        });
    co_await WaitSeconds(StateLength(rewardPanelAnim.Get()));
    if (RewardPanel* p = rewardPanel.Get()) {
        p->CheckNewMedalAchievement();
        // Started on the panel, so the routine belongs to that component and not to this one.
        p->StartRoutine(p->SetMissionAnim(), "SetMissionAnim");
    }
}

void AbstractRaceType::Rewards() {
    SetAnimBool(rewardPanelAnim.Get(), "IsCanvasOn", true);
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", true);
    if (Button* b = restartButton.Get()) {
        // The first point at which the player can restart.
        b->GetGameObject().SetActive(true);
        b->SetInteractable(true);
    }
    if (RewardPanel* p = rewardPanel.Get()) p->SetRewardPanel();
    // With the rewards open, next means leaving for the menu.
    SetNextHandler(&AbstractRaceType::OnBackToMenu);
}

void AbstractRaceType::OnBackToMenu() {
    // Shared with the listener set in SetInitialItemAnim, so whichever exit comes first is the one
    // that loads.
    if (loadStarted_) return;
    loadStarted_ = true;
    for (Button* b : {nextButton.Get(), restartButton.Get()})
        if (b) b->SetInteractable(false);
    PlaySound("goToRace");
    AudioListener::SetPause(true);
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", false);
    SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", false);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", false);
    // Must be set before GoToScene starts, since LoadSceneAsync reads the name only at the end of
    // that chain.
    goToSceneName = "Menu";
    // The wait passed on is the length of the reward panel's current state, which leaves it time
    // to close.
    StartRoutine(GoToScene(StateLength(rewardPanelAnim.Get())), "GoToScene");
}

// Loads nothing yet: it closes the rewards and opens the initial item panel, from which the next
// button starts the race.
void AbstractRaceType::OnRestart() {
    if (Button* b = restartButton.Get()) {
        // A button already switched off means the click has been taken, so a repeated call does
        // nothing.
        if (!b->IsInteractable()) return;
        b->SetInteractable(false);
    }
    // Kept off until SetInitialItemAnim has replaced its listener, so that it cannot lead to the
    // menu in between.
    if (Button* b = nextButton.Get()) b->SetInteractable(false);
    PlaySound("next");
    if (Animator* a = BottomPanelAnim.Get()) a->SetTrigger(BottomPanelAnimHash);
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", false);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", false);
    StartRoutine(SetInitialItemAnim(), "SetInitialItemAnim");
}

void AbstractRaceType::OnCoinsVideo() {
    Button* b = coinsVideoButton.Get();
    if (b && !b->IsInteractable()) return;
    HelperScript* h = HelperScript::Instance();
    PlaySound("next");
    // The kind of video is settled at the click, from the total at that time, and handed to the
    // routine.
    StartRoutine(RequestAndShowCoinsRewardedVideo(CoinsVideoType(h ? h->levelTotalEarnedCoins : 0.0f)),
                 "RequestAndShowCoinsRewardedVideo");
}

void AbstractRaceType::OnInitialItemBack() {
    if (Button* b = initialItemBackButton.Get()) {
        if (!b->IsInteractable()) return;
        b->SetInteractable(false);
    }
    // Undoes the mute that SetInitialItemAnim applied when the item panel opened.
    if (RewardPanel* p = rewardPanel.Get()) p->SetSoundMute(false);
    PlaySound("back");
    if (Animator* a = BottomPanelAnim.Get()) a->SetTrigger(BottomPanelAnimHash);
    SetAnimBool(InitialItemPanelAnim.Get(), "IsCanvasOn", false);
    // The way back to the rewards finishes in the routine, after the item panel's animation.
    StartRoutine(SetInitialItemBackButtonAnim(), "SetInitialItemBackButtonAnim");
}

Routine AbstractRaceType::SetInitialItemAnim() {
    // Lets the reward panel finish before the item panel takes its place.
    co_await WaitSeconds(StateLength(rewardPanelAnim.Get()));
    if (RewardPanel* p = rewardPanel.Get()) p->SetSoundMute(true);
    // Hidden while the items are offered; SetInitialItemBackButtonAnim shows it again.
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
    // Needed for a second visit, because OnInitialItemBack switches the button off.
    if (Button* b = initialItemBackButton.Get()) b->SetInteractable(true);
    Button* next = nextButton.Get();
    if (!next) co_return;
    next->onClick.RemoveListeners(this);
    // Added by hand because SetNextHandler takes a member function and this step is a lambda. The
    // listeners are cleared first for the same reason as there.
    next->onClick.AddListener(
        [this] {
            if (loadStarted_) return;
            loadStarted_ = true;
            if (Button* n = nextButton.Get()) n->SetInteractable(false);
            PlaySound("goToRace");
            SetAnimBool(InitialItemPanelAnim.Get(), "IsCareerOn", false);
            SetAnimBool(BottomPanelAnim.Get(), "IsButtonUp", false);
            SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", false);
            // The active scene's own name, so the same race is loaded again.
            goToSceneName = Engine::Get().Scenes().ActiveSceneName();
            StartRoutine(GoToScene(StateLength(rewardPanelAnim.Get())), "GoToScene");
        },
        this);
    next->SetInteractable(true);
}

// Restores the reward step after the item panel has closed: coins offer, restart button and a next
// button that leads to the menu again.
Routine AbstractRaceType::SetInitialItemBackButtonAnim() {
    co_await WaitSeconds(StateLength(InitialItemPanelAnim.Get()));
    SetAnimBool(rewardPanelAnim.Get(), "IsCareerOn", true);
    SetAnimBool(coinsVideoAnim.Get(), "IsCanvasOn", true);
    if (Button* b = restartButton.Get()) {
        b->GetGameObject().SetActive(true);
        b->SetInteractable(true);
    }
    SetNextHandler(&AbstractRaceType::OnBackToMenu);
}

// The type is taken by value because the routine lives on after its caller returns and reads it
// only once a video is ready.
Routine AbstractRaceType::RequestAndShowCoinsRewardedVideo(std::string videoType) {
    PlaySound("next");
    // Off until SetButtonDefaultView, so one request runs at a time.
    if (Button* b = coinsVideoButton.Get()) b->SetInteractable(false);
    Show(coinsVideoObj, false);
    Show(coinsLoadingCircle, true);
    AdManager* ads = AdManager::GetOrCreate();
    GameController* gc = GameController::Instance();
    if (!ads->IsAdsSystemInitialized()) {
        ads->InitializeAdsSystem();
        // Initialization gets five seconds and one more check; if it is still not done, the button
        // returns to its normal look and can be tried again.
        co_await WaitSeconds(5);
        if (!ads->IsAdsSystemInitialized()) {
            SetButtonDefaultView();
            co_return;
        }
    }
    // Checks once per frame and ends in one of two ways: a video is ready and shown, or the
    // offer's panel is no longer in its "PanelAnim" state.
    for (;;) {
        if (ads->isRewardBasedVideoReady()) {
            co_await WaitWhile([] { return QuitDialogState::quitButtonClicked; });
            // Registered before the show, so the start of the video cannot be missed; the button
            // is restored at that point.
            ads->AddRewardedVideoStartedAction(this, [this] { SetButtonDefaultView(); });
            // Also set before the show, so that it names this video's type by the time a reward
            // arrives.
            if (gc) gc->lastClickedRewardedVideo = videoType;
            ads->ShowRewardBasedVideo();
            co_return;
        }
        Animator* a = coinsVideoAnim.Get();
        // Without this exit the loop would keep waiting for a video after the panel had closed,
        // and could then show it over another step.
        if (!a || !a->GetCurrentAnimatorStateInfo(0).IsName("PanelAnim")) {
            SetButtonDefaultView();
            co_return;
        }
        co_await WaitFrame{};
    }
}

// Reverses the loading look; used both when a request is given up and when the video starts.
void AbstractRaceType::SetButtonDefaultView() {
    Show(coinsLoadingCircle, false);
    if (Button* b = coinsVideoButton.Get()) b->SetInteractable(true);
    Show(coinsVideoObj, true);
}

void AbstractRaceType::ShowCoinsReward(float amount, bool isDoubleCoinsRewarded) {
    // Doubling takes the offer away, while the fixed reward leaves its panel up.
    if (isDoubleCoinsRewarded) Show(coinsVideoPanel, false);
    if (RewardPanel* p = rewardPanel.Get()) p->StartRoutine(p->RewardCoinsCounter(amount), "RewardCoinsCounter");
}

Routine AbstractRaceType::GoToScene(float waitingTime) {
    if (GameObject* sky = skyBoxImage.Get()) sky->SetActive(true);
    // The key is "ToolTip" plus a random number, for example "ToolTip7", so the texts must be
    // numbered without gaps in that range.
    if (Text* t = toolTipText.Get())
        if (GameController* gc = GameController::Instance())
            gc->DisplayTextAndChangeFont(t, "ToolTip" + std::to_string(Random::Range(1, 39)), true);
    // The closing panel gets its time before the loading panel comes in.
    co_await WaitSeconds(waitingTime);
    SetAnimBool(GoToRaceAnim.Get(), "IsGoToRace", true);
    Show(loadingCircle, true);
    LoadScene();
}

void AbstractRaceType::LoadScene() {
    // Zero seconds makes the change of sound immediate, before the load begins.
    if (RaceSoundService* s = RaceSoundService::Active()) s->TransitionTo("PreRaceSnapShot", 0);
    StartRoutine(LoadSceneAsync(), "LoadSceneAsync");
}

Routine AbstractRaceType::LoadSceneAsync() {
    co_await WaitSeconds(0.5);
    auto op = Engine::Get().Scenes().LoadSceneAsync(goToSceneName);
    // No operation means the scene cannot be loaded; the routine ends here because everything
    // below needs one.
    if (!op) {
        Log::error("race: scene '{}' cannot be loaded", goToSceneName);
        co_return;
    }
    // Keeps the loaded scene from taking over until the flag is set at the end of this routine.
    op->allowSceneActivation = false;
    // The wait reads the operation through a plain pointer: `op` keeps it alive
    // here, and a handle copied into the awaited predicate was released once
    // too often by the compiler's coroutine code (GCC 12), freeing the scene
    // manager's own reference.
    SceneLoadOperation* load = op.get();
    // 0.9 counts as ready, with activation still held back.
    co_await WaitUntil([load] { return load->progress >= 0.9f; });
    // Checked after the load and right before the switch, so the scene does not change while the
    // quit flag is set.
    co_await WaitWhile([] { return QuitDialogState::quitButtonClicked; });
    load->allowSceneActivation = true;
}

}  // namespace nova

/*
 * Runs rewarded videos and interstitials and pays out what a finished video earned. One manager
 * outlives scene changes. Show requests for rewarded videos and the ad service's results go
 * through one queue, which Update empties on the main thread, so game state is not touched from
 * the service's thread. Each show gets a number that its result must bring back, which filters out
 * repeated results. Menu and race code register callbacks with an owner; those of dead owners are
 * dropped at the start of each Update.
 */
#include "menus/ads/AdManager.h"

#include "engine/core/InstanceLookup.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AdVideoOverlay.h"
#include "menus/career/LevelManagerState.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"

namespace nova {
namespace {

Ref<AdManager> gInstance;

// What the GameController holds as `initialItemBlockerAction` when this manager
// set it: the requester's operation, guarded by the requester's liveness.
struct InitialItemBlocker {
    Ref<Component> owner;
    std::function<void(int)> blocker;
    void operator()(int item) const {
        // The copy keeps the function alive until it returns, even if this object is destroyed
        // during the call.
        auto call = blocker;  // the call may clear the action that holds this object
        if (owner.Get() && call) call(item);
    }
};

}  // namespace

AdManager* AdManager::Instance() {
    return FindRegisteredInstance(gInstance, [](const AdManager& m) { return !m.duplicate_; });
}

// Gives null only when no engine is running; otherwise a missing manager is created on a new
// object.
AdManager* AdManager::GetOrCreate() {
    if (AdManager* m = Instance()) return m;
    Engine* engine = Engine::TryGet();
    if (!engine) return nullptr;
    Log::info("No AdManager in the scene; creating one");
    return engine->CreateObject("AdManager")->AddComponent<AdManager>();
}

void AdManager::Awake() {
    AdManager* registered = gInstance.Get();
    if (registered && registered != this && !registered->IsDestroying()) {
        // The object may live on for a while after Destroy, so the flag keeps Update and OnDestroy
        // from acting for the rejected copy.
        duplicate_ = true;
        Engine::Get().Destroy(&GetGameObject());
        return;
    }
    gInstance = this;
    Engine::Get().DontDestroyOnLoad(&GetGameObject());
    gameID = AdService::Get().Settings().gameId;
    rewardedVideoID = "rewardedVideo";
    interstitialId = "video";
    // Must follow the line that sets gameID, which it passes to the service.
    InitializeAdsSystem();
}

void AdManager::OnDestroy() {
    // A rejected copy must not clear the real manager's registration or end its audio pause.
    if (duplicate_) return;
    if (gInstance.Get() == this) gInstance.Reset();
    // Results that arrive after this point find no manager and do nothing, so the sound would
    // otherwise stay paused.
    if (audioPaused_) ResumeAudio();
}

// --- SDK access ---------------------------------------------------------

void AdManager::InitializeAdsSystem() {
    // Makes repeated calls harmless; ShowRaceEndInterstitialIfDue calls this again if the first
    // attempt has not taken effect.
    if (AdService::Get().IsInitialized()) return;
    AdService::Get().Initialize(gameID, /*testMode=*/false);
}

bool AdManager::IsAdsSystemInitialized() const { return AdService::Get().IsInitialized(); }
bool AdManager::isRewardBasedVideoReady() const { return AdService::Get().IsReady(rewardedVideoID); }
bool AdManager::isInstertitialReady() const { return AdService::Get().IsReady(interstitialId); }

// --- Frame step ---------------------------------------------------------

void AdManager::Update() {
    if (duplicate_) return;
    PruneDeadOwners();
    if (pendingShow_ && !QuitDialogState::quitButtonClicked) {
        // Cleared before the call, because the call may set it again.
        pendingShow_ = false;
        ShowQueuedRewardedVideo();
    }
    std::function<void()> action;
    // Runs until the queue is empty, so work pushed by an action is still done in this frame.
    while (rewardedVideoQueueAction->TryPop(action)) {
        action();
        // Releases what the finished action captured before the next one is taken.
        action = nullptr;
    }
}

void AdManager::PruneDeadOwners() {
    std::erase_if(rewardedVideoStartedAction, [](const OwnedAction& a) { return !a.owner.Get(); });
    if (!menuViewOwner_.Get()) menuView_ = nullptr;
    if (!raceViewOwner_.Get()) raceEarnedCoins_ = nullptr, raceShowCoins_ = nullptr;
    if (!interstitialStopperOwner_.Get()) interstitialStopper_ = nullptr;
    if (GameController* gc = GameController::Instance()) {
        // The target is null when the action is empty or was set by other code as another type, so
        // foreign blockers are left alone.
        auto* mine = gc->initialItemBlockerAction.target<InitialItemBlocker>();
        if (mine && !mine->owner.Get()) gc->initialItemBlockerAction = nullptr;
    }
}

// --- Rewarded videos ----------------------------------------------------

void AdManager::AddRewardedVideoStartedAction(const Component* owner, std::function<void()> action) {
    // Calling an empty std::function would throw later, when the video ends.
    if (!action) return;
    rewardedVideoStartedAction.push_back({Ref<Component>(const_cast<Component*>(owner)), std::move(action)});
}

int AdManager::RewardedVideoStartedActionCount() const {
    int n = 0;
    // Owners that died since the last Update are still in the list, so they are left out of the
    // count.
    for (const OwnedAction& a : rewardedVideoStartedAction) n += a.owner.Get() ? 1 : 0;
    return n;
}

void AdManager::RunRewardedVideoStartedAction() {
    // The list is taken out first: an action may register a new one, which then waits for the next
    // video instead of disturbing this loop. It also means each action runs at most once.
    std::vector<OwnedAction> actions = std::move(rewardedVideoStartedAction);
    rewardedVideoStartedAction.clear();
    for (OwnedAction& a : actions)
        if (a.owner.Get()) a.action();
}

// Only queues the request; the video starts when Update drains the queue. The handle makes it a
// no-op if the manager is gone by then.
void AdManager::ShowRewardBasedVideo() {
    Ref<AdManager> self(this);
    rewardedVideoQueueAction->Push([self] {
        if (AdManager* m = self.Get()) m->ShowQueuedRewardedVideo();
    });
}

void AdManager::ShowQueuedRewardedVideo() {
    if (QuitDialogState::quitButtonClicked) {
        // A flag and not a counter, so several requests made while the dialog is open become one
        // video.
        pendingShow_ = true;  // shown once the dialog closes
        return;
    }
    if (rewardedShowId_ != 0) {
        // The restores just added run with the result of the video on screen.
        Log::warning("AdManager: a rewarded video was asked for while one is showing; ignored");
        return;
    }
    if (!isRewardBasedVideoReady()) {  // also while an interstitial plays
        // Nothing to show: give the offers back their normal look now, or
        // their spinners would wait for a result that never comes.
        Log::info("AdManager: no rewarded video ready at show time");
        RunRewardedVideoStartedAction();
        ClearInitialItemBlocker();
        return;
    }
    PauseAudio();
    // Set before the callback is made, because the callback captures it. Zero means that no video
    // is showing, and both kinds of ad draw from the same counter, so their numbers differ.
    rewardedShowId_ = ++nextShowId_;
    AdService::Get().Show(rewardedVideoID, AdCallbackhandler());
    AdVideoOverlay::Open();
}

AdService::ShowCallback AdManager::AdCallbackhandler() {
    // Captures only the queue and plain handles: safe on the SDK's thread and
    // after this manager is gone (the queued work then never runs).
    return [queue = rewardedVideoQueueAction, self = Ref<AdManager>(this), id = rewardedShowId_](AdShowResult r) {
        // Only a video watched to its end leads to a reward; every other result takes the second
        // path.
        if (r == AdShowResult::Finished) {
            queue->Push([self, id] {
                if (AdManager* m = self.Get()) m->HandleFinishedVideo(id);
            });
        } else {
            queue->Push([self, id] {
                if (AdManager* m = self.Get()) m->HandleUnfinishedVideo(id);
            });
        }
    };
}

void AdManager::HandleUnfinishedVideo(int showId) {
    // The first result sets the number back to 0. If video 3 reports twice, the second time 3 is
    // compared with 0 and ignored, so nothing is restored or paid twice.
    if (showId != rewardedShowId_) {
        Log::warning("AdManager: a second result for video {} ignored", showId);
        return;
    }
    rewardedShowId_ = 0;
    RunRewardedVideoStartedAction();
    // No item was won, so the blocker must not stay behind for a later video.
    ClearInitialItemBlocker();
    ResumeAudio();
}

void AdManager::HandleFinishedVideo(int showId) {
    if (showId != rewardedShowId_) {
        Log::warning("AdManager: a second result for video {} ignored", showId);
        return;
    }
    // Reset before the reward is paid, so a callback run during the payout can already ask for
    // another video.
    rewardedShowId_ = 0;
    SetRewardedVideoRewards();
}

void AdManager::SetRewardedVideoRewards() {
    // The offers get their normal look back first, even if the reward then cannot be granted.
    RunRewardedVideoStartedAction();
    GameController* gc = GameController::Instance();
    if (!gc) {
        Log::error("AdManager: no GameController; the video's reward cannot be granted");
        ResumeAudio();
        return;
    }
    // A copy, since the callbacks below could change the controller's string.
    const std::string reward = gc->lastClickedRewardedVideo;
    if (reward == "Coins") {
        gc->totalCoins += kCoinsReward;
        // The menu's view comes before the race's. With neither, the coins are still added but
        // nothing is displayed.
        if (menuView_) {
            // Called through a copy, because the view may replace or remove its own registration
            // while it runs.
            auto show = menuView_;
            show(kCoinsReward);
        } else if (raceShowCoins_) {
            auto show = raceShowCoins_;
            show(float(kCoinsReward), false);
        }
    } else if (reward == "InitialItem") {
        gc->initialItem = LevelManagerState::initialItemHolder;
        // Moved out and cleared before the call, so the blocker runs once and may set a new one.
        std::function<void(int)> blocker = std::move(gc->initialItemBlockerAction);
        gc->initialItemBlockerAction = nullptr;
        if (blocker) blocker(gc->initialItem);
    } else if (reward == "DoubleCoins") {
        // The amount comes from the race, so both callbacks are needed. If the race reports 120,
        // then 120 is added to the total and the same 120 is shown.
        if (raceEarnedCoins_ && raceShowCoins_) {
            auto earned = raceEarnedCoins_;
            auto show = raceShowCoins_;
            const float amount = earned();
            gc->totalCoins += amount;
            show(amount, true);
        } else {
            Log::warning("AdManager: a \"DoubleCoins\" reward outside a race; nothing granted");
        }
    } else {
        Log::warning("AdManager: a finished video with no pending reward (\"{}\")", reward);
    }
    gc->Save();
    ResumeAudio();
    // Without this, a later video started without a new choice would pay the same reward again.
    gc->lastClickedRewardedVideo.clear();
}

// --- Interstitials ------------------------------------------------------

void AdManager::ShowInterstitial() {
    // Unlike a rewarded video, an interstitial blocked by the quit dialog is dropped and not kept
    // for later.
    if (QuitDialogState::quitButtonClicked) return;
    if (interstitialShowId_ != 0 || !isInstertitialReady()) return;
    PauseAudio();
    isInterstitialDone = false;
    interstitialShowId_ = ++nextShowId_;
    AdService::Get().Show(interstitialId, InstertialAdCallbackhandler());
    AdVideoOverlay::Open();
}

AdService::ShowCallback AdManager::InstertialAdCallbackhandler() {
    // The result itself is ignored, since finished, skipped and failed all end the interstitial
    // alike.
    return [queue = rewardedVideoQueueAction, self = Ref<AdManager>(this), id = interstitialShowId_](AdShowResult) {
        queue->Push([self, id] {
            AdManager* m = self.Get();
            if (!m || id != m->interstitialShowId_) return;
            m->interstitialShowId_ = 0;
            m->ResumeAudio();
            // Set last, so code waiting for this flag finds the audio already running again.
            m->isInterstitialDone = true;
        });
    };
}

bool AdManager::ShowRaceEndInterstitialIfDue() {
    if (!IsAdsSystemInitialized()) InitializeAdsSystem();
    // The count must be exactly 2 and is kept elsewhere. When no ad is ready it stays unchanged.
    if (levelEndingInstertitialCounter != 2 || !isInstertitialReady()) return false;
    levelEndingInstertitialCounter = 0;
    ShowInterstitial();
    // ShowInterstitial may decline, so the number is what tells whether an ad is up. It is still
    // set here even if the service answers at once, because the answer only joins the queue.
    return interstitialShowId_ != 0;
}

// --- Registrations ------------------------------------------------------

void AdManager::SetMenuRewardView(const Component* owner, std::function<void(int)> show) {
    // There is one menu view at a time; a new registration replaces the old one, whoever owned it.
    menuViewOwner_ = const_cast<Component*>(owner);
    menuView_ = std::move(show);
}

void AdManager::SetRaceRewardView(const Component* owner, std::function<float()> levelTotalEarnedCoins,
                                  std::function<void(float, bool)> showCoinsReward) {
    raceViewOwner_ = const_cast<Component*>(owner);
    raceEarnedCoins_ = std::move(levelTotalEarnedCoins);
    raceShowCoins_ = std::move(showCoinsReward);
}

void AdManager::SetInitialItemBlocker(const Component* owner, std::function<void(int)> blocker) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // The wrapper type is what lets PruneDeadOwners and ForgetOwner recognise this action as set
    // here.
    gc->initialItemBlockerAction = InitialItemBlocker{Ref<Component>(const_cast<Component*>(owner)), std::move(blocker)};
}

// Clears the action whoever set it, unlike the two places that check its owner first.
void AdManager::ClearInitialItemBlocker() {
    if (GameController* gc = GameController::Instance()) gc->initialItemBlockerAction = nullptr;
}

void AdManager::SetMenuInterstitialStopper(const Component* owner, std::function<void()> stop) {
    interstitialStopperOwner_ = const_cast<Component*>(owner);
    interstitialStopper_ = std::move(stop);
}

void AdManager::StopMenuInterstitial() {
    if (interstitialStopperOwner_.Get() && interstitialStopper_) {
        auto stop = interstitialStopper_;
        stop();
    }
}

// Drops an owner's callbacks at once, while it may still be alive; pruning only catches owners
// that are already gone. Registrations of other owners are kept.
void AdManager::ForgetOwner(const Component* owner) {
    const Ref<Component> ref(const_cast<Component*>(owner));
    std::erase_if(rewardedVideoStartedAction, [&](const OwnedAction& a) { return a.owner == ref; });
    if (menuViewOwner_ == ref) menuViewOwner_.Reset(), menuView_ = nullptr;
    if (raceViewOwner_ == ref) raceViewOwner_.Reset(), raceEarnedCoins_ = nullptr, raceShowCoins_ = nullptr;
    if (interstitialStopperOwner_ == ref) interstitialStopperOwner_.Reset(), interstitialStopper_ = nullptr;
    if (GameController* gc = GameController::Instance()) {
        auto* mine = gc->initialItemBlockerAction.target<InitialItemBlocker>();
        if (mine && mine->owner == ref) gc->initialItemBlockerAction = nullptr;
    }
}

// --- Audio --------------------------------------------------------------

void AdManager::PauseAudio() {
    AudioListener::SetPause(true);
    // Tells OnDestroy that a pause is still open. It is a flag and not a count, so one ResumeAudio
    // ends the pause however many calls asked for it.
    audioPaused_ = true;
}

void AdManager::ResumeAudio() {
    AudioListener::SetPause(false);
    audioPaused_ = false;
}

}  // namespace nova

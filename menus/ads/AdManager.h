#pragma once
// The game's one gateway to the advertising SDK (engine/services/AdService):
// initialises it, answers whether a video is ready, shows rewarded videos and
// interstitials and grants the reward of a finished rewarded video. It lives
// for the whole run (a later copy destroys itself) and is reached through
// AdManager::Instance().
//
// The SDK reports results on its own thread. Those callbacks only queue work;
// every change to game state (coins, items, texts, audio) happens in the frame
// step that drains the queue on the main thread. A result is handled once: a
// second report for the same video is ignored.
//
// Requesters register their "restore my offer" operation with an owner; it runs
// once when the video's result is processed (finished or not), and also when
// the queued show finds no video ready. An owner that is destroyed (a scene
// change) takes its registrations with it, so nothing calls into a dead screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/AdService.h"
#include "menus/ads/AdActionQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nova {

class AdManager : public Component {
public:
    // The registered instance, or one found in the scene (then registered); null when none exists.
    static AdManager* Instance();
    // Instance(), or a new persistent "AdManager" object when there is none.
    static AdManager* GetOrCreate();

    static constexpr int kCoinsReward = 3000;

    std::string gameID;  // from the advertising settings
    std::string rewardedVideoID = "rewardedVideo";
    std::string interstitialId = "video";
    int levelEndingInstertitialCounter = 0;  // race ends since the last race-end interstitial
    bool isInterstitialDone = false;          // false while an interstitial plays

    // --- SDK access -------------------------------------------------------
    void InitializeAdsSystem();
    bool IsAdsSystemInitialized() const;
    bool isRewardBasedVideoReady() const;
    bool isInstertitialReady() const;

    // --- Rewarded videos --------------------------------------------------
    // Adds an operation that restores the owner's offer; run once when the next
    // video's result is processed. Dropped when the owner is destroyed.
    void AddRewardedVideoStartedAction(const Component* owner, std::function<void()> action);
    int RewardedVideoStartedActionCount() const;
    // Runs every live registered restore operation once and clears the list.
    void RunRewardedVideoStartedAction();
    // Queues the show of a rewarded video for the next frame step. The show
    // waits while the quit dialog is open. When no video is ready by then, the
    // restore operations run (the offers return to their normal look).
    void ShowRewardBasedVideo();
    // Grants the pending reward (`lastClickedRewardedVideo` of the GameController).
    void SetRewardedVideoRewards();

    // The SDK's result callbacks for the video being shown now. They may run on
    // the SDK's thread and only queue work for the frame step.
    AdService::ShowCallback AdCallbackhandler();
    AdService::ShowCallback InstertialAdCallbackhandler();

    // --- Interstitials ----------------------------------------------------
    // Shows an interstitial now if one is ready (and the quit dialog is closed).
    void ShowInterstitial();
    // Race end: one more race ended.
    void CountRaceEnd() { ++levelEndingInstertitialCounter; }
    // Race end, before the reward panel: initialises the SDK if needed; when
    // exactly two races ended since the last one and an interstitial is ready,
    // resets the counter, shows it and returns true (then wait for isInterstitialDone).
    bool ShowRaceEndInterstitialIfDue();

    // --- Where rewards land -----------------------------------------------
    // The menu's money counters and reward pop-up: called with the coins after
    // a "Coins" reward was credited in the menu.
    void SetMenuRewardView(const Component* owner, std::function<void(int coins)> show);
    // The race mode: the race's earned coins (for "DoubleCoins") and its
    // ShowCoinsReward(amount, isDoubleCoinsRewarded).
    void SetRaceRewardView(const Component* owner, std::function<float()> levelTotalEarnedCoins,
                           std::function<void(float amount, bool isDoubleCoinsRewarded)> showCoinsReward);
    // Sets `initialItemBlockerAction` of the GameController for an "InitialItem"
    // video: always replaces the previous one, and does nothing once `owner` is gone.
    void SetInitialItemBlocker(const Component* owner, std::function<void(int item)> blocker);
    // The main menu's "stop waiting to show an interstitial" (its routine).
    void SetMenuInterstitialStopper(const Component* owner, std::function<void()> stop);
    void StopMenuInterstitial();
    // Drops every registration of `owner` (requesters call it when destroyed).
    void ForgetOwner(const Component* owner);

    // Tests: the queue's length, whether a rewarded video is in flight, whether audio is held for a video.
    std::size_t QueuedActionCount() const { return rewardedVideoQueueAction->Size(); }
    bool IsRewardedVideoInFlight() const { return rewardedShowId_ != 0; }
    bool IsShowPending() const { return pendingShow_; }
    bool IsAudioHeldForVideo() const { return audioPaused_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct OwnedAction {
        Ref<Component> owner;
        std::function<void()> action;
    };
    void ShowQueuedRewardedVideo();
    void HandleUnfinishedVideo(int showId);
    void HandleFinishedVideo(int showId);
    void PauseAudio();
    void ResumeAudio();
    void ClearInitialItemBlocker();
    void PruneDeadOwners();

    std::shared_ptr<AdActionQueue> rewardedVideoQueueAction = std::make_shared<AdActionQueue>();
    std::vector<OwnedAction> rewardedVideoStartedAction;
    Ref<Component> menuViewOwner_;
    std::function<void(int)> menuView_;
    Ref<Component> raceViewOwner_;
    std::function<float()> raceEarnedCoins_;
    std::function<void(float, bool)> raceShowCoins_;
    Ref<Component> interstitialStopperOwner_;
    std::function<void()> interstitialStopper_;
    bool pendingShow_ = false;
    bool audioPaused_ = false;
    int rewardedShowId_ = 0;      // the rewarded video whose result is awaited
    int interstitialShowId_ = 0;  // the interstitial whose result is awaited
    int nextShowId_ = 0;
    bool duplicate_ = false;
};

}  // namespace nova

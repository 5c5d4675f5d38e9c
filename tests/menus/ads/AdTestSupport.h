#pragma once
// The advertising manager with a GameController, and small stand-ins for the
// screens that request videos and show rewards.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/CoinsRewardedVideo.h"
#include "tests/menus/MenusTestSupport.h"

#include <vector>

namespace nova::test {

// A screen that asks for videos: counts its restore calls and blocker calls.
struct Requester : Component {
    int restores = 0;
    std::vector<int> blockedItems;
    void Request(AdManager& ads, const std::string& reward) {
        ads.AddRewardedVideoStartedAction(this, [this] { ++restores; });
        ads.SetInitialItemBlocker(this, [this](int item) { blockedItems.push_back(item); });
        GameController::Instance()->lastClickedRewardedVideo = reward;
        ads.ShowRewardBasedVideo();
    }
};

// Where rewards are shown: the menu's pop-up, or the race mode's ShowCoinsReward.
struct RewardViews : Component {
    std::vector<int> menuPopUps;
    std::vector<std::pair<float, bool>> raceRewards;
    float earned = 0;
    void AsMenu(AdManager& ads) {
        ads.SetMenuRewardView(this, [this](int coins) { menuPopUps.push_back(coins); });
    }
    void AsRace(AdManager& ads, float levelTotalEarnedCoins) {
        earned = levelTotalEarnedCoins;
        ads.SetRaceRewardView(
            this, [this] { return earned; }, [this](float amount, bool d) { raceRewards.push_back({amount, d}); });
    }
};

class AdFixture : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        StartGameController();
        gc->MenuTracker = {"MainMenu", "Garage"};
        ads = AdManager::GetOrCreate();
        Frame();
    }
    // A fresh provider with this behaviour, initialised.
    // Videos long enough that a test sees them on screen even on a slow machine.
    void Provider(AdReadiness readiness, AdOutcome outcome, double videoSeconds = 0.2, double skipAfter = -1) {
        AdService::Get().ResetForTests();
        AdSettings s = QuickAds(readiness, outcome);
        s.rewardedVideoSeconds = s.interstitialSeconds = videoSeconds;
        s.skipAfterSeconds = skipAfter >= 0 ? skipAfter : videoSeconds * 0.6;
        AdService::Get().Configure(s);
        ads->InitializeAdsSystem();
    }
    // The video has ended on the provider's thread and its result waits in the queue.
    bool ResultQueued() {
        return WaitWithoutFrames([&] { return !AdService::Get().IsShowing() && ads->QueuedActionCount() == 1; });
    }
    template <typename T>
    T* Add(const std::string& name) {
        return engine->CreateObject(name)->AddComponent<T>();
    }
    AdManager* ads = nullptr;
};

// The garage's coins button: a button with an amount text and a spinner.
struct CoinsButton {
    CoinsRewardedVideo* script = nullptr;
    Button* button = nullptr;
    Text* amount = nullptr;
    GameObject* spinner = nullptr;

    explicit CoinsButton(Engine& engine) {
        GameObject* root = engine.CreateObject("CoinsRewardedVideoButton");
        root->SetActive(false);
        root->AddComponent<Image>();
        button = root->AddComponent<Button>();
        amount = engine.CreateObject("Amount", &root->GetTransform())->AddComponent<Text>();
        spinner = engine.CreateObject("LoadingCircle", &root->GetTransform());
        spinner->SetActive(false);
        script = root->AddComponent<CoinsRewardedVideo>();
        script->myButton = button;
        script->videoRewardAmount = amount;
        script->loadingCircle = spinner;
        root->SetActive(true);
    }
    bool Waiting() const { return spinner->ActiveSelf() && !button->Interactable() && !amount->GetGameObject().ActiveSelf(); }
    bool Normal() const { return !spinner->ActiveSelf() && button->Interactable() && amount->GetGameObject().ActiveSelf(); }
};

}  // namespace nova::test

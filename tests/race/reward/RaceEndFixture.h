#pragma once
// A race scene reduced to its end: the game's HUD and pause canvas, a player
// ship, the race director and a race mode that only runs the end screens,
// with the local advertising provider configured by the test. The flow is
// driven through the end screens' own buttons.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdService.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "menus/MenusRegistration.h"
#include "menus/ads/AdManager.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/modes/AbstractRaceType.h"
#include "race/reward/RewardPanel.h"
#include "state/QuitDialogState.h"
#include "tests/race/RaceTestWorld.h"
#include "tests/race/RecordingSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace nova::test {

inline void InstallEndScreens(Engine& engine) {
    RenderSystem::Install(engine, false);
    UiSystem::Install(engine);
    AnimatorSystem::Install(engine);
    engine.AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
}

// Only the end of a race: the finishing itself is not under test here.
class EndScreensOnly : public AbstractRaceType {
public:
    void CheckRaceState(CheckPointScript&) override {}
};

// Videos and interstitials that take a moment of real time, results from the provider's thread.
inline AdSettings QuickRaceAds(AdReadiness readiness, AdOutcome outcome, bool initialises = true) {
    AdSettings s;
    s.gameId = "test-game";
    s.initializationSucceeds = initialises;
    s.initializeSeconds = 0;
    s.readiness = readiness;
    s.readyDelaySeconds = 0.05;
    s.outcome = outcome;
    s.rewardedVideoSeconds = 0.15;
    s.interstitialSeconds = 0.15;
    s.skipAfterSeconds = 0.08;
    return s;
}

class RaceEndFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterMenusComponents();
        }
        AdService::Get().ResetForTests();
        AdService::Get().Configure(QuickRaceAds(AdReadiness::Always, AdOutcome::Finish));
        sound = RecordingSounds::Install(*world.engine);
        world.Level().levelEnemies.clear();
        for (auto& s : world.config->garageAsset.spaceShips) s.shipPrefab = "Test/None";  // the test makes its ship
        world.Road();
        GameObject* camera = world.engine->CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        pause = Spawn("PauseCanvas");
        ship = world.TestPlayerShip();
        helper = world.Director();
        ASSERT_TRUE(helper);
        NewRaceEnd();
    }
    void TearDown() override {
        AdService::Get().ResetForTests();
        QuitDialogState::quitButtonClicked = false;
        AudioListener::SetPause(false);
    }

    GameObject* Spawn(const std::string& name) {
        auto t = Template::Load(name);
        return t ? world.engine->Instantiate(*t) : nullptr;
    }

    // A fresh HUD and race mode, as the next race scene has (the ad manager lives on).
    void NewRaceEnd() {
        if (hud) world.engine->Destroy(hud);
        if (endingGame) world.engine->Destroy(endingGame);
        if (hud || endingGame) world.Step();
        hud = Spawn("HUDCanvas");
        ASSERT_TRUE(hud) << "the HUD template loads";
        endingGame = world.engine->CreateObject("EndingGame");
        endingGame->SetTag("EndingGame");
        mode = endingGame->AddComponent<EndScreensOnly>();
        flow = mode->endFlow.Get();
        ASSERT_TRUE(flow) << "the race mode adds its end flow";
        world.Step();
        ads = AdManager::Instance();
        ASSERT_TRUE(ads);
    }

    // Frames of 1/60 s with a little real time between them (the provider's worker).
    template <typename F>
    bool RunUntil(F done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world.engine->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.engine->Step(1.0 / 60.0);
    }
    static bool WaitWithoutFrames(const std::function<bool()>& done, double seconds = 3.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && !done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return done();
    }

    static std::string State(Animator* a) {
        for (const char* s : {"CareerPanelOnIdle", "CareerPanelOn", "CareerPanelOff", "Hidden", "PanelAnim", "PanelOff"})
            if (a && a->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
        return "?";
    }
    RewardPanel* Panel() const { return flow->rewardPanel.Get(); }
    GameController* gc() const { return world.gc; }
    bool RewardsShown() const {
        Animator* a = flow->rewardPanelAnim.Get();
        return a && a->GetBool("IsCanvasOn");
    }

    // The player has finished: the race mode opens the end panels and settles the race.
    void FinishRace() {
        flow->OpenAllResultPanels(true);
        mode->OverGame();
    }

    // The race is over: results, then next to the rewards, until the coin counter is done.
    void ToRewards() {
        FinishRace();
        Button* next = flow->nextButton.Get();
        ASSERT_TRUE(next);
        ASSERT_TRUE(RunUntil([&] { return next->IsInteractable(); }));
        next->Press();
        ASSERT_TRUE(RunUntil([&] { return Panel()->counterIsDone && RewardsShown(); })) << "the rewards count up";
    }

    RecordingSounds* sound = nullptr;
    RaceTestWorld world{RaceTestWorld::Content::Game, &InstallEndScreens};
    GameObject* pause = nullptr;
    GameObject* ship = nullptr;
    GameObject* hud = nullptr;
    GameObject* endingGame = nullptr;
    EndScreensOnly* mode = nullptr;
    RaceEndFlow* flow = nullptr;
    HelperScript* helper = nullptr;
    AdManager* ads = nullptr;
};

}  // namespace nova::test

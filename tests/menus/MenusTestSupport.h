#pragma once
// A running engine with the UI, animator, audio (no output) and input systems (input injected
// only), a GameController on a fresh data folder, the menus' components
// registered and the local advertising provider configured per test.
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/AppServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdService.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/UiSystem.h"
#include "menus/MenusRegistration.h"
#include "scenery/SceneryRegistration.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"
#include "state/StateRegistration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace nova::test {

// Short videos so the tests run in a fraction of a second of real time.
inline AdSettings QuickAds(AdReadiness readiness, AdOutcome outcome) {
    AdSettings s;
    s.gameId = "test-game";
    s.initializeSeconds = 0;
    s.readiness = readiness;
    s.readyDelaySeconds = 0.05;
    s.outcome = outcome;
    s.rewardedVideoSeconds = 0.08;
    s.interstitialSeconds = 0.06;
    s.skipAfterSeconds = 0.03;
    return s;
}

class MenusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("nova-menus-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppServices::SetPersistentDataPath(dir.string());
        AppServices::FakeSystemLanguage("English");
        AppServices::FakeApiLevel(std::nullopt);
        AppServices::ClearQuitRequest();
        AdService::Get().ResetForTests();
        AdService::Get().Configure(QuickAds(AdReadiness::Always, AdOutcome::Finish));
        RegisterUiComponents();
        RegisterAnimComponents();
        RegisterStateComponents();
        RegisterMenusComponents();
        RegisterRenderComponents();  // the menu scene's camera, lights and particles
        RegisterAudioComponents();
        RegisterPhysicsComponents();  // the showcase's drag target
        RegisterSceneryComponents();  // its turning and the garage light panel
        engine = std::make_unique<Engine>();
        ui = &UiSystem::Install(*engine);
        ui->SetScreenSize(1280, 720);
        AnimatorSystem::Install(*engine);
        engine->AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
        input = &engine->AddSystem<InputSystem>();
        input->SetEventSource(InputEventSource::InjectedOnly);
    }
    void TearDown() override {
        AdService::Get().ResetForTests();  // no worker outlives the test
        engine.reset();
        AdService::Get().ResetForTests();
        QuitDialogState::quitButtonClicked = false;
        QuitDialogState::checkSceneAction = nullptr;
        AudioListener::SetPause(false);
        AppServices::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    GameController* StartGameController() {
        GameObject* o = engine->CreateObject("GameController");
        gc = o->AddComponent<GameController>();
        Frame();
        return gc;
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60.0);
    }
    // Frames (with a little real time between them, for the provider's worker)
    // until `done` holds or `realSeconds` of real time have passed.
    template <typename F>
    bool RunUntil(F done, double realSeconds = 3.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Real time only (no frame): the provider's worker runs, the game does not.
    template <typename F>
    static bool WaitWithoutFrames(F done, double realSeconds = 3.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    InputSystem* input = nullptr;
    GameController* gc = nullptr;
};

}  // namespace nova::test

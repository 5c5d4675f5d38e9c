// The start-up scene as shipped: splash, loading text in the device language,
// the activation report, then "Menu" loaded in the background and activated
// only once the quit dialog is closed.
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/AppServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/SocialService.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/widgets/Text.h"
#include "flight/FlightRegistration.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "menus/MenusRegistration.h"
#include "scenery/SceneryRegistration.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"
#include "state/StateRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace nova;
namespace fs = std::filesystem;

namespace {

// Each parameter pairs a device language with the loading text expected for it. Every run gets its
// own engine and an empty data folder.
class StartUpSceneTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    void SetUp() override {
        // The process ID keeps test processes that run at the same time out of each other's
        // folder. Clearing it first removes what an earlier run may have left.
        dir = fs::temp_directory_path() / ("nova-startup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        AppServices::SetPersistentDataPath(dir.string());
        // The service outlives a single test, so without this reset the count of exactly one
        // activation would hold only for the first language.
        SocialService::Get().ResetForTests();
        // The component types are registered before the engine exists and any scene is loaded. The
        // menu's types are needed too, since the test goes on into that scene.
        RegisterUiComponents();
        RegisterAnimComponents();
        RegisterStateComponents();
        RegisterFlightAudioComponents();
        RegisterMenusComponents();
        RegisterRenderComponents();  // what the menu scene is made of
        RegisterAudioComponents();
        RegisterFlightComponents();
        RegisterPhysicsComponents();
        RegisterSceneryComponents();
        engine = std::make_unique<Engine>();
        UiSystem::Install(*engine);
        AnimatorSystem::Install(*engine);
        // No sound output, so the test doesn't depend on an audio device.
        engine->AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
    }
    // The engine goes first, while the data path and folder it may use are still there. The quit
    // flag is static and would otherwise carry over into the next language.
    void TearDown() override {
        engine.reset();
        QuitDialogState::quitButtonClicked = false;
        AppServices::ResetForTests();
        fs::remove_all(dir);
    }
    // Frames of 1/30 s until the predicate holds or `seconds` have passed.
    template <typename F>
    bool RunUntil(F done, double seconds) {
        // The predicate is tested before each frame and once more after the last, so 4 seconds
        // means at most 120 frames. The short sleep gives background loading some real time, which
        // simulated frames alone would not.
        for (int i = 0; i < seconds * 30; ++i) {
            if (done()) return true;
            engine->Step(1.0 / 30.0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    fs::path dir;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_P(StartUpSceneTest, SplashThenMenuOnceTheQuitDialogIsClosed) {
    auto [systemLanguage, expected] = GetParam();
    // Must be set before the scene is activated, because the loading text is checked right after
    // it.
    AppServices::FakeSystemLanguage(std::string(systemLanguage));
    ASSERT_TRUE(engine->Scenes().ActivateNow("StartUp"));
    EXPECT_EQ(SocialService::Get().ActivationCount(), 1);
    GameObject* image = GameObject::Find("StartUpCanvas/GameImage");
    EXPECT_EQ(image, nullptr) << "the game image stays hidden during the splash";
    GameObject* text = GameObject::Find("StartUpCanvas/LoadingText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Text>()->GetText(), expected);
    if (std::string(systemLanguage) == "ChineseSimplified") {
        EXPECT_EQ(text->GetComponent<Text>()->FontName(), "wqy-zenhei");
        EXPECT_EQ(text->GetComponent<Text>()->FontSize(), 37);
    }

    QuitDialogState::quitButtonClicked = true;  // the player pressed back during the splash
    EXPECT_TRUE(RunUntil([] { return GameObject::Find("StartUpCanvas/GameImage") != nullptr; }, 4.0));
    // A false result means the full 3 simulated seconds, 90 frames, passed without the menu
    // becoming active. This has to run while the flag is still set.
    EXPECT_FALSE(RunUntil([this] { return engine->Scenes().ActiveSceneName() == "Menu"; }, 3.0))
        << "the menu must wait for the quit dialog";
    QuitDialogState::quitButtonClicked = false;
    EXPECT_TRUE(RunUntil([this] { return engine->Scenes().ActiveSceneName() == "Menu"; }, 2.0));
    EXPECT_NE(GameController::Instance(), nullptr) << "the state object survives the load";
    EXPECT_EQ(GameObject::Find("StartUpCanvas"), nullptr);
}

// German has no text of its own here and is expected to show the English one.
INSTANTIATE_TEST_SUITE_P(Languages, StartUpSceneTest,
                         ::testing::Values(std::pair{"English", "Loading ..."},
                                           std::pair{"Turkish", "Yükleniyor ..."},
                                           std::pair{"ChineseSimplified", "加载中..."},
                                           std::pair{"German", "Loading ..."}));

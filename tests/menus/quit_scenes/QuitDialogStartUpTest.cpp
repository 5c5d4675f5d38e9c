// The shipped start-up and menu scenes with the quit dialog: the back key
// during the splash holds the menu's activation, the start-up dialog speaks
// the device's language, and the dialog made at start-up is the one that lives
// on in the menu.
#include "engine/services/SocialService.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "flight/FlightRegistration.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "menus/quit/QuitGameScript.h"
#include "tests/menus/MenusTestSupport.h"

#include <SDL_keycode.h>

using namespace nova;
using namespace nova::test;

namespace {

class QuitDialogStartUp : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        SocialService::Get().ResetForTests();
        RegisterFlightAudioComponents();
        RegisterFlightComponents();  // the menu's display ships
    }
    void PressBack() {
        input->InjectKeyTap(SDLK_ESCAPE);
        Frame();
    }
    template <typename F>
    bool RunFramesUntil(F done, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the scene file parses on a worker
        }
        return done();
    }
    bool InMenu() const { return engine->Scenes().ActiveSceneName() == "Menu"; }
};

}  // namespace

TEST_F(QuitDialogStartUp, BackDuringTheSplashHoldsTheMenuAndSpeaksTheDevicesLanguage) {
    AppServices::FakeSystemLanguage("Turkish");
    ASSERT_TRUE(engine->Scenes().ActivateNow("StartUp"));
    QuitGameScript* quit = QuitGameScript::Instance();
    ASSERT_NE(quit, nullptr);
    Frame();
    PressBack();
    ASSERT_TRUE(quit->IsOpen());
    EXPECT_EQ(quit->TitleText()->GetText(), "OYUNDAN  AYRIL ?");
    EXPECT_EQ(quit->DescriptionText()->GetText(), "Oyundan  gerçekten  çıkmak  istediğine  emin  misin ?");
    EXPECT_EQ(quit->YesText()->GetText(), "EVET");
    EXPECT_EQ(quit->NoText()->GetText(), "HAYIR");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);

    // The splash runs on game time, which the dialog stopped: nothing moves on.
    EXPECT_FALSE(RunFramesUntil([&] { return InMenu(); }, 6.0));
    quit->QuitGameNoButton->Press();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    ASSERT_TRUE(RunFramesUntil([&] { return InMenu(); }, 8.0));
    Frame(2);

    EXPECT_EQ(QuitGameScript::Instance(), quit) << "the start-up dialog lives on";
    EXPECT_EQ(engine->FindObjectsOfType<QuitGameScript>().size(), 1u) << "the menu's own copy removed itself";
    PressBack();  // a first start asks for the player's name: back closes its keyboard first
    Frame(2);
    ASSERT_FALSE(quit->IsOpen());
    PressBack();
    ASSERT_TRUE(quit->IsOpen());
    EXPECT_EQ(quit->TitleText()->GetText(), "Oyundan Çık") << "in the menu the game's language table speaks";
    quit->QuitGameNoButton->Press();
    EXPECT_FALSE(quit->IsOpen());
}

TEST_F(QuitDialogStartUp, SimplifiedChineseStartUpTextsGetTheirFontAndSizeOnceHoweverOftenOpened) {
    AppServices::FakeSystemLanguage("ChineseSimplified");
    ASSERT_TRUE(engine->Scenes().ActivateNow("StartUp"));
    QuitGameScript* quit = QuitGameScript::Instance();
    ASSERT_NE(quit, nullptr);
    for (int opening = 0; opening < 10; ++opening) {
        PressBack();
        ASSERT_TRUE(quit->IsOpen());
        EXPECT_EQ(quit->TitleText()->GetText(), "退出游戏？");
        EXPECT_EQ(quit->YesText()->FontName(), "wqy-zenhei");
        EXPECT_EQ(quit->YesText()->FontSize(), 46 + 7) << "opening " << opening + 1;
        EXPECT_EQ(quit->DescriptionText()->FontSize(), 40 + 7) << "opening " << opening + 1;
        quit->QuitGameNoButton->Press();
    }
}

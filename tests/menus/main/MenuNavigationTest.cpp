// The main menu's canvases through their real buttons: forward and back for
// each, the tracker, the top bar, the back key's quit dialog over any canvas,
// the pop-ups and the fade-in.
#include "engine/anim/Animator.h"
#include "engine/render/BlurEffect.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "menus/quit/QuitGameScript.h"
#include "state/save/SaveFiles.h"
#include "tests/menus/main/MenuSceneSupport.h"

#include <SDL_keycode.h>

using namespace nova;
using namespace nova::test;

// Drives the menu scene by tapping objects found by their path, then reads the tracker, the texts
// and the enabled flags to see where the player has ended up. The tracker lists the open canvases
// from "MainMenu" to the one on top: opening a canvas appends its name and the back button removes
// the last. Most tests start from OpenMenu, while this one activates the scene itself so that it
// can see the fader after a single frame.
TEST_F(MenuScene, FirstStartShowsTheMainMenuFadingInWithTheStartingBalance) {
    StartGameController();
    Named(*gc);
    ASSERT_TRUE(engine->Scenes().ActivateNow("Menu"));
    Frame();
    Image* fader = Get<Image>("MainMenuCanvas/Fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->GetColor().a, 1.0f) << "black at once";
    // The band is wide because only a partly faded screen matters at this point; by 0.95 seconds
    // in all the alpha must be exactly 0.
    Seconds(0.55);
    EXPECT_GT(fader->GetColor().a, 0.2f);
    EXPECT_LT(fader->GetColor().a, 0.8f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(fader->GetColor().a, 0.0f);
    EXPECT_EQ(Tracker(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/Coins/CoinsText"), "1,000");
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/Diamonds/DiamondsText"), "4");
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/OptionsAndPlayerInfo/PlayerInfo/DogTag/PlayerLevel"), "1");
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/OptionsAndPlayerInfo/PlayerInfo/DogTag/PlayerName"), "Tester");
    const std::string rate = TextOf("MainMenuCanvas/MainMenuPanel/RateUsButton/Text");
    EXPECT_NE(rate.find("<color=#FF8400FF>5,000</color>"), std::string::npos) << rate;
    EXPECT_EQ(rate.substr(rate.size() - 2), " !");
    EXPECT_FALSE(Find("TopBarCanvas/TopBar/BackAndMenuDescription")->ActiveSelf()) << "no back button on the main menu";
}

// Every canvas opens from its button and the back button returns to the main
// menu; the top bar names the canvas and the blur follows the table.
TEST_F(MenuScene, EveryCanvasOpensAndTheBackButtonReturns) {
    OpenMenu(Named);
    struct Case {
        const char* button;
        const char* canvas;
        const char* canvasObject;
        const char* title;
        bool blurred;
    };
    // The tracker name, the canvas object and the title are separate strings: "PlayerInfo" opens
    // PlayerInfoCanvas under the title "Profile".
    const Case cases[] = {
        {"TopBarCanvas/TopBar/OptionsAndPlayerInfo/PlayerInfo", "PlayerInfo", "PlayerInfoCanvas", "Profile", true},
        {"TopBarCanvas/TopBar/OptionsAndPlayerInfo/Options", "Options", "OptionsCanvas", "Options", true},
        {"TopBarCanvas/TopBar/Garage", "Garage", "GarageCanvas", "Garage", false},
        {kPlay, "Career", "CareerCanvas", "Career", false},
    };
    auto* blur = Get<BlurEffect>("CameraRig/Main Camera");
    ASSERT_NE(blur, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvas);
        Tap(c.button);
        EXPECT_EQ(Tracker(), (std::vector<std::string>{"MainMenu", c.canvas}));
        EXPECT_TRUE(Get<Canvas>(c.canvasObject)->Enabled());
        EXPECT_EQ(TextOf("TopBarCanvas/TopBar/BackAndMenuDescription/Description"), c.title);
        EXPECT_TRUE(Find("TopBarCanvas/TopBar/BackAndMenuDescription")->ActiveInHierarchy());
        EXPECT_EQ(blur->Enabled(), c.blurred);
        // The iteration count is checked apart from the enabled flag: the career has the blur off
        // but still holds 8, while the garage has it off with 0.
        EXPECT_EQ(blur->iterations, c.blurred ? 8 : (std::string(c.canvas) == "Career" ? 8 : 0));
        EXPECT_EQ(Find("TopBarCanvas/TopBar/CoinsRewardedVideoButton")->ActiveSelf(), std::string(c.canvas) == "Garage");
        // The camera has reached the canvas's mount.
        const Vec3 rig = Find("CameraRig")->GetTransform().Position();
        // The mounts are not named alike: GarageMenuMount, CareerMenuMount and OptionsMenuMount,
        // but PlayerInfoMount without "Menu".
        const Vec3 mount = Find(std::string("Mounts/") + (std::string(c.canvas) == "Garage" ? "GarageMenuMount"
                                                         : std::string(c.canvas) == "Career" ? "CareerMenuMount"
                                                         : std::string(c.canvas) + (std::string(c.canvas) == "Options" ? "MenuMount" : "Mount")))
                               ->GetTransform().Position();
        EXPECT_LT(Vector::Distance(rig, mount), 0.01f);
        Tap(kBack);
        EXPECT_EQ(Tracker(), std::vector<std::string>{"MainMenu"});
        EXPECT_FALSE(Get<Canvas>(c.canvasObject)->Enabled());
        EXPECT_TRUE(Find("TopBarCanvas/TopBar/OptionsAndPlayerInfo")->ActiveSelf());
        // A listener left behind would add up with the one from the next canvas, and a single tap
        // would then run both.
        EXPECT_EQ(Get<Button>(kBack)->onClick.ListenerCount(), 0) << "the back listener removes itself";
    }
}

// From the career the garage opens on top of it, and back returns to the career.
TEST_F(MenuScene, GarageFromTheCareerReturnsToTheCareer) {
    OpenMenu(Named);
    Tap(kPlay);
    Tap("TopBarCanvas/TopBar/Garage");
    EXPECT_EQ(Tracker(), (std::vector<std::string>{"MainMenu", "Career", "Garage"}));
    Tap("TopBarCanvas/TopBar/Garage");  // hidden in the garage: nothing pushed
    EXPECT_EQ(Tracker(), (std::vector<std::string>{"MainMenu", "Career", "Garage"}));
    // Back removes only the last entry, so the career beneath comes up again and not the main
    // menu.
    Tap(kBack);
    EXPECT_EQ(Tracker(), (std::vector<std::string>{"MainMenu", "Career"}));
    EXPECT_TRUE(Get<Canvas>("CareerCanvas")->Enabled());
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/BackAndMenuDescription/Description"), "Career");
}

// The back key opens the quit dialog over whichever canvas shows; "No" goes
// back to that canvas with the game running.
TEST_F(MenuScene, TheBackKeyOpensTheQuitDialogOverAnyCanvas) {
    OpenMenu(Named);
    QuitGameScript* quit = QuitGameScript::Instance();
    ASSERT_NE(quit, nullptr);
    for (const char* button : {"", "TopBarCanvas/TopBar/OptionsAndPlayerInfo/PlayerInfo"}) {
        if (*button) Tap(button);
        // Taken before the key is pressed, so the check after "No" compares with the canvas that
        // was showing, for example MainMenu and PlayerInfo in the second round.
        const std::vector<std::string> before = Tracker();
        input->InjectKeyTap(SDLK_ESCAPE);
        Frame(2);
        ASSERT_TRUE(quit->IsOpen());
        // A time scale of 0 holds the game still while the dialog is open.
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
        quit->QuitGameNoButton->Press();
        Frame(40);
        EXPECT_FALSE(quit->IsOpen());
        EXPECT_EQ(Tracker(), before);
    }
}

TEST_F(MenuScene, PopUpsOpenAndCloseOverTheMenu) {
    OpenMenu(Named);
    Image* backdrop = Get<Image>("NotificationCanvas/NotificationBlackPanel");
    // Ends in a slash so that child names can be appended; the panel's own path is made further
    // down by cutting that last character off.
    const std::string face = "NotificationCanvas/NotificationBlackPanel/PopUpPanel/";
    handler->NotificationPanelOn("Coins", "RewardedDesc", 3000);
    Seconds(0.5);
    EXPECT_TRUE(backdrop->Enabled());
    EXPECT_TRUE(Find(face + "RewardNotification")->ActiveSelf());
    EXPECT_EQ(TextOf(face + "RewardNotification/NotificationText"), "3,000  Coins");
    EXPECT_TRUE(Get<Canvas>(face.substr(0, face.size() - 1))->Enabled()) << "the pop-up came in";
    // The backdrop takes the touches meant for the menu beneath.
    Tap(kPlay);
    EXPECT_EQ(Tracker(), std::vector<std::string>{"MainMenu"});
    Tap(face + "CloseButton");
    EXPECT_FALSE(backdrop->Enabled());
    EXPECT_FALSE(Find(face + "RewardNotification")->ActiveSelf());

    // This overload takes the number first and shows it as an ordinal, so 2 becomes "2nd" inside a
    // size tag.
    handler->NotificationPanelOn(2, "newUniverOpeningDesc", "WellDone", "Medal Icons/Tier1");
    Seconds(0.5);
    const std::string ordinal = TextOf(face + "RewardNotification/NotificationText");
    // A result of 0 from rfind with start 0 means that the text begins with the tag.
    EXPECT_EQ(ordinal.rfind("<size=", 0), 0u);
    EXPECT_NE(ordinal.find(">2nd</size>  "), std::string::npos) << ordinal;
    handler->NotificationPanelOff();

    // Rate-us without a connection: the warning with its close button, nothing armed.
    Tap("MainMenuCanvas/MainMenuPanel/RateUsButton");
    EXPECT_TRUE(Find(face + "WarningNotification")->ActiveSelf());
    EXPECT_TRUE(Find(face + "CloseButton")->ActiveSelf());
    EXPECT_FALSE(static_cast<bool>(handler->rateUsAction));
    Tap(face + "CloseButton");

    // The request uses the other panel, StandartPopUpPanel, but shares the backdrop, so "No" must
    // switch that off too.
    handler->RequestPanelOn(5000, "RateUsRequest", "LikeThisGame");
    Seconds(0.5);
    EXPECT_NE(TextOf("NotificationCanvas/NotificationBlackPanel/StandartPopUpPanel/RequestNotification/RequestText")
                  .find("<color=#FF8400FF>5,000</color>"),
              std::string::npos);
    Tap("NotificationCanvas/NotificationBlackPanel/StandartPopUpPanel/NoButton");
    EXPECT_FALSE(backdrop->Enabled());
}

// A rate-us tap with a connection opens the store; coming back pays once.
TEST_F(MenuScene, RateUsPaysOnceOnTheReturnFromTheStore) {
    // Set before the button is tapped, since without a connection the tap brings up the warning
    // instead of the store.
    AppServices::FakeInternetReachability(NetworkReachability::ReachableViaLocalArea);
    std::vector<std::string> opened;
    // Records the last argument of the launch command instead of starting a program, and returns
    // true to report a successful launch.
    AppServices::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    OpenMenu(Named);
    Tap("MainMenuCanvas/MainMenuPanel/RateUsButton");
    ASSERT_EQ(opened.size(), 1u);
    // The tap alone pays nothing; the reward waits for the player's return.
    EXPECT_EQ(gc->totalCoins, 1000);
    // Losing and regaining the focus plays the trip to the store, with a frame between so that the
    // loss is processed before the return.
    input->InjectFocus(false);
    Frame();
    input->InjectFocus(true);
    Seconds(1.0);
    // The starting 1,000 coins plus the reward of 5,000.
    EXPECT_EQ(gc->totalCoins, 6000);
    EXPECT_TRUE(gc->isRateUsClicked);
    EXPECT_FALSE(Find("MainMenuCanvas/MainMenuPanel/RateUsButton")->ActiveSelf());
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/Coins/CoinsText"), "6,000") << "the counter has counted up";
    input->InjectFocus(false);
    Frame();
    input->InjectFocus(true);
    Seconds(0.5);
    EXPECT_EQ(gc->totalCoins, 6000) << "paid once";
}

// A saved game that cannot be read (here a folder where the file should be):
// the menu tells the player once, in the player's language, and the file is
// left as it was.
TEST_F(MenuScene, AnUnreadableSaveIsToldOnceInTheMenu) {
    const std::string progress = SaveFiles::ProgressPath(dir.string());
    // A folder at the save path cannot be read as a file. It must exist before OpenMenu, which
    // starts the game that tries to load it.
    std::filesystem::create_directories(progress);
    OpenMenu([](GameController& g) { Named(g); });
    GameObject* warning = Find("NotificationCanvas/NotificationBlackPanel/PopUpPanel/WarningNotification");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->ActiveInHierarchy());
    const std::string told = gc->LMan->getString("SaveFileUnreadableNotice");
    // Without this check a missing translation could match an empty label and pass.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(warning->GetComponentInChildren<Text>(true)->GetText(), told);

    handler->NotificationPanelOff();
    // Activates the menu a second time within the same game, which is when a repeated notice would
    // appear.
    ASSERT_TRUE(engine->Scenes().ActivateNow("Menu"));
    Seconds(1.0);
    ASSERT_NE(CanvasHandler::TryInstance(), nullptr);
    // Looked up again because the scene has been rebuilt and the earlier pointer belongs to the
    // old one.
    warning = Find("NotificationCanvas/NotificationBlackPanel/PopUpPanel/WarningNotification");
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->ActiveInHierarchy()) << "told once a game";
    // Still a folder, so nothing in the run has replaced it with a new save.
    EXPECT_TRUE(std::filesystem::is_directory(progress)) << "the unreadable file is left alone";
}

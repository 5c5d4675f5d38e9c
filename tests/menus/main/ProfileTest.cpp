// The profile screen and the name entry on the shipped menu.
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "menus/profile/CreateUserAccount.h"
#include "menus/profile/PlayerName.h"
#include "menus/profile/PlayerStatus.h"
#include "tests/menus/main/MenuSceneSupport.h"

#include <SDL_keycode.h>

using namespace nova;
using namespace nova::test;

TEST(PlayerName, TypedNamesAreCleaned) {
    struct Case {
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {"   ", "Player"},
        {"", "Player"},
        {"  Ace  ", "Ace"},
        {"<size=500>Big", "size=500Big"},
        {"A/B", "AB"},
        {"Bad\x01\x7f\tName\n", "BadName"},
        {"1234567890123456789012345678901234567890", "1234567890123456"},
        {"Şöför Çağrı", "Şöför Çağrı"},
        {"飞行员一号", "飞行员一号"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerName::Clean(c.typed, "Player"), c.name) << c.typed;
}

namespace {

class Profile : public MenuScene {
protected:
    CreateUserAccount* Entry() { return Get<CreateUserAccount>("NameEntryCanvas/CreateUserPanel"); }
    void Type(const std::string& text, KeyCode end) {
        input->InjectText(text);
        Frame();
        input->InjectKeyTap(end);
        Frame(3);
    }
    const char* tag_ = "TopBarCanvas/TopBar/OptionsAndPlayerInfo/PlayerInfo/DogTag/PlayerName";
};

}  // namespace

// First start: the name panel is open with the keyboard; Enter takes the
// cleaned name into the dog tag, the profile and the save; the next start
// asks no more.
TEST_F(Profile, FirstStartAsksForTheNameAndKeepsIt) {
    OpenMenu();
    ASSERT_TRUE(Entry()->IsOpen());
    ASSERT_TRUE(Entry()->userNameField->IsFocused());
    Type("<b>Nova/Ace</b>", SDLK_RETURN);
    EXPECT_FALSE(Entry()->IsOpen());
    EXPECT_EQ(gc->UserName.value_or(""), "bNovaAceb");
    EXPECT_EQ(TextOf(tag_), "bNovaAceb");
    EXPECT_EQ(TextOf("PlayerInfoCanvas/Panel/Pages/InfoPage/PlayerCard/PlayerName"), "bNovaAceb");
    EXPECT_EQ(TextOf("NotificationCanvas/NotificationBlackPanel/PopUpPanel/RewardNotification/NotificationText"),
              "1,000  Coins")
        << "the first name is welcomed with the starting coins";
    EXPECT_EQ(gc->totalCoins, 1000) << "shown, not paid twice";

    // A new start reads the saved name and keeps the panel closed.
    gc = nullptr;
    engine->Clear();
    OpenMenu();
    EXPECT_EQ(gc->UserName.value_or(""), "bNovaAceb");
    EXPECT_FALSE(Entry()->IsOpen());
}

// Cancelling the keyboard closes the panel with a valid name: "Player" at
// the first start, the name from before when opened from the profile.
TEST_F(Profile, CancellingTheKeyboardKeepsAValidName) {
    OpenMenu();
    Type("Someone", SDLK_ESCAPE);
    EXPECT_FALSE(Entry()->IsOpen()) << "the panel is not stranded";
    EXPECT_EQ(gc->UserName.value_or(""), "Player");
    Tap("NotificationCanvas/NotificationBlackPanel/PopUpPanel/CloseButton");  // the new pilot's gift

    Tap("TopBarCanvas/TopBar/OptionsAndPlayerInfo/PlayerInfo");
    Tap("PlayerInfoCanvas/Panel/Pages/InfoPage/PlayerCard/EditName");
    ASSERT_TRUE(Entry()->IsOpen());
    EXPECT_EQ(Entry()->userNameField->GetText(), "Player");
    Type("X", SDLK_ESCAPE);
    EXPECT_EQ(gc->UserName.value_or(""), "Player");
    Tap("PlayerInfoCanvas/Panel/Pages/InfoPage/PlayerCard/EditName");
    Type("Zed", SDLK_RETURN);
    EXPECT_EQ(gc->UserName.value_or(""), "PlayerZed") << "typing goes on after the name from before";
    EXPECT_EQ(TextOf(tag_), "PlayerZed");
}

// The statistics after a played race, the play time, the level bar and a
// medal newly reached (paid once, shown on its cell).
TEST_F(Profile, ShowsTheStatisticsAndPaysNewMedalsOnce) {
    OpenMenu([](GameController& g) {
        Named(g);
        g.totalGamesPlayed = 1;
        g.killWithBullet = 3;
        g.totalKill = 4;
        g.smashing = 1;
        g.totalPlayTime = 90000;
        g.totalWinnedStars = 8;
        g.shipsOwned = 2;  // the first "ShipsOwned" tier
    });
    const std::string info = "PlayerInfoCanvas/Panel/Pages/InfoPage/";
    EXPECT_EQ(TextOf(info + "Kills/BulletRow/Bullet/Value"), "3");
    EXPECT_EQ(TextOf(info + "Kills/TotalKillRow/TotalKillLabel/TotalKill"), "4");
    EXPECT_EQ(TextOf(info + "Stats/SmashingRow/Smashing/Value"), "1");
    EXPECT_EQ(TextOf(info + "Stats/TotalGamesPlayedRow/TotalGamesPlayed/Value"), "1");
    EXPECT_EQ(TextOf(info + "Stats/ShipsOwnedRow/ShipsOwned/Value"), "2 / 5");
    const Lang& lang = *gc->LMan;
    EXPECT_EQ(TextOf(info + "Stats/TotalPlayTimeRow/TotalPlayTime/Value"),
              "1" + lang.getString("Days") + "1" + lang.getString("Hours") + "0" + lang.getString("Minutes"));
    EXPECT_EQ(TextOf(info + "PlayerCard/LevelStatus/LevelStatusText"), lang.getString("Level") + "  3");
    EXPECT_NEAR(Get<Image>(info + "PlayerCard/LevelStatus/LevelStatusBar")->FillAmount(), 8.0f / gc->totalStars, 1e-5);
    // Tier 1 of "ShipsOwned" (2 ships) and of "LevelCompletion" (level 2): two medals, paid once.
    EXPECT_EQ(gc->totalDiamond, 4 + 2 * gc->Config().medalAsset.medalReward);
    auto* profile = Engine::Get().FindObjectOfType<PlayerStatus>();
    ASSERT_GE(profile->medalObjects.size(), 2u);
    EXPECT_TRUE(profile->medalObjects[1].eachMedals[0].completeTask->Enabled());
    EXPECT_FALSE(profile->medalObjects[1].eachMedals[1].completeTask->Enabled());
    EXPECT_EQ(profile->medalObjects[1].eachMedals[1].medalName->GetText().substr(0, 6), "<size=");
    const double paid = gc->totalDiamond;
    gc = nullptr;
    engine->Clear();
    OpenMenu();
    EXPECT_EQ(gc->totalDiamond, paid) << "no second payment after a reload";
}

TEST_F(Profile, PlayTimeIsWrittenInItsLargestUnits) {
    OpenMenu(Named);
    auto* profile = Engine::Get().FindObjectOfType<PlayerStatus>();
    const Lang& lang = *gc->LMan;
    const std::string m = lang.getString("Minutes"), h = lang.getString("Hours"), d = lang.getString("Days");
    struct Case {
        float seconds;
        std::string text;
    };
    for (const Case& c : {Case{59.5f, "1" + m}, Case{3599, "59" + m}, Case{3600, "1" + h + "0" + m},
                          Case{86400, "1" + d + "0" + h + "0" + m}, Case{90000, "1" + d + "1" + h + "0" + m}}) {
        gc->totalPlayTime = c.seconds;
        EXPECT_EQ(profile->CalculatePlayTime(), c.text) << c.seconds;
    }
}

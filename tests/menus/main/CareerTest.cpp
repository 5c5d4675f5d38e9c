// The career canvas through its buttons: the world pager (swipe, flick,
// snap, buttons, a single page), locked levels and worlds, the mission panel
// in three languages, the pre-race item, the back/next chain with one handler
// per button, a garage detour, damaged saved positions and the race start.
#include "engine/anim/Animator.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "menus/career/LevelButton.h"
#include "menus/career/MissionPanel.h"
#include "menus/pager/HorizontalScrollSnap.h"
#include "menus/pager/SecondScrollRect.h"
#include "engine/core/ContentPath.h"
#include "state/config/ConfigLoader.h"
#include "tests/menus/main/MenuSceneSupport.h"

#include <cmath>

using namespace nova;
using namespace nova::test;

namespace {

class Career : public MenuScene {
protected:
    void OpenCareer(const std::function<void(GameController&)>& prepare = {}) {
        OpenMenu([&](GameController& g) {
            Named(g);
            if (prepare) prepare(g);
        });
        Tap(kPlay, 1.0);
        pager = Engine::Get().FindObjectOfType<HorizontalScrollSnap>();
        ASSERT_NE(pager, nullptr);
    }
    LevelButton* Button(int flat) { return career->buttons.at(static_cast<std::size_t>(flat)).Get(); }
    int Listeners(const char* path) { return Get<nova::Button>(path)->onClick.ListenerCount(); }
    Vec2 PagerCentre() { return CentreOf(Find("CareerCanvas/LevelList/Pager")); }
    HorizontalScrollSnap* pager = nullptr;
};

void OpenWorld(GameController& g, int w) {
    g.worldData.at(static_cast<std::size_t>(w)).levelData.front().LevelButtonInteractable = true;
}

}  // namespace

TEST_F(Career, LevelListShowsProgressAndLockedWorldsTheirCondition) {
    OpenCareer([](GameController& g) {
        auto& levels = g.worldData[0].levelData;
        levels[0].CompletedMissions = std::vector<bool>{true, false, true};
        levels[1].LevelButtonInteractable = true;
    });
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/BackAndMenuDescription/Description"), "Career");
    ASSERT_EQ(career->buttons.size(), 24u);
    struct Row {
        int flat, stars, state;
        bool interactable;
    };
    for (const Row& r : {Row{0, 2, 2, true}, Row{1, 0, 1, true}, Row{2, 0, 0, false}}) {
        SCOPED_TRACE(r.flat);
        EXPECT_EQ(Button(r.flat)->ShownStars(), r.stars);
        EXPECT_EQ(Button(r.flat)->ShownSuccessState(), r.state);
        EXPECT_EQ(Button(r.flat)->button->IsInteractable(), r.interactable);
    }
    EXPECT_EQ(Button(0)->trackName->GetText(), "NebulaRing");
    EXPECT_NE(Button(0)->trackImage->GetSprite(), nullptr) << "the track's own picture";
    // World 2 needs half of world 1's 18 mission slots: 9.
    EXPECT_TRUE(career->lockedWorlds[1]->ActiveSelf());
    EXPECT_FALSE(career->lockedWorlds[0]->ActiveSelf());
    const std::string condition = TextOf("CareerCanvas/LevelList/Pager/Content/World2/LockedWorld/OpeningCondition/StarImage/StarText");
    EXPECT_NE(condition.find(">9</size>   "), std::string::npos) << condition;
    // A locked level refuses the tap: still on the list.
    Tap(&Button(2)->GetGameObject());
    EXPECT_EQ(career->currentCareerCanvasAnim, LevelManager::kLevelList);
}

TEST_F(Career, ThePagerSnapsFlicksAndTurnsWithItsButtons) {
    OpenCareer();
    ASSERT_EQ(pager->PageCount(), 4);
    const auto& positions = pager->Positions();
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(positions[i].x - positions[i - 1].x, -1500, 0.01) << "one page width apart";
    EXPECT_EQ(pager->CurrentPage(), 0);
    const Vec2 c = PagerCentre();

    // A fast swipe of a short distance turns one page.
    Drag(c, c - Vec2(120, 0), 6);
    Seconds(1.5);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(gc->currentWorldID, 1) << "the page in view is the current world";
    EXPECT_EQ(TextOf("CareerCanvas/LevelList/Header/WorldTitle"), gc->LMan->getString("World_CrimsonNebula"));

    // A slow drag of less than half a page settles back on the same page.
    Drag(c, c - Vec2(200, 0), 40);
    Seconds(1.5);
    EXPECT_EQ(pager->CurrentPage(), 1);
    // A slow drag past half a page settles on the next one.
    Drag(c, c - Vec2(700, 0), 40);
    Seconds(1.5);
    EXPECT_EQ(pager->CurrentPage(), 2);

    Tap("CareerCanvas/LevelList/PrevWorld", 1.5);
    EXPECT_EQ(pager->CurrentPage(), 1);
    Tap("CareerCanvas/LevelList/NextWorld", 1.0);
    Tap("CareerCanvas/LevelList/NextWorld", 1.0);
    Tap("CareerCanvas/LevelList/NextWorld", 1.5);
    EXPECT_EQ(pager->CurrentPage(), 3) << "no page past the last";
    const float x = Find("CareerCanvas/LevelList/Pager/Content")->GetTransform().LocalPosition().x;
    EXPECT_NEAR(x, positions[3].x, 0.5f);
}

// A sideways swipe over a level list turns the page and leaves the list; an
// up-and-down drag scrolls only the list.
TEST_F(Career, LevelListsScrollAndHandSidewaysSwipesToThePager) {
    OpenCareer();
    auto* list = career->VerticalScrollRects[0].Get();
    RectTransform* spacer = Get<RectTransform>("CareerCanvas/LevelList/Pager/Content/World1/LevelList/Spacer");
    const float y0 = spacer->AnchoredPosition().y;
    const Vec2 c = CentreOf(&list->GetGameObject());
    Drag(c, c + Vec2(0, 160), 30);
    Seconds(0.2);
    EXPECT_GT(spacer->AnchoredPosition().y, y0 + 50) << "the list scrolled";
    EXPECT_EQ(pager->CurrentPage(), 0);
    const float y1 = spacer->AnchoredPosition().y;
    Drag(c, c - Vec2(140, 10), 6);
    Seconds(1.5);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_NEAR(spacer->AnchoredPosition().y, y1, 30.0f) << "a sideways swipe leaves the list";
    EXPECT_FALSE(static_cast<SecondScrollRect*>(list)->ScrollsOther());
}

TEST_F(Career, ASinglePageGivesFinitePositions) {
    auto config = std::make_shared<ConfigAssets>(*ConfigLoader::LoadAll(ContentPath::Root()).assets);
    config->levelAsset.worlds.resize(1);
    GameController::UseConfigForTests(config);
    OpenCareer();
    GameController::UseConfigForTests(nullptr);
    ASSERT_EQ(pager->PageCount(), 1);
    const Vec2 c = PagerCentre();
    Drag(c, c - Vec2(300, 0), 5);
    Seconds(2.0);
    EXPECT_TRUE(std::isfinite(pager->Positions()[0].x));
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_FALSE(pager->IsGliding()) << "the glide settles";
}

// Level, next, back, back, back: one run-time handler per button at each
// step, and the canvas left at the end.
TEST_F(Career, TheBackAndNextChainKeepsOneHandlerPerButton) {
    OpenCareer();
    EXPECT_EQ(Listeners(kBack), 1);
    Tap(&Button(0)->GetGameObject(), 1.0);
    EXPECT_EQ(career->currentCareerCanvasAnim, LevelManager::kRaceEvent);
    EXPECT_EQ(TextOf("TopBarCanvas/TopBar/BackAndMenuDescription/Description"), "Race Event");
    EXPECT_EQ(Listeners(kBack), 1);
    EXPECT_EQ(Listeners(kNext), 1);
    Tap(kNext, 1.0);
    EXPECT_EQ(career->currentCareerCanvasAnim, LevelManager::kInitialItem);
    EXPECT_EQ(Listeners(kBack), 1);
    EXPECT_EQ(Listeners(kNext), 1);
    Tap(kBack, 1.0);
    EXPECT_EQ(career->currentCareerCanvasAnim, LevelManager::kRaceEvent);
    Tap(kBack, 1.0);
    EXPECT_EQ(career->currentCareerCanvasAnim, LevelManager::kLevelList);
    EXPECT_EQ(Listeners(kNext), 0);
    Tap(kBack, 1.0);
    EXPECT_EQ(Tracker(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(Listeners(kBack), 0);
}

// Race event -> garage -> back: a single next tap moves one step.
TEST_F(Career, AGarageDetourLeavesOneNextHandler) {
    OpenCareer();
    Tap(&Button(0)->GetGameObject(), 1.0);
    Tap("TopBarCanvas/TopBar/Garage", 1.0);
    Tap(kBack, 1.0);
    ASSERT_EQ(career->currentCareerCanvasAnim, LevelManager::kRaceEvent);
    EXPECT_EQ(Listeners(kNext), 1);
    EXPECT_EQ(Listeners(kBack), 1);
    Tap(kNext, 1.0);
    EXPECT_EQ(career->currentCareerCanvasAnim, LevelManager::kInitialItem) << "one step, not two";
}

// The mission panel's lines for a level, in each language.
TEST_F(Career, MissionPanelMatchesTheLevelInThreeLanguages) {
    for (const char* language : {"English", "Turkish", "ChineseSimplified"}) {
        SCOPED_TRACE(language);
        AppServices::FakeSystemLanguage(language);
        gc = nullptr;
        engine->Clear();
        OpenCareer([](GameController& g) {
            OpenWorld(g, 1);
            g.worldData[1].levelData[1].LevelButtonInteractable = true;
            g.currentWorldID = 1;
        });
        // World 2, level 2: Knockout with "Rank", "BulletKilling", "BulletKilling".
        Tap(&Button(7)->GetGameObject(), 1.0);
        ASSERT_EQ(career->currentCareerCanvasAnim, LevelManager::kRaceEvent);
        MissionPanel* panel = career->raceEventMissionPanel.Get();
        const Levels& level = gc->Config().levelAsset.worlds[1].levels[1];
        const Lang& lang = *gc->LMan;
        EXPECT_FALSE(panel->missionText[1]->Enabled()) << "the repeated mission's first line is hidden";
        EXPECT_EQ(panel->missionText[0]->GetText(), lang.getString("Rank"));
        EXPECT_EQ(panel->missionText[2]->GetText(), lang.getString("BulletKilling") + " : <color=#FF8400FF>" +
                                                         std::to_string(level.missions[2].requirement) + "</color>");
        EXPECT_EQ(panel->LapText->GetText(), "") << "a knockout race has no lap line";
        EXPECT_EQ(panel->PlayerText->GetText(), lang.getString("PlayerNumber") + " : <color=#FF8400FF>" +
                                                    std::to_string(level.levelPlayerNumber) + "</color>");
        const auto pos = [](GameObject* o) { return o->GetComponent<RectTransform>()->AnchoredPosition(); };
        EXPECT_EQ(pos(panel->MissionProperties[1].Get()), panel->missionPositions[2]);
        EXPECT_EQ(pos(panel->MissionProperties[2].Get()), panel->missionPositions[3]);
        EXPECT_EQ(pos(&panel->missionText[2]->GetGameObject()), panel->textAnchorWithIcon);
        EXPECT_EQ(panel->raceType->GetText(), lang.getString("Knockout"));
    }
}

TEST_F(Career, ThePreRaceItemIsBoughtRefusedOrGrantedByVideo) {
    struct Case {
        double diamonds;
        bool video;
        int item;
        double left;
    };
    for (const Case c : {Case{4, false, 0, 2}, Case{2, false, 0, 0}, Case{1, false, -2, 1}, Case{0, true, 3, 0}}) {
        SCOPED_TRACE(c.diamonds);
        gc = nullptr;
        engine->Clear();
        OpenCareer([&](GameController& g) {
            g.totalDiamond = c.diamonds;
            g.initialItem = -2;  // the saved choice of the case before
        });
        Tap(&Button(0)->GetGameObject(), 1.0);
        Tap(kNext, 1.5);
        ASSERT_EQ(career->currentCareerCanvasAnim, LevelManager::kInitialItem);
        const std::string item = c.video ? "CareerCanvas/InitialItem/Items/PlasmaBeam" : "CareerCanvas/InitialItem/Items/Bullet";
        if (c.video) {
            Tap(item + "/ItemMoneyPanel/VideoButton", 0.2);
            ASSERT_TRUE(RunUntil([&] { return gc->initialItem >= 0; }, 5.0));
            Seconds(1.0);
        } else {
            Tap(item, 1.0);
        }
        EXPECT_EQ(gc->initialItem, c.item);
        EXPECT_EQ(gc->totalDiamond, c.left);
        EXPECT_EQ(Find("CareerCanvas/InitialItem/ItemBlocker")->ActiveSelf(), c.item >= 0);
        if (c.item >= 0) EXPECT_EQ(Get<Image>(item)->GetColor(), Color(0, 1, 0, 1));
    }
}

// Saved positions outside the career (a damaged file) open the career on
// its last world without a crash.
TEST_F(Career, DamagedSavedPositionsAreClamped) {
    OpenCareer([](GameController& g) {
        g.currentWorldID = 99;
        g.currentLevelID = 99;
    });
    EXPECT_EQ(gc->currentWorldID, 3);
    EXPECT_EQ(gc->currentLevelID, 5);
    EXPECT_EQ(pager->CurrentPage(), 3);
}

// Start race: the go-to-race panel with its tooltip, the main canvas off, and
// the level's race scene loading with the tracker left on the career.
TEST_F(Career, StartRaceLoadsTheLevelsRaceScene) {
    OpenCareer();
    Tap(&Button(0)->GetGameObject(), 1.0);
    Tap(kNext, 1.0);
    Tap(kNext, 0.2);
    EXPECT_EQ(career->currentCareerCanvasAnim, LevelManager::kGoToRace);
    EXPECT_FALSE(Get<Canvas>("MainMenuCanvas")->Enabled());
    EXPECT_TRUE(Find("CareerCanvas/GoToRace/GoToRaceMissionPanel/Loading/LoadingCircle")->ActiveSelf());
    EXPECT_GE(career->toolTipNumber, 1);
    EXPECT_LE(career->toolTipNumber, 38);
    EXPECT_EQ(TextOf("CareerCanvas/GoToRace/ToolTipTopPanel/ToolTipText"),
              gc->LMan->getString("ToolTip" + std::to_string(career->toolTipNumber)));
    Seconds(0.6);
    ASSERT_TRUE(career->SceneLoad() != nullptr);
    EXPECT_EQ(Tracker().back(), "Career");
    EXPECT_EQ(gc->currentWorldID, 0);
    EXPECT_EQ(gc->currentLevelID, 0);
}

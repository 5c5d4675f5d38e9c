// The knockout race's countdown with the game's HUD: the last-place warning
// and its pulse, the time text turning red for the last ten seconds, and the
// elimination of the ship in last place at zero.
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/modes/KnockoutEndingGame.h"
#include "tests/race/RaceTestWorld.h"
#include "tests/race/RecordingSounds.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

// InstallHud is handed to the test world as a hook that adds rendering, UI, animation and an audio
// system without output, which the two canvases made in SetUp rely on. The fixture then adds a
// player, two enemies and the director, attaches the knockout mode, starts the race and fixes the
// order through lap counts. Tests change a lap count, let UntilLeft or UntilEliminated run the
// game in 0.02 s steps, and read the mode's fields. The pulse test at the end needs no world,
// since it calls the mode's formulas directly.
void InstallHud(Engine& engine) {
    RenderSystem::Install(engine, false);
    UiSystem::Install(engine);
    AnimatorSystem::Install(engine);
    engine.AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
}

class KnockoutRules : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingSounds::Install(*world.engine);
        // The tests count exactly three ships, so the level's own enemies are removed before the
        // director and the mode are created.
        world.Level().levelEnemies.clear();
        for (auto& s : world.config->garageAsset.spaceShips) s.shipPrefab = "Test/None";
        world.Road();
        world.engine->Instantiate(*Template::Load("HUDCanvas"));
        world.engine->Instantiate(*Template::Load("PauseCanvas"));
        player = world.TestPlayerShip();
        // The order of the names matters: the tests reach "Ahead" as ships[0] and "Behind" as
        // ships[1].
        for (const char* name : {"Ahead", "Behind"}) {
            GameObject* ship = world.engine->CreateObject(name);
            ship->SetTag("Enemy");
            ship->AddComponent<CheckPointScript>();
            ships.push_back(ship);
        }
        helper = world.Director();
        GameObject* ending = world.engine->CreateObject("EndingGame");
        ending->SetTag("EndingGame");
        mode = ending->AddComponent<KnockoutEndingGame>();
        mode->trainingSeconds = 0.5f;
        world.Step(2);
        helper->raceState.FlyOverEnded();
        helper->raceState.CountedDown();
        // Laps set the order: "Ahead" leads, the player is second, "Behind" last.
        Tracker(ships[0])->currentLap = 3;
        Tracker(player)->currentLap = 2;
        Tracker(ships[1])->currentLap = 1;
    }
    static CheckPointScript* Tracker(GameObject* ship) { return ship->GetComponent<CheckPointScript>(); }
    // Runs until the countdown shows `secondsLeft` or less.
    void UntilLeft(float secondsLeft) {
        // The timer alone is not enough, because a value read before the countdowns begin could
        // end the loop at once. The limit of 5000 steps, 100 s of game time, keeps a countdown
        // that never starts from hanging the test.
        for (int i = 0; i < 5000 && !(mode->isEleminationStart && mode->knockoutTimer <= secondsLeft); ++i)
            world.Step(1, 0.02);
    }
    // Runs until `n` ships have left the race.
    void UntilEliminated(std::size_t n) {
        // Reaching the limit raises no failure here, so the caller has to check the number of
        // eliminations itself.
        for (int i = 0; i < 5000 && mode->eliminations.size() < n; ++i) world.Step(1, 0.02);
    }
    // A missing image gives -1, which cannot be mistaken for the alpha of 0 that a hidden overlay
    // has.
    float Overlay() const { return mode->blinkImage ? mode->blinkImage->GetColor().a : -1.0f; }

    RaceTestWorld world{RaceTestWorld::Content::Game, &InstallHud};
    GameObject* player = nullptr;
    std::vector<GameObject*> ships;
    HelperScript* helper = nullptr;
    KnockoutEndingGame* mode = nullptr;
};

TEST_F(KnockoutRules, TheWarningPulsesOnlyWhileThePlayerIsLastInTheFinalSeconds) {
    ASSERT_EQ(mode->shipSorting.size(), 3u) << "one entry per ship from the start";
    ASSERT_TRUE(mode->blinkImage);
    // The player drops to last place early: no warning before the final 8 seconds.
    Tracker(player)->currentLap = 0;
    UntilLeft(9);
    EXPECT_FALSE(mode->isBlink);
    EXPECT_EQ(Overlay(), 0.0f);
    UntilLeft(7);
    EXPECT_TRUE(mode->isBlink) << "last with 7 s left";
    world.Step(5);
    // The pulse runs between alpha 0.2 and 0.75, so a bound of 0.15 holds at whatever phase five
    // steps have reached.
    EXPECT_GT(Overlay(), 0.15f);

    // Overtaking one ship stops it at once.
    Tracker(player)->currentLap = 2;
    // Ranking by hand brings the new lap count into the order now, so the two steps below need not
    // wait for another pass.
    mode->raceManager->RankingPass();
    world.Step(2);
    EXPECT_FALSE(mode->isBlink);
    EXPECT_EQ(Overlay(), 0.0f);
}

TEST_F(KnockoutRules, TheTextTurnsRedForTheLastTenSecondsAndTheLastShipGoesAtZero) {
    UntilLeft(11);
    ASSERT_TRUE(mode->elapsedTimeText);
    // The colour is taken from the mode, not written as a literal, so the test follows whatever
    // the canvas uses.
    const Color authored = mode->defaultElapsedTimeTextColor;
    EXPECT_EQ(mode->elapsedTimeText->GetColor(), authored) << "the authored colour once the countdowns run";
    UntilLeft(9.9f);
    EXPECT_EQ(mode->elapsedTimeText->GetColor(), KnockoutEndingGame::kWarningRed);
    UntilEliminated(1);
    EXPECT_FALSE(ships[1]->ActiveSelf()) << "the ship in last place leaves the race";
    EXPECT_TRUE(ships[0]->ActiveSelf());
    EXPECT_EQ(mode->eleminationCounter, 2);
    EXPECT_EQ(mode->elapsedTimeText->GetColor(), authored) << "back to its colour for the next countdown";
    ASSERT_EQ(mode->eliminations.size(), 1u);
    EXPECT_EQ(mode->eliminations[0].name, "Behind");
    // Ranks count from 0: the last of three ships has rank 2, which is also its index in
    // shipSorting below.
    EXPECT_EQ(mode->eliminations[0].rank, 2);
    // The tolerance of 0.05 s leaves room for about two steps of 0.02 s.
    EXPECT_NEAR(mode->eliminations[0].time, 20.0f, 0.05f);
    EXPECT_EQ(mode->shipSorting[2].shipName, "Behind") << "its result is the entry at its rank";
    EXPECT_EQ(mode->raceManager->shipList.size(), 2u);
    EXPECT_EQ(mode->totalRacerText->GetText(), "/2");
}

TEST(KnockoutPulse, QuickensFromOneSecondToFourTenthsAsTheCountdownRunsOut) {
    KnockoutEndingGame mode;
    // The lengths fit left / 8 held between 0.4 and 1: 6 s gives 0.75, 2 s would give 0.25 and is
    // raised to 0.4, and 12 s would give 1.5 and is cut to 1.
    const std::pair<float, float> cases[] = {{8, 1}, {6, 0.75f}, {2, 0.4f}, {0, 0.4f}, {12, 1}};
    for (auto [left, half] : cases) EXPECT_FLOAT_EQ(mode.HalfPulseSeconds(left), half) << left;
    // Each half-pulse runs between the faint and the strong red, one way then the other.
    EXPECT_NEAR(KnockoutEndingGame::BlinkColor(true, 0).a, 0.2f, 1e-6);
    EXPECT_NEAR(KnockoutEndingGame::BlinkColor(true, 1).a, 0.75f, 1e-6);
    // Halfway through, either direction passes the middle of the range: (0.2 + 0.75) / 2 = 0.475.
    EXPECT_NEAR(KnockoutEndingGame::BlinkColor(false, 0.5f).a, 0.475f, 1e-6);
    EXPECT_NEAR(KnockoutEndingGame::BlinkColor(false, 1).a, 0.2f, 1e-6);
    EXPECT_NEAR(KnockoutEndingGame::BlinkColor(false, 1).r, 0.73f, 1e-6);
}

}  // namespace

// The speed balance: each ship's own curves, the pass after each ranking, and
// the tuning panel's lines.
#include "enemy/balance/EnemySpeedBalanceController.h"
#include "enemy/balance/EnemySpeedBalanceScript.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Text.h"
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

float EnginePowerFor(const SpaceShipController& c, float extra) {
    const float d = c.g_OriginalDrag;
    return (c.desiredVelocity + extra) * c.rb->mass * d / (1.0f - d * 0.02f);
}

}  // namespace

// The director's values reach the flight model: a ship faster than the player
// is held back more when ahead (up to 0.15 m/s), a slower one not at all.
TEST(EnemySpeedBalance, EachShipDrawsItsOwnCurvesFromItsType) {
    EnemyTestWorld w({{"EnemyShips/Phantom", EnemyDifficulty::Hard}, {"EnemyShips/Comet", EnemyDifficulty::Easy}});
    w.Step();
    // Ships are spawned from the last entry of the field to the first.
    EnemyAIControl& phantomAi = w.Enemy(1);
    SpaceShipController& phantom = *phantomAi.g_SpaceShipController;
    SpaceShipController& comet = *w.Enemy(0).g_SpaceShipController;
    EXPECT_FLOAT_EQ(phantom.desiredVelocity, 37.0f);
    EXPECT_FLOAT_EQ(phantom.extraFrontMaxSpeedFactor, -0.15f);
    EXPECT_FLOAT_EQ(comet.extraFrontMaxSpeedFactor, 0.0f);
    EXPECT_GE(phantom.frontMaxSpeed, -0.75f);
    EXPECT_LE(phantom.frontMaxSpeed, -0.70f);
    EXPECT_GE(comet.frontMaxSpeed, -0.6f);
    EXPECT_LE(comet.frontMaxSpeed, -0.55f);
    EXPECT_EQ(phantomAi.enemyShipID, 4);
    EXPECT_FLOAT_EQ(phantomAi.handling, 1.16f);
    EXPECT_FLOAT_EQ(phantomAi.weaponTime, 6.5f * 0.625f);
    EXPECT_FALSE(phantom.frontMinDistance == comet.frontMinDistance && phantom.backMaxSpeed == comet.backMaxSpeed)
        << "two ships should not draw the same curves";
}

// Ships ahead of the player slow down (and far ahead get more drag), ships
// level with or behind it speed up, near ones run at their own top speed.
TEST(EnemySpeedBalance, ShipsAheadAndBehind) {
    struct Case {
        const char* name;
        float metres;        // from the player, along +z
        bool ahead;          // ranked before the player
        bool equalRank;      // given the player's rank
    } cases[] = {{"just ahead", 3, true, false},     {"10 m ahead", 10, true, false},
                 {"100 m ahead", 100, true, false},  {"150 m ahead", 150, true, false},
                 {"just behind", -2, false, false},  {"100 m behind", -100, false, false},
                 {"level in rank", 100, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyTestWorld w({{"EnemyShips/Comet", EnemyDifficulty::Easy}});
        GameObject& player = w.Player();
        EnemyAIControl& ai = w.Enemy();
        EnemyTestWorld::Hold(player, Vec3(0, 1, 500));
        EnemyTestWorld::Hold(ai.GetGameObject(), Vec3(0, 1, 500 + c.metres));
        w.Step();
        SpaceShipController& flight = *ai.g_SpaceShipController;
        SpaceShipController& own = *player.GetComponent<SpaceShipController>();
        const float playerPower = own.MaxEnginePower;
        RaceManager& manager = w.Manager();
        CheckPointScript& p = *manager.playerCheckPointScript;
        p.rank = 1;
        ai.checkPointScript->rank = c.equalRank ? 1 : (c.ahead ? 0 : 2);
        EnemySpeedBalanceController::Run(manager);
        const float s = c.metres * c.metres;
        float extra = 0;
        float brakes = 1;
        if (c.ahead) {
            extra = s < flight.frontMinDistance ? 0.0f
                                                : Mathf::Clamp(flight.frontSlope_m * s + flight.frontConstantParam_b,
                                                               flight.frontMaxSpeed, 0.0f);
            brakes = s <= 10000 ? 1.0f : Mathf::Clamp(s * 5 / 100000 + 0.4183f, 1.0f, 1.5f);
        } else {
            extra = s < flight.backMinDistance ? 0.0f
                                               : Mathf::Clamp(flight.backSlope_m * s + flight.backConstantParam_b, 0.0f,
                                                              flight.backMaxSpeed);
        }
        EXPECT_NEAR(flight.MaxEnginePower, EnginePowerFor(flight, extra), 1e-3f);
        EXPECT_FLOAT_EQ(flight.airBrakesEffect, brakes);
        EXPECT_FLOAT_EQ(own.MaxEnginePower, playerPower) << "the player is never balanced";
        // The figures the curves are drawn for.
        if (c.metres == 3 || c.metres == -2) {
            EXPECT_EQ(extra, 0.0f);
        }
        if (c.metres == 100 && c.ahead) {
            EXPECT_LE(extra, -0.55f);
            EXPECT_GE(extra, -0.75f);
            EXPECT_FLOAT_EQ(brakes, 1.0f);
        }
        if (c.metres == 150) {
            EXPECT_FLOAT_EQ(brakes, 1.5f);
        }
        if (c.metres == -100 || c.equalRank) {
            EXPECT_FLOAT_EQ(extra, flight.backMaxSpeed);
        }
    }
}

// The ranking pass runs the balance: a ship far ahead gets its air brakes on
// at the next pass without anyone calling the balance.
TEST(EnemySpeedBalance, RunsAfterEveryRankingPass) {
    EnemyTestWorld w({{"EnemyShips/Comet", EnemyDifficulty::Easy}});
    GameObject& player = w.Player();
    EnemyAIControl& ai = w.Enemy();
    EnemyTestWorld::Hold(player, Vec3(0, 1, 0));
    EnemyTestWorld::Hold(ai.GetGameObject(), Vec3(0, 1, 160));
    w.Step();
    RaceManager& manager = w.Manager();
    ASSERT_TRUE(EnemySpeedBalanceController::Installed());
    const int passes = manager.RankingPassCount();
    w.Step(20);  // 0.4 s: at least one pass
    ASSERT_GT(manager.RankingPassCount(), passes);
    // Without checkpoints both ships tie; the list order decides who counts as ahead.
    const bool ahead = ai.checkPointScript->rank < manager.playerCheckPointScript->rank;
    EXPECT_FLOAT_EQ(ai.g_SpaceShipController->airBrakesEffect, ahead ? 1.5f : 1.0f);
    EXPECT_NE(ai.g_SpaceShipController->MaxEnginePower, EnginePowerFor(*ai.g_SpaceShipController, 0.0f));
}

TEST(SpeedBalanceLine, WorkedExampleAndDegenerateEnds) {
    const SpeedBalanceLine line = SpeedBalanceLine::Through(-0.575f, 400, 25);
    EXPECT_FLOAT_EQ(line.slope, -0.0015f);
    EXPECT_FLOAT_EQ(line.intercept, 0.025f);
    const SpeedBalanceLine flat = SpeedBalanceLine::Through(1, 35, 35);
    EXPECT_EQ(flat.slope, 0.0f);
    EXPECT_EQ(flat.intercept, 0.0f);
    EXPECT_FLOAT_EQ(SpeedBalanceLine::Round4(0.00125f), 0.0012f) << "halves to even";
}

// The developer panel: its pause, and its lines following the sliders.
TEST(EnemySpeedBalanceScript, PausesAndMirrorsWhileEqual) {
    EnemyTestWorld w({});
    EnemySpeedBalanceScript::ResetParameters();
    GameObject* panel = w.race.engine->CreateObject("SpeedBalancePanel");
    auto* script = panel->AddComponent<EnemySpeedBalanceScript>();
    w.Step();
    ASSERT_TRUE(script->pauseButtonText);
    EXPECT_EQ(script->pauseButtonText->GetText(), "Speed Balance");
    EXPECT_FALSE(script->settingObjs->ActiveSelf());

    script->GamePauseState();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(w.director->raceState.Paused());
    EXPECT_EQ(script->pauseButtonText->GetText(), "RESUME");
    EXPECT_TRUE(script->settingObjs->ActiveSelf());
    EXPECT_TRUE(script->blackPanel->ActiveSelf());

    script->SetFrontSpeed(-0.5749f);
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::frontMaxSpeed, -0.57f) << "hundredths";
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::backMaxSpeed, 0.57f) << "mirrored while equal";
    script->ChangeFrontMinDistanceFromButtons(-2);
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::frontMinDistance, 25.0f);
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::backMinDistance, 25.0f);
    const SpeedBalanceLine front = SpeedBalanceLine::Through(-0.57f, 400, 25);
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::frontLine.slope, front.slope);
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::frontLine.intercept, front.intercept);

    script->SetEqual(false);
    script->ChangeBackSpeedFromButtons(5);
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::backMaxSpeed, 0.62f);
    EXPECT_FLOAT_EQ(EnemySpeedBalanceScript::frontMaxSpeed, -0.57f) << "no mirror once unequal";

    script->GamePauseState();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(w.director->raceState.Paused());
    EXPECT_EQ(script->pauseButtonText->GetText(), "Speed Balance");
    EXPECT_FALSE(script->settingObjs->ActiveSelf());
    EnemySpeedBalanceScript::ResetParameters();
}

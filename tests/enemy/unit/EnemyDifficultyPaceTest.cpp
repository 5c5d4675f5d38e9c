// The field spreads by difficulty: the same model races slower when easier,
// and setting the difficulty again does not slow it further.
#include "enemy/control/EnemyAIControl.h"
#include "flight/model/SpaceShipController.h"
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

TEST(EnemyDifficulty, EasierShipsRaceBelowTheirModelsTopSpeed) {
    EnemyTestWorld w({{"EnemyShips/Viper", EnemyDifficulty::Easy},
                      {"EnemyShips/Viper", EnemyDifficulty::Normal},
                      {"EnemyShips/Viper", EnemyDifficulty::Hard}});
    w.Step(2);
    const float model = 32.0f;  // the Viper's top speed in the garage
    EnemyAIControl* ship[3] = {};
    for (int i = 0; i < 3; ++i) ship[static_cast<int>(w.Enemy(i).enemyDifficultType)] = &w.Enemy(i);
    ASSERT_TRUE(ship[0] && ship[1] && ship[2]);
    const float easy = ship[0]->g_SpaceShipController->desiredVelocity;
    const float normal = ship[1]->g_SpaceShipController->desiredVelocity;
    const float hard = ship[2]->g_SpaceShipController->desiredVelocity;
    EXPECT_FLOAT_EQ(hard, model);
    EXPECT_LT(normal, hard);
    EXPECT_LT(easy, normal);
    EXPECT_GT(easy, 0.85f * model);
    // The engine is re-aimed at the new top speed, and again is the same.
    const float power = ship[0]->g_SpaceShipController->MaxEnginePower;
    ship[0]->SetDifficultyProperties(EnemyDifficulty::Easy);
    EXPECT_FLOAT_EQ(ship[0]->g_SpaceShipController->desiredVelocity, easy);
    EXPECT_FLOAT_EQ(ship[0]->g_SpaceShipController->MaxEnginePower, power);
    ship[0]->SetDifficultyProperties(EnemyDifficulty::Hard);
    EXPECT_FLOAT_EQ(ship[0]->g_SpaceShipController->desiredVelocity, model);
    EXPECT_GT(ship[0]->g_SpaceShipController->MaxEnginePower, power);
}

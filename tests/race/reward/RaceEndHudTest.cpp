// The race HUD and end panels are bound when the race mode is attached at
// scene load: a HUD that lacks a part says so there, naming each path.
#include "engine/core/Log.h"
#include "tests/race/reward/RaceEndFixture.h"

namespace nova::test {
namespace {

TEST_F(RaceEndFixture, AMissingHudPathIsReportedAtLoadNamingIt) {
    LogCapture log;
    NewRaceEnd();
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "the game's HUD has every part";

    world.engine->Destroy(endingGame);
    endingGame = nullptr;
    for (const char* part : {"ResultPanel/Results_3", "HUDPanel/Speed", "BottomPanel/NextButton"}) {
        Transform* t = hud->GetTransform().Find(part);
        ASSERT_TRUE(t) << part;
        world.engine->Destroy(&t->GetGameObject());
    }
    world.Step();
    log.clear();
    endingGame = world.engine->CreateObject("EndingGame");
    endingGame->SetTag("EndingGame");
    mode = endingGame->AddComponent<EndScreensOnly>();
    for (const char* path :
         {"HUDCanvas/ResultPanel/Results_3", "HUDCanvas/HUDPanel/Speed", "HUDCanvas/BottomPanel/NextButton"})
        EXPECT_TRUE(log.contains(path, LogLevel::Error)) << path;
    EXPECT_EQ(log.count(LogLevel::Error), 3) << "nothing else is missing";
}

}  // namespace
}  // namespace nova::test

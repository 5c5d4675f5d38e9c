// The results table of a classic race: its rank column follows the finishing
// order, whatever rank the ships held at the last ranking pass, also for ships
// crossing the line in the same physics step.
#include "engine/core/Engine.h"
#include "race/director/HelperScript.h"
#include "race/modes/ClassicEndingGame.h"
#include "tests/race/reward/RaceEndFixture.h"

#include <string>
#include <vector>

namespace nova::test {
namespace {

// The values of one result column, in order, without the header or colours.
std::vector<std::string> ColumnValues(Text* column) {
    std::string text = column ? column->GetText() : std::string();
    const std::string header = "</size>\n\n\n";
    const std::size_t start = text.rfind(header);  // this race's header (earlier flows wrote theirs)
    if (start == std::string::npos) return {};
    text = text.substr(start + header.size());
    for (const std::string tag : {"<color=#FF8400FF>", "</color>"})
        for (std::size_t at; (at = text.find(tag)) != std::string::npos;) text.erase(at, tag.size());
    std::vector<std::string> values;
    for (std::size_t at = 0, end; (end = text.find("\n\n", at)) != std::string::npos; at = end + 2)
        values.push_back(text.substr(at, end - at));
    return values;
}

class ClassicResults : public RaceEndFixture {
protected:
    CheckPointScript* ComputerShip(const std::string& name) {
        GameObject* s = world.engine->CreateObject(name);
        world.engine->CreateObject("Viper", &world.engine->CreateObject("RollRotater", &s->GetTransform())->GetTransform());
        s->AddComponent<Rigidbody>();
        auto* tracker = s->AddComponent<CheckPointScript>();
        ship->GetComponentExact<RaceManager>()->shipList.push_back(tracker);  // the field as the race began
        return tracker;
    }
};

TEST_F(ClassicResults, TheRankColumnIsTheFinishingOrderWithTiesInOneStep) {
    world.engine->Destroy(endingGame);
    world.Step();
    auto* classic = world.engine->CreateObject("EndingGame")->AddComponent<ClassicEndingGame>();
    RaceEndFlow* end = classic->endFlow.Get();
    ASSERT_TRUE(end);
    world.Step();
    const int laps = classic->levelLapNumber = 2;
    CheckPointScript* player = ship->GetComponent<CheckPointScript>();
    struct Finisher {
        CheckPointScript* tracker;
        int staleRank;  // what the last ranking pass said when it crossed
        bool sameStepAsBefore;
    };
    const Finisher finishers[] = {{ComputerShip("Alpha"), 0, false}, {ComputerShip("Bravo"), 3, true},
                                  {player, 1, false},                {ComputerShip("Charlie"), 2, true}};
    CheckPointScript* stillRacing[] = {ComputerShip("Delta"), ComputerShip("Echo")};
    for (const Finisher& f : finishers) {
        if (!f.sameStepAsBefore) world.Step();
        classic->checkRaceStateOneMoreTime = true;  // a forced pass ran a moment ago: ranks are not fresh
        f.tracker->rank = f.staleRank;
        f.tracker->currentLap = laps + 1;
        classic->CheckRaceState(*f.tracker);
    }
    for (CheckPointScript* s : stillRacing) s->currentLap = laps;
    ASSERT_TRUE(RunUntil([&] { return end->HasBegun(); }, 600)) << "the player's finish opens the results";

    EXPECT_EQ(ColumnValues(end->resultText_1.Get()), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    const std::vector<std::string> names = ColumnValues(end->resultText_2.Get());
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"Alpha", "Bravo", ship->Name(), "Charlie"}));
    EXPECT_EQ(helper->playerRank, 2) << "the player's rank is its place in the finishing order";
    for (std::size_t i = 0; i < classic->shipSorting.size(); ++i)
        EXPECT_EQ(classic->shipSorting[i].shipRank, static_cast<int>(i));
    EXPECT_LT(classic->shipSorting[0].shipTime, classic->shipSorting[1].shipTime) << "a tie is kept apart";
}

}  // namespace
}  // namespace nova::test

// The checkpoint tracker's rules on a ring of five checkpoints, as tables of
// trigger events and heading tests.
#include "engine/core/Time.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/modes/AbstractRaceType.h"
#include "tests/race/RaceTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nova;
using namespace nova::test;

namespace {

constexpr int kCount = 5;
constexpr float kRadius = 60;

// The five checkpoints stand 72 degrees apart, with checkpoint 0 at angle 0. PointOf puts it at
// (0, 1, 60), and CourseAt, the tangent of the ring there, gives (1, 0, 0), so rising indices run
// from +z towards +x.
float AngleOf(int k) { return 2.0f * Mathf::Pi * static_cast<float>(k) / kCount; }
Vec3 PointOf(int k) { return Vec3(kRadius * std::sin(AngleOf(k)), 1, kRadius * std::cos(AngleOf(k))); }
// The direction of travel at checkpoint k.
Vec3 CourseAt(int k) { return Vec3(std::cos(AngleOf(k)), 0, -std::sin(AngleOf(k))); }

// Stands in for the race mode. It copies currentLap at the moment of the call, so a test can tell
// whether the tracker raised the lap before or after reporting it.
class LapCounter : public AbstractRaceType {
public:
    int calls = 0;
    int lapSeen = 0;
    void CheckRaceState(CheckPointScript& c) override {
        ++calls;
        lapSeen = c.currentLap;
    }
};

// One event: enter or leave checkpoint s, or the periodic heading test, with
// the ship's nose along the course (forward) or against it at checkpoint s.
struct Event {
    char kind;  // 'E' enter, 'X' exit, 'H' heading test
    int s;
    bool back = false;
};
Event E(int s, bool back = false) { return {'E', s, back}; }
Event X(int s, bool back = false) { return {'X', s, back}; }
Event H(int s, bool back = false) { return {'H', s, back}; }

// ForwardTo(1) yields enter 0, exit 0, enter 1, exit 1, all facing the course. The last checkpoint
// is left again, so a following event starts outside every volume.
std::vector<Event> ForwardTo(int last) {  // from behind the start line over 0..last
    std::vector<Event> v;
    for (int s = 0; s <= last; ++s) {
        v.push_back(E(s));
        v.push_back(X(s));
    }
    return v;
}
// Takes the first list by value and returns it extended, so calls can be nested to build longer
// drives.
std::vector<Event> Then(std::vector<Event> a, std::initializer_list<Event> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In each row next is last + 1, wrapping from 4 to 0; a last of -1 means no checkpoint is held as
// passed and goes with next 0.
struct Expect {
    int last, next, lap;
    bool wrongWay, isFirstCheck;
    int firstCheckIndex;
    int lapsReported;
};

struct Case {
    const char* name;
    std::vector<Event> events;
    Expect expect;
};

class CheckPointRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* points = world.engine->CreateObject("CheckPoints");
        points->SetTag("CheckPoints");
        for (int k = 0; k < kCount; ++k) {
            GameObject* cp = world.engine->CreateObject("CheckPoint_" + std::to_string(k), &points->GetTransform());
            cp->GetTransform().SetPositionAndRotation(PointOf(k), Rotation::LookRotation(CourseAt(k)));
            // The box's z axis lies along the course because of the rotation set above, so the
            // volume is 16 wide across the track and only 2 deep in the direction of travel.
            auto* box = cp->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = Vec3(16, 6, 2);
        }
        // The race mode must exist before NewShip steps the world, since the tracker looks it up
        // when it starts.
        mode = world.engine->CreateObject("EndingGame")->AddComponent<LapCounter>();
        RaceManager::CollectCheckPoints();
    }
    CheckPointScript* NewShip() {
        GameObject* ship = world.engine->CreateObject("Ship");
        auto* tracker = ship->AddComponent<CheckPointScript>();
        tracker->headingDelay = 1e6f;  // heading tests only when a case asks
        world.Step();                  // the tracker's start finds the race mode
        return tracker;
    }
    // The pose is set before the call because the tracker judges direction from where the ship
    // points. The world is not stepped between events, so only these direct calls move the
    // tracker's state.
    void Apply(CheckPointScript& t, const Event& e) {
        const Vec3 dir = e.back ? -CourseAt(e.s) : CourseAt(e.s);
        t.GetTransform().SetPositionAndRotation(PointOf(e.s), Rotation::LookRotation(dir));
        if (e.kind == 'E') t.EnterCheckPoint(e.s);
        else if (e.kind == 'X') t.ExitCheckPoint(e.s);
        else t.WrongWayDetection();
    }
    RaceTestWorld world;
    LapCounter* mode = nullptr;
};

}  // namespace

TEST_F(CheckPointRulesTest, StateTable) {
    // Turning back undoes a checkpoint: entering 2 makes last 2, and leaving it backwards returns
    // last to 1 and next to 2. Laps rise only when the start line is entered forwards after
    // checkpoint 4, so the two-lap row goes 1, 2, 3 and reports twice.
    const Case cases[] = {
        {"a ship starts on lap 1 with nothing passed", {}, {-1, 0, 1, false, false, 0, 0}},
        {"the first crossing of the start line counts no lap", ForwardTo(0), {0, 1, 1, false, false, 0, 0}},
        {"inside a checkpoint the last one is already counted", Then(ForwardTo(1), {E(2)}), {2, 3, 1, false, false, 0, 0}},
        {"a full lap ends on entering the start line", Then(ForwardTo(4), {E(0)}), {0, 1, 2, false, false, 0, 1}},
        {"two laps", Then(Then(ForwardTo(4), {E(0), X(0), E(1), X(1), E(2), X(2), E(3), X(3), E(4), X(4)}), {E(0), X(0)}),
         {0, 1, 3, false, false, 0, 2}},
        {"turning back inside a checkpoint and leaving it backwards", Then(ForwardTo(1), {E(2), H(2, true), X(2, true)}),
         {1, 2, 1, true, false, 0, 0}},
        {"turning back inside the start line", {E(0), H(0, true), X(0, true)}, {-1, 0, 1, true, true, 0, 0}},
        {"re-entering the checkpoint just passed means turning back", Then(ForwardTo(2), {E(2, true)}),
         {1, 2, 1, true, false, 0, 0}},
        {"reversing over the start line: the first touch is the last checkpoint", {E(4, true)},
         {-1, 0, 1, true, true, 4, 0}},
        {"... and then driving forward over the start line", {E(4, true), X(4, true), E(0), X(0)},
         {0, 1, 1, false, false, 4, 0}},
        {"driving back into the last checkpoint counts no lap", Then(ForwardTo(4), {E(4, true)}),
         {3, 4, 1, true, false, 0, 0}},
        {"entering the start line backwards after the last checkpoint counts no lap",
         Then(ForwardTo(4), {H(4, true), E(0, true)}), {-1, 0, 1, true, false, 0, 0}},
        {"the heading test sees a ship facing the course as right", Then(ForwardTo(2), {H(2, true), H(2)}),
         {2, 3, 1, false, false, 0, 0}},
    };
    for (const Case& c : cases) {
        // The mode is shared by all rows, so its count starts again for each. lapSeen may keep an
        // older value, which does no harm because it is read only in rows that expect a report.
        mode->calls = 0;
        CheckPointScript* t = NewShip();
        for (const Event& e : c.events) Apply(*t, e);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t->lastCheckPoint, c.expect.last);
        EXPECT_EQ(t->nextCheckPoint, c.expect.next);
        EXPECT_EQ(t->currentLap, c.expect.lap);
        EXPECT_EQ(t->wrongWay, c.expect.wrongWay);
        EXPECT_EQ(t->isFirstCheck, c.expect.isFirstCheck);
        // A zero in the table means the index is not compared, so only the rows that expect 4
        // check it.
        if (c.expect.firstCheckIndex) {
            EXPECT_EQ(t->firstCheckIndex, c.expect.firstCheckIndex);
        }
        EXPECT_EQ(mode->calls, c.expect.lapsReported);
        if (c.expect.lapsReported) {
            // With several reports this is the lap seen by the last one: 3 in the two-lap row,
            // where a report made too early would have seen 2.
            EXPECT_EQ(mode->lapSeen, c.expect.lap) << "told after the lap was raised";
        }
        // The step lets the destruction take effect, so the next row starts without this ship.
        world.engine->Destroy(&t->GetGameObject());
        world.Step();
    }
}

// The region is a trigger but not one of the collected checkpoints, so entering and leaving it
// must keep last at -1.
TEST_F(CheckPointRulesTest, TriggerEventsOfOtherVolumesAreIgnored) {
    CheckPointScript* t = NewShip();
    GameObject* other = world.engine->CreateObject("Region");
    auto* box = other->AddComponent<BoxCollider>();
    box->isTrigger = true;
    t->OnTriggerEnter(*box);
    t->OnTriggerExit(*box);
    EXPECT_EQ(t->lastCheckPoint, -1);
    // A checkpoint volume reached through its trigger event counts.
    Collider* zero = RaceManager::checkPoints[0].Get();
    t->GetTransform().SetPositionAndRotation(PointOf(0), Rotation::LookRotation(CourseAt(0)));
    t->OnTriggerEnter(*zero);
    EXPECT_EQ(t->lastCheckPoint, 0);
}

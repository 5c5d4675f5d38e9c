/*
 * Tests coroutines that are owned by a component and resumed by the engine. Runner offers one
 * coroutine for each situation, and each notes its progress in a list of steps; a test starts some
 * of them, advances the engine by a known number of frames and compares the list. The waits differ
 * in the clock they follow: frames, game time, real time, physics steps, a condition or another
 * routine. Names and handles are the two ways to stop a routine from outside, and deactivating or
 * destroying the object ends its routines too.
 */
#include "CoreTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;

    // Runs without a break between waits, so the last frame entry and "end" are written in the
    // same frame.
    Routine Sequence(int n) {
        steps.push_back("begin");
        for (int i = 0; i < n; ++i) {
            co_await WaitFrame();
            steps.push_back("frame" + std::to_string(i));
        }
        steps.push_back("end");
    }
    // The tag is taken by value because the body outlives the call: a coroutine keeps its own copy
    // of a value parameter, whereas a reference to a temporary string would dangle after the first
    // wait.
    Routine Seconds(double s, std::string tag) {
        co_await WaitSeconds(s);
        steps.push_back(tag + "@" + std::to_string(Time::FrameCount()));
    }
    Routine RealSeconds(double s) {
        co_await WaitRealSeconds(s);
        steps.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    // Has no end of its own, so it lasts until something stops it or its object goes away.
    Routine Physics() {
        for (;;) {
            co_await WaitPhysicsStep();
            steps.push_back(Time::InFixedStep() ? "physics-in-step" : "physics");
        }
    }
    bool go = false;
    Routine Until() {
        // The condition reads a member through this, so the runner has to exist for as long as the
        // wait is pending.
        co_await WaitUntil([this] { return go; });
        steps.push_back("until");
    }
    Routine Forever(std::string tag) {
        for (;;) {
            co_await WaitFrame();
            steps.push_back(tag);
        }
    }
    // The inner sequence runs as a routine in its own right, and the handle is the only link
    // between the two.
    Routine Outer() {
        RoutineHandle inner = StartRoutine(Sequence(2), "inner");
        co_await WaitFor(inner);
        steps.push_back("outer-after-inner");
    }
    Routine Throws() {
        co_await WaitFrame();
        throw std::runtime_error("bad wheel");
    }
    // Stopping does not interrupt code that is already running. The body carries on to its next
    // co_await and is not resumed from there.
    Routine StopsItself() {
        steps.push_back("before-stop");
        StopRoutines("self");
        co_await WaitFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stay above the line
    // that uses it.
    Runner* runner = engine.CreateObject("R")->AddComponent<Runner>();
};

}  // namespace

TEST_F(RoutineTest, StartRunsToTheFirstWaitSynchronously) {
    runner->StartRoutine(runner->Sequence(2));
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));
    // Each step satisfies one of the two frame waits; "begin" was already written by StartRoutine
    // itself.
    engine.Step(0.01);
    engine.Step(0.01);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "frame0", "frame1", "end"}));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST(RoutineWaits, EachWaitKindResumesWhenItShould) {
    struct Case {
        const char* what;
        float timeScale;
        int frames;
        std::vector<std::string> expected;
    };
    // Frames of 0.1 s: two game seconds end in frame 20 at time scale 1.
    const std::vector<Case> cases = {
        {"game seconds at scale 1", 1.0f, 25, {"real@10", "game@20"}},
        {"game seconds hold at scale 0", 0.0f, 25, {"real@10"}},
        {"game seconds at scale 0.5", 0.5f, 45, {"real@10", "game@40"}},
    };
    for (const auto& c : cases) {
        // The expected entries contain frame numbers, so each case needs a new engine that counts
        // from the beginning.
        Engine fresh;
        auto* r = fresh.CreateObject("R")->AddComponent<Runner>();
        Time::SetTimeScale(c.timeScale);
        // At scale 0.5 a frame yields 0.05 s of game time, so two seconds take 40 frames. The
        // real-time wait ignores the scale and ends in frame 10 in all three cases.
        r->StartRoutine(r->Seconds(2.0, "game"));
        r->StartRoutine(r->RealSeconds(1.0));
        fresh.RunFrames(c.frames, 0.1);
        EXPECT_EQ(r->steps, c.expected) << c.what;
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(RoutineTest, ZeroSecondsMeansNextFrame) {
    runner->StartRoutine(runner->Seconds(0.0, "zero"));
    engine.Step(0.1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"zero@1"}));
}

TEST_F(RoutineTest, NextFrameAndConditionWaitsGoOnAtTimeScaleZero) {
    Time::SetTimeScale(0);
    runner->StartRoutine(runner->Sequence(1));
    runner->StartRoutine(runner->Until());
    // The flag is still false in this frame, so only the sequence advances; "until" follows in the
    // next one.
    engine.Step(0.1);
    runner->go = true;
    engine.Step(0.1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "frame0", "end", "until"}));
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, PhysicsWaitResumesAfterEachStepAndNotAtTimeScaleZero) {
    runner->StartRoutine(runner->Physics());
    // The wait resumes once for each fixed step, so a single frame can add two entries.
    engine.Step(0.04);  // two fixed steps
    EXPECT_EQ(runner->steps.size(), 2u);
    Time::SetTimeScale(0);
    engine.RunFrames(5, 0.04);
    EXPECT_EQ(runner->steps.size(), 2u);
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatNameOnThisComponent) {
    auto* other = engine.CreateObject("O")->AddComponent<Runner>();
    runner->StartRoutine(runner->Forever("a"), "loop");
    runner->StartRoutine(runner->Forever("b"), "loop");
    runner->StartRoutine(runner->Forever("c"), "keep");
    other->StartRoutine(other->Forever("d"), "loop");
    engine.Step(0.01);
    // Both routines called "loop" on this component end. The one on the other component has the
    // same name but a different owner, and goes on.
    runner->StopRoutines("loop");
    // The step before the stop also left entries, which would hide the result.
    runner->steps.clear();
    other->steps.clear();
    engine.Step(0.01);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"c"}));
    EXPECT_EQ(other->steps, (std::vector<std::string>{"d"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle h = runner->StartRoutine(runner->Forever("a"));
    runner->StartRoutine(runner->Forever("b"));
    EXPECT_TRUE(h.IsRunning());
    runner->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    engine.Step(0.01);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"b"}));
    runner->StopAllRoutines();
    engine.Step(0.01);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"b"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    runner->StartRoutine(runner->StopsItself(), "self");
    engine.RunFrames(3, 0.01);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"before-stop"}));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationAndDestructionButNotWithDisabling) {
    runner->StartRoutine(runner->Forever("x"));
    runner->SetEnabled(false);
    engine.Step(0.01);
    EXPECT_EQ(runner->steps.size(), 1u) << "a disabled component's routines go on";
    // Deactivation ends the routines for good: switching the object on again does not bring them
    // back, so the count stays at one.
    runner->GetGameObject().SetActive(false);
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
    runner->GetGameObject().SetActive(true);
    engine.Step(0.01);
    EXPECT_EQ(runner->steps.size(), 1u);

    RoutineHandle h = runner->StartRoutine(runner->Forever("y"));
    engine.Destroy(&runner->GetGameObject());
    EXPECT_FALSE(h.IsRunning()) << "destroying ends them at once, not at the end of the frame";
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsALoggedNoOp) {
    // The capture has to exist before the call that logs the warning.
    LogCapture log;
    runner->GetGameObject().SetActive(false);
    RoutineHandle h = runner->StartRoutine(runner->Sequence(1), "late-ad-callback");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(runner->steps.empty());
    EXPECT_TRUE(log.contains("late-ad-callback", LogLevel::Warning));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndExceptions) {
    LogCapture log;
    runner->StartRoutine(runner->Outer());
    runner->StartRoutine(runner->Throws());
    // The exception surfaces in the first frame. It is logged as an error and ends only its own
    // routine: RunFrames returns normally and the other two routines finish.
    engine.RunFrames(5, 0.01);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "frame0", "frame1", "end", "outer-after-inner"}));
    EXPECT_TRUE(log.contains("bad wheel", LogLevel::Error));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

/*
 * Runs the animator state machine on small JSON controllers and checks which state it is in, when
 * its events fire and what its curves yield. The fixture parses one controller and builds a fresh
 * machine on it for each test. Parameter writes act only at the next Update, which tests the
 * transitions, moves the clock and passes events to a callback; Sample then reads the pose. Loader
 * tests hand over damaged JSON and read the errors back from a captured log.
 */
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace nova;

namespace {

// 60 steps a second: the 0.25 s event and cross-fade take 15 steps, the 0.5 s Open clip 30.
constexpr float Frame = 1.0f / 60.0f;

// A top bar in the style of the menu: Idle, a triggered "Open" clip with an
// event, a looping "Pulse" under a bool, and an int-selected state.
const char* TopBar = R"({
  "name": "TopBar",
  "parameters": [
    {"name": "IsTriggered", "type": "trigger"},
    {"name": "IsPanelOn", "type": "bool", "default": false},
    {"name": "Page", "type": "int", "default": 0}
  ],
  "clips": [
    {"name": "Idle", "length": 2.0, "loop": true,
     "curves": [{"path": "Bar", "property": "anchoredPosition.y", "keys": [[0, 0], [2, 0]]}]},
    {"name": "Open", "length": 0.5,
     "curves": [{"path": "Bar", "property": "anchoredPosition.y", "keys": [[0, 0], [0.5, 100]]},
                {"path": "Bar/Shade", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
     "events": [{"time": 0.25, "function": "ChangeToNewCanvas"}, {"time": 0.0, "function": "OpenStarted"}]},
    {"name": "Pulse", "length": 1.0, "loop": true,
     "events": [{"time": 0.5, "function": "Beat", "int": 7}]},
    {"name": "Third", "length": 3.0}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle", "speed": 2},
    {"name": "Open", "clip": "Open"},
    {"name": "Pulse", "clip": "Pulse"},
    {"name": "Third", "clip": "Third", "speed": 0.5},
    {"name": "Reverse", "clip": "Open", "speed": -1}
  ],
  "transitions": [
    {"from": "Idle", "to": "Open", "conditions": [{"parameter": "IsTriggered", "mode": "trigger"}]},
    {"from": "Open", "to": "Idle", "hasExitTime": true, "exitTime": 1.0},
    {"from": "Idle", "to": "Pulse", "conditions": [{"parameter": "IsPanelOn", "mode": "true"}]},
    {"from": "Pulse", "to": "Idle", "duration": 0.25, "conditions": [{"parameter": "IsPanelOn", "mode": "false"}]},
    {"from": "Any", "to": "Third", "conditions": [{"parameter": "Page", "mode": "equals", "value": 3}]},
    {"from": "Third", "to": "Idle", "conditions": [{"parameter": "Page", "mode": "less", "value": 3}]}
  ]
})";

class Animator : public ::testing::Test {
protected:
    // GoogleTest skips the test body after a fatal failure here, so no test runs on a missing
    // controller or machine.
    void SetUp() override {
        controller = AnimatorController::FromString(TopBar, "TopBar.json");
        ASSERT_NE(controller, nullptr);
        sm = std::make_unique<AnimatorStateMachine>(controller);
    }
    // Steps the clock one frame; records each event with the frame it fired on.
    void Step(int frames = 1) {
        // Frame numbers start at 1, because the counter goes up before the update whose events it
        // labels.
        for (int i = 0; i < frames; ++i) {
            ++frame;
            sm->Update(Frame, [&](const AnimationEvent& e) { fired.push_back({e.function, frame}); });
        }
    }
    int Count(const std::string& fn) const {
        int n = 0;
        for (const auto& [f, at] : fired) n += f == fn;
        return n;
    }
    // Gives the first firing only, and -1 when the event never fired, which then fails a check for
    // a lower bound.
    int FrameOf(const std::string& fn) const {
        for (const auto& [f, at] : fired)
            if (f == fn) return at;
        return -1;
    }
    std::map<std::string, float> Pose() const {
        std::map<std::string, float> pose;
        sm->Sample([&](const CurveBinding& b, float v) { pose[b.path + ":" + AnimatedPropertyName(b.property)] = v; });
        return pose;
    }

    std::shared_ptr<const AnimatorController> controller;
    std::unique_ptr<AnimatorStateMachine> sm;
    std::vector<std::pair<std::string, int>> fired;
    int frame = 0;
};

}  // namespace

TEST_F(Animator, DefaultStateAndItsLengthAreReadableBeforeTheFirstUpdate) {
    const auto info = sm->CurrentState(0);
    ASSERT_TRUE(info.valid);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);  // 2 s clip at speed 2
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_EQ(info.nameHash, AnimatorHash("Idle"));
}

TEST_F(Animator, StateLengthsAreClipLengthOverSpeed) {
    struct Row {
        const char* state;
        float length;
    };
    for (const Row& r : {Row{"Idle", 1.0f}, Row{"Open", 0.5f}, Row{"Third", 6.0f}, Row{"Reverse", 0.5f}}) {
        SCOPED_TRACE(r.state);
        AnimatorStateMachine m(controller);
        m.SetInteger("Page", std::string(r.state) == "Third" ? 3 : 0);  // else Third leaves at once
        ASSERT_TRUE(m.Play(r.state));
        // A zero step still tests transitions, though no time passes. Page 0 is less than 3 and
        // would send Third to Idle here.
        m.Update(0, {});
        EXPECT_TRUE(m.CurrentState().IsName(r.state));
        EXPECT_FLOAT_EQ(m.CurrentState().length, r.length);
    }
}

TEST_F(Animator, ParameterWritesActAtTheNextUpdate) {
    Step();
    sm->SetTrigger("IsTriggered");
    EXPECT_TRUE(sm->CurrentState().IsName("Idle"));  // nothing happens before the update
    Step();
    EXPECT_TRUE(sm->CurrentState().IsName("Open"));
    EXPECT_FLOAT_EQ(sm->CurrentState().normalizedTime, 0.0f);  // entered this update, not yet advanced
    Step();
    EXPECT_NEAR(sm->CurrentState().normalizedTime, Frame / 0.5f, 1e-5f);
}

TEST_F(Animator, TriggerStaysSetUntilATransitionConsumesIt) {
    sm->SetBool("IsPanelOn", true);
    Step();
    ASSERT_TRUE(sm->CurrentState().IsName("Pulse"));
    // No transition out of Pulse tests the trigger: it waits.
    sm->SetTrigger(AnimatorHash("IsTriggered"));
    Step(30);
    EXPECT_TRUE(sm->IsTriggerSet(AnimatorHash("IsTriggered")));
    // Back to Idle (a 0.25 s cross-fade, Pulse is current meanwhile), then the
    // latched trigger opens the bar and is cleared.
    sm->SetBool("IsPanelOn", false);
    Step();
    EXPECT_TRUE(sm->IsInTransition());
    EXPECT_TRUE(sm->CurrentState().IsName("Pulse"));
    EXPECT_TRUE(sm->NextState().IsName("Idle"));
    // Fifteen steps cover the 0.25 s fade. Idle becomes the current state only when the fade ends,
    // and the waiting trigger is taken one update later.
    Step(15);
    EXPECT_TRUE(sm->CurrentState().IsName("Idle"));
    Step();
    EXPECT_TRUE(sm->CurrentState().IsName("Open"));
    EXPECT_FALSE(sm->IsTriggerSet(AnimatorHash("IsTriggered")));
}

TEST_F(Animator, TwoTriggerWritesInOneFrameGiveOneTransitionAndOneEvent) {
    Step();
    sm->SetTrigger("IsTriggered");
    sm->SetTrigger("IsTriggered");
    // Two seconds leave time for Open to finish and for Idle to take a second trigger, had the two
    // writes been kept as two. A trigger is a flag, not a count.
    Step(120);
    EXPECT_EQ(Count("OpenStarted"), 1);
    EXPECT_EQ(Count("ChangeToNewCanvas"), 1);
    EXPECT_TRUE(sm->CurrentState().IsName("Idle"));
}

TEST_F(Animator, EventsFireOnceOnTheFrameTheirTimeIsReached) {
    Step();  // frame 1: Idle
    sm->SetTrigger("IsTriggered");
    Step();  // frame 2: enters Open at time 0, fires OpenStarted
    // An event at time 0 fires in the update that enters the state, although the clip has not
    // advanced yet. The JSON lists the 0.25 s event first, so the firing order comes from the
    // times.
    EXPECT_EQ(FrameOf("OpenStarted"), 2);
    Step(40);
    // 0.25 s into Open: the 15th frame after entry (15/60 = 0.25, allow float drift
    // to land it on the 15th or 16th).
    const int at = FrameOf("ChangeToNewCanvas");
    EXPECT_GE(at, 2 + 15);
    EXPECT_LE(at, 2 + 16);
    EXPECT_EQ(Count("ChangeToNewCanvas"), 1);
    // Open's exit time (1.0) sends it back to Idle after 0.5 s.
    EXPECT_TRUE(sm->CurrentState().IsName("Idle"));
}

TEST_F(Animator, LoopingClipFiresItsEventEveryLoop) {
    sm->SetBool("IsPanelOn", true);
    Step();            // enters Pulse
    // 185 frames are about 3.08 s and pass Beat at 0.5, 1.5 and 2.5 s.
    Step(60 * 3 + 5);  // a bit over three loops
    EXPECT_EQ(Count("Beat"), 3);
    // A single long update (a hitch) still fires every loop it passed, in order.
    sm->Update(2.0f, [&](const AnimationEvent& e) { fired.push_back({e.function, -1}); });
    // From 3.08 s the 2 s update reaches 5.08 s and passes 3.5 and 4.5, which adds two.
    EXPECT_EQ(Count("Beat"), 5);
}

TEST_F(Animator, NoTimePassesWithAZeroStep) {
    sm->SetBool("IsPanelOn", true);
    Step();
    // Zero, negative and NaN steps must leave the time exactly as it was, so the comparison below
    // has no tolerance.
    const float before = sm->CurrentState().normalizedTime;
    for (int i = 0; i < 100; ++i) sm->Update(0.0f, [&](const AnimationEvent& e) { fired.push_back({e.function, 0}); });
    sm->Update(-1.0f, {});
    sm->Update(std::numeric_limits<float>::quiet_NaN(), {});
    EXPECT_EQ(sm->CurrentState().normalizedTime, before);
    EXPECT_EQ(Count("Beat"), 0);
}

TEST_F(Animator, ExitTimeCarriesTheRemainderIntoTheNextState) {
    Step();
    sm->SetTrigger("IsTriggered");
    Step();
    // 0.5 s clip; one update of 0.6 s ends it and spends 0.1 s in Idle (speed 2).
    sm->Update(0.6f, {});
    ASSERT_TRUE(sm->CurrentState().IsName("Idle"));
    // An exit by time hands on what is left of the update, unlike an entry by condition, which
    // starts at 0 and waits for the next one. The leftover 0.1 s gives 0.1 * 2 / 2 = 0.1.
    EXPECT_NEAR(sm->CurrentState().normalizedTime, 0.1f * 2 / 2.0f, 1e-4f);
}

TEST_F(Animator, IntConditionsAndAnyState) {
    sm->SetInteger("Page", 3);
    Step();
    EXPECT_TRUE(sm->CurrentState().IsName("Third"));
    Step(5);  // the any-state transition does not restart its own target
    EXPECT_GT(sm->CurrentState().normalizedTime, 0);
    // Written by hash and read back by name at the end: both reach the same parameter. The
    // transition leaves the value in place, whereas a trigger is cleared when used.
    sm->SetInteger(AnimatorHash("Page"), 1);
    Step();
    EXPECT_TRUE(sm->CurrentState().IsName("Idle"));
    EXPECT_EQ(sm->GetInteger("Page"), 1);
}

TEST_F(Animator, SamplingFollowsCurvesBlendsCrossFadesAndPlaysReversed) {
    Step();
    sm->SetTrigger("IsTriggered");
    Step();
    sm->Update(0.125f, {});
    auto pose = Pose();
    EXPECT_NEAR(pose["Bar:anchoredPosition.y"], 25.0f, 1e-3f);
    EXPECT_EQ(pose["Bar/Shade:active"], 0.0f);  // constant until 0.25
    // Both steps are exact binary fractions, so the sum is exactly 0.25 and the key is reached
    // without drift.
    sm->Update(0.125f, {});
    pose = Pose();
    EXPECT_EQ(pose["Bar/Shade:active"], 1.0f);

    AnimatorStateMachine rev(controller);
    // At speed -1 the clip starts from its end: 0.5 - 0.125 = 0.375 s, which is 75 on the curve.
    rev.Play("Reverse");
    rev.Update(0.125f, {});
    pose.clear();
    rev.Sample([&](const CurveBinding& b, float v) { pose[b.path + ":" + AnimatedPropertyName(b.property)] = v; });
    EXPECT_NEAR(pose["Bar:anchoredPosition.y"], 75.0f, 1e-3f);

    // Half way through Pulse -> Idle's 0.25 s cross-fade, a curve only Idle has
    // is sampled from Idle.
    AnimatorStateMachine fade(controller);
    fade.SetBool("IsPanelOn", true);
    fade.Update(Frame, {});
    fade.SetBool("IsPanelOn", false);
    fade.Update(0.125f, {});
    ASSERT_TRUE(fade.IsInTransition());
    bool sawIdleCurve = false;
    // Pulse has no curves, so a binding on "Bar" can come only from Idle. The value is not
    // checked, since Idle's curve is 0 throughout.
    fade.Sample([&](const CurveBinding& b, float) { sawIdleCurve |= b.path == "Bar"; });
    EXPECT_TRUE(sawIdleCurve);
}

// Each refused call returns false and logs one warning, four in all. Had SetTrigger switched the
// bool IsPanelOn on, the step at the end would have entered Pulse.
TEST_F(Animator, UnknownParametersAndWrongTypesAreLoggedAndIgnored) {
    LogCapture log;
    EXPECT_FALSE(sm->SetBool("NoSuch", true));
    EXPECT_FALSE(sm->SetBool("Page", true));
    EXPECT_FALSE(sm->SetTrigger("IsPanelOn"));
    EXPECT_FALSE(sm->Play("NoSuchState"));
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.contains("NoSuch"));
    Step();
    EXPECT_TRUE(sm->CurrentState().IsName("Idle"));
}

TEST(AnimatorController, DamagedFilesAreReportedWithTheirPlace) {
    struct Row {
        const char* json;
        // False where nothing could be run, so FromString returns null; true where the fault is
        // logged as an error but the controller can still be used.
        bool loads;
        const char* message;
    };
    const Row rows[] = {
        {"{ not json", false, "not valid JSON"},
        {"[1,2]", false, "must be a JSON object"},
        {R"({"states": []})", false, "non-empty"},
        {R"({"states": [{"name": "A", "clip": "Missing"}]})", true, "unknown clip 'Missing'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Nope"}]}]})",
         true, "unknown parameter 'Nope'"},
        {R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}]})", true, "unknown type 'float'"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "colour.q", "keys": [[0, 1]]}]}],
             "states": [{"name": "A", "clip": "C"}]})",
         true, "unknown property 'colour.q'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})", true,
         "neither an exit time nor a condition"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", true, "wrong type"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        // A new capture for each row, so a message from an earlier row cannot satisfy this one.
        LogCapture log;
        auto ctl = AnimatorController::FromString(r.json, "Broken.json");
        EXPECT_EQ(ctl != nullptr, r.loads);
        EXPECT_TRUE(log.contains(r.message, LogLevel::Error));
        EXPECT_TRUE(log.contains("Broken.json"));
        if (ctl) {
            AnimatorStateMachine m(ctl);
            m.Update(0.1f, {});  // a partly broken controller still runs
            EXPECT_TRUE(m.CurrentState().valid);
        }
    }
    LogCapture log;
    EXPECT_EQ(AnimatorController::LoadFile("/no/such/controller.json"), nullptr);
    EXPECT_TRUE(log.contains("/no/such/controller.json", LogLevel::Error));
}

TEST(AnimatorController, EmptyStateHasLengthOneAndZeroLengthClipsCompleteAtOnce) {
    auto ctl = AnimatorController::FromString(R"({
      "clips": [{"name": "Snap", "curves": [{"property": "active", "keys": [[0, 1]]}]}],
      "states": [{"name": "Empty"}, {"name": "Snap", "clip": "Snap"}, {"name": "After"}],
      "defaultState": "Snap",
      "transitions": [{"from": "Snap", "to": "After", "hasExitTime": true, "exitTime": 1}]
    })", "Snap.json");
    ASSERT_NE(ctl, nullptr);
    AnimatorStateMachine m(ctl);
    // The Snap clip gives no length and its only key is at 0, so its length is 0. Exit time 1 must
    // still count as reached in the first update, although there is no length to divide by.
    EXPECT_FLOAT_EQ(m.CurrentState().length, 0.0f);
    m.Update(Frame, {});
    EXPECT_TRUE(m.CurrentState().IsName("After"));
    EXPECT_FLOAT_EQ(m.CurrentState().length, 1.0f);
}

#include "CoreTestSupport.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/StepProfile.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace nova;
using namespace nova::test;

namespace {

// Spins on the clock for at least `us` microseconds.
void Spin(int us) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Another class's work done from inside a caller's step, marked as the flight
// model marks its own.
class Helper : public Component {
public:
    int spinUs = 0;
    void Work() {
        StepProfile::Scope scope(typeid(Helper));
        Spin(spinUs);
    }
};

class Caller : public Component {
public:
    int spinUs = 0;
    Helper* helper = nullptr;
    int fixedUpdates = 0;
    void FixedUpdate() override {
        ++fixedUpdates;
        Spin(spinUs);
        if (helper) helper->Work();
    }
};

class Idle : public Component {
public:
    void FixedUpdate() override {}
};

class SpinSystem : public EngineSystem {
public:
    int spinUs = 0;
    int steps = 0;
    void PhysicsStep(float) override {
        ++steps;
        Spin(spinUs);
    }
};

class StepProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Global().Add<Caller>("ProfiledCaller");
        engine.Clock().fixedDeltaTime = 0.02f;
    }
    // Whole fixed steps: one per frame of 0.02 s.
    void Steps(int n) { engine.RunFrames(n, 0.02); }

    Engine engine;
};

TEST_F(StepProfileTest, IsOffByDefaultAndRecordsNothing) {
    auto* caller = engine.CreateObject("A")->AddComponent<Caller>();
    auto& system = engine.AddSystem<SpinSystem>();
    Steps(5);
    ASSERT_EQ(caller->fixedUpdates, 5);
    ASSERT_EQ(system.steps, 5);
    EXPECT_FALSE(engine.Profile().Enabled());
    EXPECT_EQ(StepProfile::Current(), nullptr);
    EXPECT_TRUE(engine.Profile().ByTime().empty());
    EXPECT_EQ(engine.Profile().Steps(), 0);
    // A scope with no profile on records nothing either.
    Helper h;
    h.Work();
    EXPECT_TRUE(engine.Profile().ByTime().empty());
}

TEST_F(StepProfileTest, TimesAndCallsGoToTheRightClassAndSystem) {
    constexpr int kSteps = 6;
    GameObject* a = engine.CreateObject("A");
    auto* callerA = a->AddComponent<Caller>();
    callerA->spinUs = 300;
    auto* callerB = engine.CreateObject("B")->AddComponent<Caller>();
    callerB->spinUs = 300;
    engine.CreateObject("C")->AddComponent<Idle>();
    GameObject* off = engine.CreateObject("Off");
    off->AddComponent<Idle>();
    off->SetActive(false);  // not stepped, so not counted
    auto& system = engine.AddSystem<SpinSystem>();
    system.spinUs = 6000;  // far above the callers, so a preempted caller cannot outrank it

    engine.Profile().SetEnabled(true);
    EXPECT_EQ(StepProfile::Current(), &engine.Profile());
    const auto begin = std::chrono::steady_clock::now();
    Steps(kSteps);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    const StepProfile& p = engine.Profile();
    EXPECT_EQ(p.Steps(), kSteps);
    const StepProfile::Entry* callers = p.Find(typeid(Caller), StepProfile::Kind::Component);
    const StepProfile::Entry* idle = p.Find(typeid(Idle), StepProfile::Kind::Component);
    const StepProfile::Entry* spin = p.Find(typeid(SpinSystem), StepProfile::Kind::System);
    ASSERT_TRUE(callers && idle && spin);
    EXPECT_EQ(callers->calls, 2 * kSteps);  // both instances, keyed by class
    EXPECT_EQ(idle->calls, kSteps);         // the inactive one is left out
    EXPECT_EQ(spin->calls, kSteps);
    EXPECT_EQ(p.Find(typeid(SpinSystem), StepProfile::Kind::Component), nullptr);
    EXPECT_GE(callers->Seconds(), 2 * kSteps * 300e-6);
    EXPECT_GE(spin->Seconds(), kSteps * 6000e-6);
    EXPECT_LT(idle->Seconds(), callers->Seconds());
    // Own times never overlap: together they fit in the fixed steps, which fit in the run.
    EXPECT_LE(callers->Seconds() + idle->Seconds() + spin->Seconds(), p.StepSeconds());
    EXPECT_LE(p.StepSeconds(), wall);

    // Names: the registered one for components, the class name for systems.
    EXPECT_EQ(StepProfile::NameOf(*callers), "ProfiledCaller");
    EXPECT_EQ(StepProfile::NameOf(*spin), "SpinSystem");
    EXPECT_EQ(p.FindByName("ProfiledCaller", StepProfile::Kind::Component), callers);
    // Most time first.
    const auto ranked = p.ByTime();
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_EQ(ranked.front().type, spin->type);
    EXPECT_EQ(ranked.back().type, idle->type);
}

TEST_F(StepProfileTest, NestedScopeTimeCountsForItsClassAndLeavesTheCaller) {
    constexpr int kSteps = 5;
    GameObject* o = engine.CreateObject("Ship");
    auto* helper = o->AddComponent<Helper>();
    helper->spinUs = 2000;
    auto* caller = o->AddComponent<Caller>();
    caller->helper = helper;  // spends next to nothing itself
    engine.Profile().SetEnabled(true);
    Steps(kSteps);

    const StepProfile& p = engine.Profile();
    const StepProfile::Entry* h = p.Find(typeid(Helper), StepProfile::Kind::Component);
    const StepProfile::Entry* c = p.Find(typeid(Caller), StepProfile::Kind::Component);
    ASSERT_TRUE(h && c);
    EXPECT_EQ(h->calls, kSteps);
    EXPECT_EQ(c->calls, kSteps);
    EXPECT_GE(h->Seconds(), kSteps * 2000e-6);
    // Were the helper's time left in the caller's, the caller would show at least as much.
    EXPECT_LT(c->Seconds(), 0.25 * h->Seconds());
    EXPECT_LE(c->Seconds() + h->Seconds(), p.StepSeconds());
}

TEST_F(StepProfileTest, TurningOffStopsRecordingAndResetForgets) {
    auto* caller = engine.CreateObject("A")->AddComponent<Caller>();
    engine.Profile().SetEnabled(true);
    Steps(3);
    ASSERT_NE(engine.Profile().Find(typeid(Caller), StepProfile::Kind::Component), nullptr);
    EXPECT_EQ(engine.Profile().Find(typeid(Caller), StepProfile::Kind::Component)->calls, 3);

    engine.Profile().SetEnabled(false);
    EXPECT_EQ(StepProfile::Current(), nullptr);
    Steps(4);
    EXPECT_EQ(caller->fixedUpdates, 7);
    EXPECT_EQ(engine.Profile().Find(typeid(Caller), StepProfile::Kind::Component)->calls, 3);
    EXPECT_EQ(engine.Profile().Steps(), 3);

    engine.Profile().Reset();
    EXPECT_TRUE(engine.Profile().ByTime().empty());
    EXPECT_EQ(engine.Profile().Find(typeid(Caller), StepProfile::Kind::Component), nullptr);
    EXPECT_EQ(engine.Profile().Steps(), 0);
    EXPECT_EQ(engine.Profile().StepSeconds(), 0.0);

    engine.Profile().SetEnabled(true);
    Steps(2);
    EXPECT_EQ(engine.Profile().Find(typeid(Caller), StepProfile::Kind::Component)->calls, 2);
}

}  // namespace

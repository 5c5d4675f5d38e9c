/*
 * Pins down when the engine calls component callbacks and when objects come to life and go away.
 * Probes write "label.Callback" entries into one shared journal; a test drives the engine frame by
 * frame with Step and then compares what was written since it last looked. The same approach
 * covers creation, activation, deferred destruction, time scale and focus changes. Since the
 * journal is shared by the tests, it is emptied before each one, and a test must also drain it
 * before the part it wants to measure.
 */
#include "CoreTestSupport.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine engine;
};

// Awake and OnEnable run when the object is switched back on, by which time the label is in place.
// An object that was inactive to begin with is left inactive, so its callbacks stay pending.
Probe* AddProbe(GameObject* o, const std::string& label) {
    // The label must be set before creation callbacks run, so build the object inactive.
    bool active = o->ActiveSelf();
    o->SetActive(false);
    Probe* p = o->AddComponent<Probe>();
    p->label = label;
    o->SetActive(active);
    return p;
}

// Reading also empties the journal, so each expectation covers only the entries since the previous
// call.
std::vector<std::string> Take() {
    auto out = Journal();
    Journal().clear();
    return out;
}

}  // namespace

TEST_F(LifecycleTest, CreationRunsInsideAddComponentAndStepsFollowTheFrameOrder) {
    GameObject* o = engine.CreateObject("A");
    o->AddComponent<Probe>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));

    engine.Step(0.02);  // exactly one physics step
    EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Start", "probe.Update", "probe.LateUpdate"}))
        << "the first frame's physics step runs before Start, so the component is skipped there";

    // From the second frame on the component has started, so the physics step reaches it, ahead of
    // Update.
    engine.Step(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"probe.FixedUpdate", "probe.Update", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderTableSortsCallbacksAcrossObjects) {
    // DerivedProbe gets -10 and so runs ahead of Probe, although its object is created second. The
    // sorting holds within each phase: both Starts come before the first Update.
    engine.SetExecutionOrder<DerivedProbe>(-10);
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    AddProbe(a, "first");
    b->SetActive(false);
    auto* d = b->AddComponent<DerivedProbe>();
    d->label = "early";
    b->SetActive(true);
    Take();
    engine.Step(0.01);
    EXPECT_EQ(Take(), (std::vector<std::string>{"early.Start", "first.Start", "early.Update", "first.Update",
                                                "early.LateUpdate", "first.LateUpdate"}));
}

TEST_F(LifecycleTest, SpawnedDuringUpdateStartsNextFrame) {
    // Spawns once only, from inside the engine's own pass over the components.
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject* child = Engine::Get().CreateObject("Spawned");
            child->AddComponent<Probe>()->label = "late";
        }
    };
    engine.CreateObject("S")->AddComponent<Spawner>();
    engine.Step(0.01);
    // The probe label is set after AddComponent returns, so its creation used the default label.
    EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    // Awake and OnEnable ran at once in the spawning frame, but Start and the updates wait for
    // this one.
    engine.Step(0.01);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationTogglesEnableAndDisableButAwakeOnlyOnce) {
    GameObject* parent = engine.CreateObject("P");
    GameObject* child = engine.CreateObject("C", &parent->GetTransform());
    child->SetActive(false);
    child->AddComponent<Probe>()->label = "c";
    EXPECT_TRUE(Take().empty()) << "no callbacks on an inactive object";
    child->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    engine.Step(0.02);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // No frame passed while the child was active, so Start is still owed here and follows the
    // second OnEnable. Awake is not repeated.
    engine.Step(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringCreationGetsNothingMore) {
    struct SelfDestruct : Probe {
        void Awake() override {
            Note("Awake");
            Engine::Get().Destroy(&GetGameObject());
        }
    };
    GameObject* o = engine.CreateObject("Dup");
    Ref<GameObject> ref(o);
    o->AddComponent<SelfDestruct>();
    // The object is marked for destruction while AddComponent is still running. OnEnable, Start
    // and OnDisable are all skipped, and OnDestroy is the only callback left.
    engine.Step(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Awake", "probe.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndDelayedByGameTime) {
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    Ref<GameObject> ra(a), rb(b);
    engine.Destroy(a);
    EXPECT_TRUE(ra) << "still readable until the end of the frame";
    // The first step uses 0.1 s of the delay, the hundred frames at scale 0 use nothing, and the
    // last ten bring the total to 1.1 s, past the 1.0 s limit.
    engine.Destroy(b, 1.0f);
    engine.Step(0.1);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rb);
    Time::SetTimeScale(0);
    engine.RunFrames(100, 0.1);
    EXPECT_TRUE(rb) << "a delay counts game time, which stands still at time scale 0";
    Time::SetTimeScale(1);
    engine.RunFrames(10, 0.1);
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, DestroyingInsideUpdateDoesNotDisturbTheTraversal) {
    // Removes ten objects and adds three while the engine is in the middle of its update pass.
    struct Killer : Component {
        std::vector<GameObject*> victims;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            for (auto* v : victims) Engine::Get().Destroy(v);
            for (int i = 0; i < 3; ++i) Engine::Get().CreateObject("new")->AddComponent<Counter>();
            victims.clear();
        }
    };
    std::vector<Counter*> counters;
    auto* killer = engine.CreateObject("K")->AddComponent<Killer>();
    for (int i = 0; i < 10; ++i) {
        GameObject* o = engine.CreateObject("V" + std::to_string(i));
        counters.push_back(o->AddComponent<Counter>());
        killer->victims.push_back(o);
    }
    engine.Step(0.01);
    // The killer itself and the three new objects remain; the ten victims left at the end of the
    // frame.
    EXPECT_EQ(engine.ObjectCount(), 1u + 3u);
    engine.Step(0.01);
    // Only the new counters are left to find. Exactly one update each shows that they were not
    // picked up by the pass that created them.
    for (Counter* c : engine.FindObjectsOfType<Counter>()) EXPECT_EQ(c->updates, 1);
}

TEST_F(LifecycleTest, HandlesReadNullAfterDestructionEvenWhenTheSlotIsReused) {
    GameObject* a = engine.CreateObject("A");
    Ref<GameObject> ra(a);
    Ref<Counter> rc(a->AddComponent<Counter>());
    engine.Destroy(a);
    engine.Step(0.01);
    // The fillers give the engine the chance to hand out the freed slot again; the old handles
    // must not come to refer to the newcomers.
    for (int i = 0; i < 20; ++i) engine.CreateObject("filler");
    EXPECT_EQ(ra.Get(), nullptr);
    EXPECT_EQ(rc.Get(), nullptr);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsButNotFrames) {
    auto* p = engine.CreateObject("A")->AddComponent<Probe>();
    (void)p;
    engine.Step(0.02);
    Take();
    Time::SetTimeScale(0);
    engine.Step(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Update", "probe.LateUpdate"}));
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    // The scale is set through a static call, so the test puts it back itself instead of counting
    // on the next Engine to do so.
    Time::SetTimeScale(1);
}

TEST_F(LifecycleTest, FrameTimeIsCappedAndPhysicsStepsAreBounded) {
    struct FixedCounter : Component {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = Time::DeltaTime();
        }
    };
    auto* f = engine.CreateObject("F")->AddComponent<FixedCounter>();
    // A physics step skips components that have not started, so an empty frame gets Start out of
    // the way first.
    engine.Step(0.0);  // Start
    // Uncapped, 5 s would mean 250 fixed steps of 0.02 s in a single frame.
    engine.Step(5.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), engine.Clock().maximumDeltaTime);
    EXPECT_LE(f->steps, engine.Clock().maximumPhysicsStepsPerFrame);
    EXPECT_GT(f->steps, 0);
    EXPECT_FLOAT_EQ(f->seenDelta, 0.02f) << "inside a physics callback the frame time is the fixed step";
}

TEST_F(LifecycleTest, FocusChangesReachLiveComponents) {
    struct Focus : Component {
        // Focus is stored as 0 or 1 and pause as 10 or 11, so one list shows the order across both
        // callbacks: focus first, then the opposite pause value.
        std::vector<int> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? 1 : 0); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? 11 : 10); }
    };
    auto* f = engine.CreateObject("F")->AddComponent<Focus>();
    engine.SetApplicationFocus(false);
    engine.Step(0.01);
    engine.SetApplicationFocus(true);
    engine.Step(0.01);
    EXPECT_EQ(f->seen, (std::vector<int>{0, 11, 1, 10}));
}

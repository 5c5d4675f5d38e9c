// Counts heap allocations to prove that a frame in steady state allocates nothing.
#include "engine/core/Engine.h"

#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

using namespace nova;

namespace {
// One component per object overrides the three per-frame callbacks, and its routines cover four
// kinds of wait, so the measured frames go through those paths of the engine together.
class Busy : public Component {
public:
    int frames = 0;
    float acc = 0;
    void Update() override { ++frames; }
    void FixedUpdate() override { acc += Time::DeltaTime(); }
    void LateUpdate() override { acc *= 0.5f; }
    Routine EveryFrame() {
        for (;;) co_await WaitFrame();
    }
    Routine Ticking() {
        for (;;) co_await WaitSeconds(0.05);
    }
    Routine Physics() {
        for (;;) co_await WaitPhysicsStep();
    }
    bool flag = false;
    // Clearing the flag after each wake makes one set flag give one pass. Left true, it would
    // satisfy the next wait as well.
    Routine Waiting() {
        for (;;) {
            co_await WaitUntil([this] { return flag; });
            flag = false;
        }
    }
};
}  // namespace

TEST(SteadyState, AFrameAllocatesNothing) {
    Engine engine;
    std::vector<Busy*> all;
    // Each pass creates a parent and a child that both carry a Busy, but only the parent's starts
    // routines: 200 objects times 4 routines gives the 800 checked at the end.
    for (int i = 0; i < 200; ++i) {
        GameObject* o = engine.CreateObject("o");
        GameObject* child = engine.CreateObject("c", &o->GetTransform());
        auto* b = o->AddComponent<Busy>();
        child->AddComponent<Busy>();
        b->StartRoutine(b->EveryFrame(), "frame");
        b->StartRoutine(b->Ticking());
        b->StartRoutine(b->Physics());
        b->StartRoutine(b->Waiting());
        all.push_back(b);
    }
    engine.RunFrames(30, 1.0 / 60.0);  // warm up: lists merged, queues sized
    long long before = nova::test::HeapAllocations();
    for (int f = 0; f < 120; ++f) {
        // Sets the flag for f = 0, 10, ... 110, so twelve different objects wake from WaitUntil
        // inside the measured frames.
        if (f % 10 == 0) all[static_cast<std::size_t>(f)]->flag = true;
        engine.Step(1.0 / 60.0);
    }
    // The difference is taken before any expectation runs, so allocations made by the checks
    // themselves stay out of it.
    long long during = nova::test::HeapAllocations() - before;
    EXPECT_EQ(during, 0) << "heap allocations in 120 steady frames";
    EXPECT_GT(all[0]->frames, 100);
    EXPECT_EQ(engine.Routines().RunningCount(), 800u);
}

namespace {
// Switches a sibling off and on from its own callbacks: walks nest.
class Toggler : public Component {
public:
    GameObject* other = nullptr;
    int enables = 0;
    void OnEnable() override {
        ++enables;
        if (other && !other->ActiveSelf()) other->SetActive(true);
    }
    void OnDisable() override {
        if (other && other->ActiveSelf()) other->SetActive(false);
    }
    Routine Blink(float seconds) { co_await WaitSeconds(seconds); }
};
}  // namespace

// What a race does every few seconds -- short routines started and ending,
// objects with components below them switched off and on (with more switched
// from the callbacks) -- allocates nothing once it has happened a few times.
TEST(SteadyState, RecurringEventsAllocateNothingOnceWarm) {
    Engine engine;
    std::vector<GameObject*> roots;
    std::vector<Toggler*> togglers;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = engine.CreateObject("o");
        for (int k = 0; k < 3; ++k) engine.CreateObject("c", &o->GetTransform())->AddComponent<Busy>();
        GameObject* partner = engine.CreateObject("p");
        partner->AddComponent<Busy>();
        auto* t = o->AddComponent<Toggler>();
        t->other = partner;
        roots.push_back(o);
        togglers.push_back(t);
    }
    auto cycle = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            auto i = static_cast<std::size_t>(f) % roots.size();
            if (f % 3 == 0 && roots[i]->ActiveInHierarchy()) togglers[i]->StartRoutine(togglers[i]->Blink(0.05f * static_cast<float>(1 + f % 4)), "Blink");
            if (f % 5 == 0) roots[i]->SetActive(!roots[i]->ActiveSelf());
            engine.Step(1.0 / 60.0);
        }
    };
    cycle(240);  // warm up: every kind of frame and walk has happened
    const long long before = nova::test::HeapAllocations();
    cycle(240);
    EXPECT_EQ(nova::test::HeapAllocations() - before, 0) << "heap allocations in 240 frames of events";
    EXPECT_GT(togglers[0]->enables, 3);
    EXPECT_LT(engine.Routines().RunningCount(), 40u);  // the short ones do end
}

// The counter must see allocations, or the zero above would prove nothing.
TEST(SteadyState, TheCounterSeesAllocations) {
    long long before = nova::test::HeapAllocations();
    std::vector<int> v(100);
    v[7] = 3;
    EXPECT_GE(nova::test::HeapAllocations() - before, 1);
    EXPECT_EQ(v[7], 3);
}

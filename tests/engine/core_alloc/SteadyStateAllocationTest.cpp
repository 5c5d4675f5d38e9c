// Counts heap allocations to prove that a frame in steady state allocates nothing.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace nova;

namespace {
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
    long long before = gAllocations.load();
    for (int f = 0; f < 120; ++f) {
        if (f % 10 == 0) all[static_cast<std::size_t>(f)]->flag = true;
        engine.Step(1.0 / 60.0);
    }
    long long during = gAllocations.load() - before;
    EXPECT_EQ(during, 0) << "heap allocations in 120 steady frames";
    EXPECT_GT(all[0]->frames, 100);
    EXPECT_EQ(engine.Routines().RunningCount(), 800u);
}

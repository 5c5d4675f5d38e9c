// Cost of the engine's frame: component calls and routine resumes.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

using namespace nova;

namespace {
class Idle : public Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Waiter : public Component {
public:
    Routine Loop() {
        for (;;) co_await WaitFrame();
    }
};

// 2,000 objects with 4,000 components whose frame step does nothing.
void ComponentFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = engine.CreateObject("o");
        o->AddComponent<Idle>();
        o->AddComponent<Idle>();
    }
    engine.RunFrames(3, 1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["ns_per_component"] =
        benchmark::Counter(4000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ComponentFrame)->Unit(benchmark::kMicrosecond);

// 1,000 routines waiting for the next frame (no component steps at all).
void RoutineFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    engine.RunFrames(3, 1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["ns_per_resume"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RoutineFrame)->Unit(benchmark::kMicrosecond);

// An empty frame, to subtract the fixed cost.
void EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

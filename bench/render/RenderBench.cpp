// Frame cost of the render sample scaled to 200 objects and 10 particle
// systems with bloom, at 1280x720, offscreen on whatever GL the machine has.
//
//   SampleFrame      whole frame: engine step (gather + draw) and glFinish
//   SampleCpuOnly    our CPU only: the same scene through RenderSystem without GL
//                    (scene walk, particle and trail simulation, culling input)
// Counters per frame: drawCalls, stateChanges, programChanges, textureBinds,
// uploadKB, renderWallMs (the render stage's wall time; llvmpipe makes it wait
// for rendering when a target is read back), renderCpuMs (the render thread's
// CPU time in the stage: ours plus the driver's work on this thread),
// gatherCpuMs (ours alone: walking the scene, particles, trails), cullSortMs
// (ours alone: culling, sorting, instance data), objects.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/sample/RenderSampleScene.h"
#include "engine/render/testing/OffscreenRenderer.h"

#include <benchmark/benchmark.h>

namespace nova {
namespace {

constexpr int kPylonPairs = 50;   // 200 pylon objects + road + ship + arch + trails
constexpr int kFlames = 8;        // with the ship's two plumes: 10 particle systems

int CountRenderers(Engine& e) {
    int n = 0;
    for (GameObject* root : e.Roots())
        n += static_cast<int>(root->GetComponentsInChildren<Renderer>().size());
    return n;
}

void SampleFrame(benchmark::State& state) {
    OffscreenRenderer* gl = OffscreenRenderer::Get();
    if (!gl) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    Engine engine;
    RenderSystem& rs = RenderSystem::Install(engine, true);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    rs.SetScreenSize(w, h);
    RenderTarget target(w, h, TextureFormat::RGBA8, true);
    BuildRenderSample(engine, kPylonPairs, kFlames);
    for (Camera* c : Camera::AllCameras()) c->targetTexture = &target;
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);  // warm up: shaders, targets, particles
    glFinish();
    double renderMs = 0, renderCpuMs = 0, gatherMs = 0, prepareMs = 0;
    RenderStats sum;
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        glFinish();
        renderMs += rs.LastFrameWallMs();
        renderCpuMs += rs.LastFrameCpuMs();
        gatherMs += rs.LastGatherCpuMs();
        prepareMs += rs.Backend()->LastPrepareMilliseconds();
        const RenderStats& s = rs.LastStats();
        sum.drawCalls += s.drawCalls;
        sum.stateChanges += s.stateChanges;
        sum.programChanges += s.programChanges;
        sum.textureBinds += s.textureBinds;
        sum.bytesUploaded += s.bytesUploaded;
        sum.particlesDrawn += s.particlesDrawn;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = sum.drawCalls / n;
    state.counters["stateChanges"] = sum.stateChanges / n;
    state.counters["programChanges"] = sum.programChanges / n;
    state.counters["textureBinds"] = sum.textureBinds / n;
    state.counters["uploadKB"] = double(sum.bytesUploaded) / n / 1024.0;
    state.counters["particles"] = sum.particlesDrawn / n;
    state.counters["renderWallMs"] = renderMs / n;
    state.counters["renderCpuMs"] = renderCpuMs / n;
    state.counters["gatherCpuMs"] = gatherMs / n;
    state.counters["cullSortMs"] = prepareMs / n;
    state.counters["objects"] = CountRenderers(engine);
    engine.Clear();
}
BENCHMARK(SampleFrame)->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

void SampleCpuOnly(benchmark::State& state) {
    Engine engine;
    RenderSystem& rs = RenderSystem::Install(engine, false);
    rs.SetScreenSize(1280, 720);
    BuildRenderSample(engine, kPylonPairs, kFlames);
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
    double renderMs = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        renderMs += rs.LastFrameCpuMs();
    }
    state.counters["renderCpuMs"] = renderMs / double(state.iterations());
    state.counters["items"] = static_cast<double>(rs.World().Items().size());
    engine.Clear();
}
BENCHMARK(SampleCpuOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nova

BENCHMARK_MAIN();

// A frame of the render sample in steady state allocates nothing on the C++
// heap: world lists, sort buffers, instance data, particle and trail arrays
// and post-effect targets are all reused.
#include "RenderFixture.h"

#include "engine/render/sample/RenderSampleScene.h"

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

namespace nova::test {

using SteadyState = SceneRenderFixture;

TEST_F(SteadyState, SampleFramesWithBloomAllocateNothing) {
    BuildRenderSample(engine, 20, 4);
    for (Camera* c : Camera::AllCameras()) c->targetTexture = target.get();
    // Warm up past the first trail wrap-around so every buffer has its full size.
    for (int i = 0; i < 240; ++i) engine.Step(1.0 / 60.0);
    long long before = gAllocations.load();
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);
    long long during = gAllocations.load() - before;
    EXPECT_EQ(during, 0) << "allocations in 120 frames";
    EXPECT_GT(system->LastStats().drawCalls, 5);
}

}  // namespace nova::test

// A frame of the render sample in steady state allocates nothing on the C++
// heap: world lists, sort buffers, instance data, particle and trail arrays
// and post-effect targets are all reused.
#include "RenderFixture.h"
#include "tests/support/CountingAllocator.h"

#include "engine/render/sample/RenderSampleScene.h"

namespace nova::test {

using SteadyState = SceneRenderFixture;

TEST_F(SteadyState, SampleFramesWithBloomAllocateNothing) {
    BuildRenderSample(engine, 20, 4);
    for (Camera* c : Camera::AllCameras()) c->targetTexture = target.get();
    // Warm up past the first trail wrap-around so every buffer has its full size.
    for (int i = 0; i < 240; ++i) engine.Step(1.0 / 60.0);
    long long before = nova::test::HeapAllocations();
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);
    long long during = nova::test::HeapAllocations() - before;
    EXPECT_EQ(during, 0) << "allocations in 120 frames";
    EXPECT_GT(system->LastStats().drawCalls, 5);
}

}  // namespace nova::test

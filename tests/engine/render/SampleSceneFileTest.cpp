// content/scenes/RenderSample.json through the scene loader: every render
// component reads its fields from the file and the scene draws.
#include "RenderFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/sample/RenderSampleScene.h"

namespace nova::test {

using SampleSceneFile = SceneRenderFixture;

TEST_F(SampleSceneFile, LoadsAndDrawsTheSample) {
    // Both registrations come before activation, since the components looked up below are created
    // while the scene is activated.
    RegisterRenderComponents();
    RegisterRenderSampleComponents();
    ASSERT_TRUE(engine.Scenes().ActivateNow("RenderSample"));
    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->farClipPlane, 500.0f);
    GameObject* spot = GameObject::Find("Ship/Ship Light");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetComponent<Light>()->type, LightType::Spot);
    auto* plume = GameObject::Find("Ship/EngineBurner/FlameLeft")->GetComponent<ParticleSystem>();
    EXPECT_EQ(plume->Main().simulationSpace, SimulationSpace::World);
    EXPECT_EQ(GameObject::Find("Arch")->GetComponent<LineRenderer>()->PositionCount(), 13);

    // Frame reads only the fixture's target, so the camera that came from the file has to be
    // redirected into it before the first frame.
    main->targetTexture = target.get();
    // 90 frames at 1/60 s are 1.5 s of scene time, in which the plume can emit and the wing-tip
    // trail can gather its points.
    PixelImage img = Frame(90);
    img.WritePng(ShotPath("sample-scene-file"));
    EXPECT_TRUE(plume->IsAlive());
    EXPECT_GT(GameObject::Find("Ship/WingTipLeft")->GetComponent<TrailRenderer>()->PointCount(), 5);
    const RenderStats& s = system->LastStats();
    EXPECT_GT(s.objectsDrawn, 20);
    EXPECT_GT(s.particlesDrawn, 50);
    // More than 50 particles in fewer than 40 draw calls is possible only if particles share
    // calls.
    EXPECT_LT(s.drawCalls, 40);
    EXPECT_GT(ImageStats::DistinctColors(img), 100);
    // Row 0 is the top: sky is the top fifth at full width, road the bottom quarter between 0.3
    // and 0.7 of the width.
    float sky = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.0f, 0.0f, 1.0f, 0.2f));
    float road = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.3f, 0.75f, 0.4f, 0.25f));
    EXPECT_GT(road, sky + 0.05f);
}

}  // namespace nova::test

// What a camera costs in full-screen passes at each quality level, and the sky
// filling only what the objects leave open.
#include "RenderFixture.h"

#include "engine/render/Bloom.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"

namespace nova::test {

namespace {

// Puts the quality level back for the next test.
struct QualityLevelScope {
    explicit QualityLevelScope(int level) : previous(QualitySettings::CurrentIndex()) {
        QualitySettings::SetQualityLevel(level);
    }
    ~QualityLevelScope() { QualitySettings::SetQualityLevel(previous); }
    int previous;
};

constexpr int kLow = 0, kNormal = 1, kHigh = 2;

}  // namespace

using QualityPasses = SceneRenderFixture;

TEST_F(QualityPasses, FullScreenPassesPerCameraByQualityBloomAndTarget) {
    struct Case {
        const char* what;
        int level;
        bool toScreen;  // no target texture: the quality's render scale applies
        bool bloom;
        int passes;
    };
    const Case cases[] = {
        {"plain camera into a texture", kNormal, false, false, 0},
        {"plain camera on the screen at High (full size)", kHigh, true, false, 0},
        {"plain camera on the screen at Normal (straight onto it)", kNormal, true, false, 0},
        {"plain camera on the screen at Low (one blit scales it up)", kLow, true, false, 1},
        {"bloom on the screen at Normal (no bloom at that level)", kNormal, true, true, 0},
        // Bright pass, 2 down and 2 up through 3 levels, the composite.
        {"bloom on the screen at High (3 levels)", kHigh, true, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QualityLevelScope level(c.level);
        Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
        if (c.toScreen) cam->targetTexture = nullptr;
        if (c.bloom) cam->GetGameObject().AddComponent<Bloom>();
        Frame();
        EXPECT_EQ(system->LastStats().postPasses, c.passes);
        EXPECT_EQ(system->LastStats().cameras, 1);
        engine.Destroy(&cam->GetGameObject());
        engine.RunFrames(1, 1.0 / 60.0);
    }
}

TEST_F(QualityPasses, SkyShowsOnlyWhereNoObjectIsAndObjectsInFrontStayWhole) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
    cam->clearFlags = ClearMode::Skybox;
    PixelImage skyOnly = Frame();
    auto red = Material::Create(BuiltinShaders::Unlit(), "red");
    red->SetColor("_Color", {1, 0, 0, 1});
    GameObject* wall = engine.CreateObject("Wall");
    wall->GetTransform().SetPosition({-2.5f, 0, 5});  // covers the left half of the view
    wall->GetTransform().SetLocalScale({5, 10, 0.1f});
    wall->AddComponent<MeshFilter>()->mesh = Primitives::Box();
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
    PixelImage withWall = Frame();
    withWall.WritePng(ShotPath("sky-behind-wall"));

    const PixelRect left = ImageStats::Fraction(withWall, 0.05f, 0.1f, 0.35f, 0.8f);
    const PixelRect right = ImageStats::Fraction(withWall, 0.6f, 0.1f, 0.35f, 0.8f);
    const glm::vec4 wallColour = ImageStats::Mean(withWall, left);
    EXPECT_GT(wallColour.r, 0.95f);
    EXPECT_LT(wallColour.g + wallColour.b, 0.02f) << "no sky drawn over the wall";
    EXPECT_GT(ImageStats::DistinctColors(skyOnly), 8) << "the sky itself is drawn";
    EXPECT_LT(ImageStats::Difference(withWall, skyOnly, right), 0.002f) << "the open half shows the same sky";
}

// A big two-triangle quad facing the camera, with a small point light just in
// front of its middle or a sun behind the camera: lit per pixel, either makes a
// bright spot in the middle (a pool of light, the sun's glint); lit per vertex
// both are lost, as no corner is in the light's reach or near the glint.
// "High" lights all but scenery per pixel and keeps the glint on scenery.
TEST_F(QualityPasses, HighLightsSceneryPerVertexWithTheSunsGlintAndTheRestPerPixel) {
    struct Case {
        const char* what;
        int level;
        bool scenery;
        bool copied;  // through a renderer's own copy of the material
        bool sun;     // else the point light
        bool spot;    // a bright middle
    };
    const Case cases[] = {
        {"High, a ship's material, point light", kHigh, false, false, false, true},
        {"High, scenery, point light", kHigh, true, false, false, false},
        {"High, a copy of a scenery material, point light", kHigh, true, true, false, false},
        {"Normal, point light", kNormal, false, false, false, false},
        {"High, scenery, the sun's glint", kHigh, true, false, true, true},
        {"High, a ship's material, the sun's glint", kHigh, false, false, true, true},
        {"Normal, the sun's glint", kNormal, true, false, true, false},
    };
    system->Settings().ambientColor = {0.1f, 0.1f, 0.1f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QualityLevelScope level(c.level);
        AddCamera({0, 0, 0}, {0, 0, 1});
        auto lit = Material::Create(BuiltinShaders::Standard(), "lit");
        lit->SetCull(CullMode::Off);
        lit->SetFloat("_Glossiness", c.sun ? 1.0f : 0.0f);
        lit->SetScenery(c.scenery);
        GameObject* quad = engine.CreateObject("Quad");
        quad->GetTransform().SetPosition({0, 0, 5});
        quad->GetTransform().SetLocalScale({12, 12, 1});
        quad->AddComponent<MeshFilter>()->mesh = Primitives::Quad();
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(c.copied ? lit->Clone() : lit);
        GameObject* lamp = engine.CreateObject("Lamp");
        Light* light = lamp->AddComponent<Light>();
        if (c.sun) {
            lamp->GetTransform().SetRotation(Rotation::LookRotation({0, 0, 1}));  // shining along the view
            light->type = LightType::Directional;
            light->intensity = 0.4f;
        } else {
            lamp->GetTransform().SetPosition({0, 0, 4.4f});
            light->type = LightType::Point;
            light->range = 1.5f;
            light->intensity = 2.0f;
        }
        PixelImage img = Frame();
        const float middle = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.45f, 0.45f, 0.1f, 0.1f));
        const float corner = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.02f, 0.02f, 0.1f, 0.1f));
        EXPECT_GT(corner, 0.02f) << "the quad is drawn and lit";
        if (c.spot) EXPECT_GT(middle, corner + 0.3f) << "a bright middle";
        else EXPECT_LT(middle, corner + 0.05f) << "no bright middle: lit per vertex";
        engine.Clear();
        engine.RunFrames(1, 1.0 / 60.0);
    }
}

}  // namespace nova::test

// The render world and the GL back-end below the scene layer.
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ShaderKeywords.h"
#include "engine/render/SpriteBatch.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>

namespace nova::test {

namespace {
// Keeps the default position and rotation, which look along +Z, so objects placed at positive z
// are in view. The solid black background lets tests read brightness as drawn content.
RenderCamera LookingForward() {
    RenderCamera c;
    c.clear = ClearMode::SolidColor;
    c.background = {0, 0, 0, 1};
    return c;
}
// Scales first and translates second, so the scale does not affect the position.
glm::mat4 At(const glm::vec3& p, float scale = 1.0f) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(scale));
}
}  // namespace

using Backend = RenderFixture;

// Textures that are uploaded while a draw binds its material must not knock
// another texture off its unit: the first frame has to look like the second.
TEST_F(Backend, FirstFrameWithFreshTexturesMatchesTheNext) {
    auto quad = Primitives::Quad(4.0f);
    auto m = Material::Create(BuiltinShaders::Unlit(), "fresh");
    m->SetTexture("_MainTex", ProceduralTextures::Solid({1, 0, 0, 1}));
    m->SetTexture("_MaskTex", ProceduralTextures::Solid({1, 1, 1, 1}));
    world.AddCamera(LookingForward());
    world.AddMesh(*quad, *m, At({0, 0, 3}));
    PixelImage first = Draw(64, 64);
    PixelImage second = Draw(64, 64);
    // Matching frames could both be wrong, so the centre is also checked to be red. A white
    // result, as from the mask alone, would fail the green limit.
    glm::vec4 c = ImageStats::Mean(first, ImageStats::Fraction(first, 0.4f, 0.4f, 0.2f, 0.2f));
    EXPECT_GT(c.r, 0.95f);
    EXPECT_LT(c.g, 0.05f);
    EXPECT_LT(ImageStats::Difference(first, second, ImageStats::Whole(first)), 0.001f);
}

TEST_F(Backend, SameMeshAndMaterialDrawAsOneInstancedCall) {
    auto box = Primitives::Box({0.5f, 0.5f, 0.5f});
    auto a = Material::Create(BuiltinShaders::Standard(), "a");
    auto b = Material::Create(BuiltinShaders::Standard(), "b");
    world.AddCamera(LookingForward());
    // Alternating materials give 25 boxes each. Drawing in the order of adding would change
    // material 50 times, so the expected two calls require grouping by mesh and material. The
    // boxes are half a unit wide and one unit apart, so none overlap.
    for (int i = 0; i < 50; ++i) {
        world.AddMesh(*box, i % 2 ? *a : *b, At({float(i % 10) - 4.5f, float(i / 10) - 2.0f, 12.0f}));
    }
    Draw(64, 64);
    const RenderStats& s = gl->GetRenderer().LastStats();
    EXPECT_EQ(s.objectsDrawn, 50);
    EXPECT_EQ(s.drawCalls, 2);
    EXPECT_EQ(s.materialChanges, 2);
}

TEST_F(Backend, TransparentItemsDrawFarToNearAndSortingOrderWins) {
    auto quad = Primitives::Quad(3.0f);
    auto red = Material::Create(BuiltinShaders::Sprite(), "red");
    red->SetColor("_Color", {1, 0, 0, 1});
    auto green = Material::Create(BuiltinShaders::Sprite(), "green");
    green->SetColor("_Color", {0, 1, 0, 1});
    struct Case {
        float redZ, greenZ;
        int redOrder, greenOrder;
        bool redOnTop;
    };
    // In the first two cases the nearer quad is drawn last and ends on top. In the third, green is
    // farther away at z 6 but has the higher sorting order, so it still covers red at z 4.
    for (Case c : {Case{4, 6, 0, 0, true}, Case{6, 4, 0, 0, false}, Case{4, 6, 0, 1, false}}) {
        // Clearing removes the camera too, so each case adds it again.
        world.Clear();
        world.AddCamera(LookingForward());
        // AddMesh returns the stored item, and its sorting order must be set before Draw.
        world.AddMesh(*quad, *red, At({0, 0, c.redZ})).sortingOrder = c.redOrder;
        world.AddMesh(*quad, *green, At({0, 0, c.greenZ})).sortingOrder = c.greenOrder;
        PixelImage img = Draw(32, 32);
        glm::vec4 centre = img.GetPixel(16, 16);
        EXPECT_EQ(centre.r > centre.g, c.redOnTop) << c.redZ << " " << c.greenZ << " " << c.redOrder;
    }
}

TEST_F(Backend, SpotLightLightsOnlyInsideItsRangeAndCone) {
    auto plane = Primitives::Plane(40, 40);
    auto m = Material::Create(BuiltinShaders::Standard(), "floor");
    m->SetFloat("_Glossiness", 0.0f);
    RenderCamera cam = LookingForward();
    cam.position = {0, 20, 0};
    // The camera looks straight down, so the up vector has to be Z; one parallel to the view
    // direction would give no valid rotation.
    cam.rotation = glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
    struct Case {
        float height, range, angle;
        bool lit;
    };
    // The floor is at height 0, so the light's height is its distance to the centre. At height 5 a
    // range of 10 reaches it and a range of 4 does not; at height 12 a range of 10 falls short.
    for (Case c : {Case{5, 10, 60, true}, Case{5, 4, 60, false}, Case{12, 10, 60, false}}) {
        world.Clear();
        // Without ambient light, brightness on the floor can come only from the spot light.
        world.Settings().ambientIntensity = 0.0f;
        world.AddCamera(cam);
        world.AddMesh(*plane, *m, glm::mat4(1.0f));
        RenderLight spot;
        spot.type = LightType::Spot;
        spot.position = {0, c.height, 0};
        spot.direction = {0, -1, 0};
        spot.range = c.range;
        spot.spotAngle = c.angle;
        spot.intensity = 2.0f;
        world.AddLight(spot);
        PixelImage img = Draw(64, 64);
        float centre = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.45f, 0.45f, 0.1f, 0.1f));
        // The corner must stay dark in every case, even when the range reaches the centre.
        float edge = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.0f, 0.0f, 0.1f, 0.1f));
        EXPECT_EQ(centre > 0.2f, c.lit) << "range " << c.range;
        EXPECT_LT(edge, 0.02f) << "outside the cone stays dark";
    }
    world.Settings().ambientIntensity = 1.0f;
}

TEST_F(Backend, GlobalKeywordPicksTheShaderVariant) {
    auto plane = Primitives::Plane(10, 10);
    auto m = Material::Create(BuiltinShaders::Standard(), "ao");
    RenderCamera cam = LookingForward();
    cam.position = {0, -5, 0};  // under the plane, seeing its downward-facing back side
    cam.rotation = glm::quatLookAtLH(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
    // Without this the back side, the only one this camera sees, would be culled.
    m->SetCull(CullMode::Off);
    world.AddCamera(cam);
    world.AddMesh(*plane, *m, glm::mat4(1.0f));
    // Keywords are global, so the state is set explicitly before each drawing and switched off
    // again afterwards for later tests.
    ShaderKeywords::DisableKeyword("_SmoothAoOn");
    // The rectangle is the middle 8 by 8 pixels of the 32 by 32 picture.
    float plain = ImageStats::MeanLuma(Draw(32, 32), {12, 12, 8, 8});
    ShaderKeywords::EnableKeyword("_SmoothAoOn");
    float occluded = ImageStats::MeanLuma(Draw(32, 32), {12, 12, 8, 8});
    ShaderKeywords::DisableKeyword("_SmoothAoOn");
    // A lower limit on the plain picture keeps the ratio below from comparing two nearly black
    // results.
    EXPECT_GT(plain, 0.1f);
    EXPECT_LT(occluded, plain * 0.6f);
}

TEST_F(Backend, SpriteBatchUsesPixelsFromTheBottomLeftAndClipsToTheScissor) {
    world.AddCamera(LookingForward());
    Draw(100, 50);  // clears the test target
    SpriteBatch batch;
    batch.Begin(100, 50, gl->Target()->Framebuffer());
    batch.Draw(nullptr, {0, 0, 20, 10}, {0, 0, 1, 1}, {1, 0, 0, 1});  // bottom-left corner
    batch.SetScissor({50, 0, 50, 50});                                 // right half only
    // The rectangle spans x 40 to 80 and the scissor begins at 50. Pixel 45 is therefore inside
    // the sprite but clipped, while pixel 60 is drawn. Its height of 20 to 30 from the bottom
    // covers image row 25.
    batch.Draw(nullptr, {40, 20, 40, 10}, {0, 0, 1, 1}, {0, 1, 0, 1});
    batch.End();
    PixelImage img = gl->ReadTarget();
    EXPECT_GT(img.GetPixel(5, 45).r, 0.9f);   // image rows run top down: row 45 is near the bottom
    EXPECT_LT(img.GetPixel(5, 5).r, 0.1f);
    EXPECT_LT(img.GetPixel(45, 25).g, 0.1f);  // left of the scissor
    EXPECT_GT(img.GetPixel(60, 25).g, 0.9f);
    EXPECT_EQ(batch.DrawCalls(), 2);          // the scissor change splits the batch
}

TEST_F(Backend, SpriteBatchTextureRowsAndAtlasRectangles) {
    // A 2x2 image: top row red and green, bottom row blue and white.
    PixelImage img(2, 2);
    img.SetPixel(0, 0, {1, 0, 0, 1});
    img.SetPixel(1, 0, {0, 1, 0, 1});
    img.SetPixel(0, 1, {0, 0, 1, 1});
    img.SetPixel(1, 1, {1, 1, 1, 1});
    // Nearest filtering keeps the four colours unmixed, so every texel fills a clean 20 by 20
    // block of the 40 by 40 target.
    auto tex = Texture::FromImage(img, TextureFilter::Nearest, TextureWrap::Clamp);
    world.AddCamera(LookingForward());
    Draw(40, 40);
    SpriteBatch batch;
    batch.Begin(40, 40, gl->Target()->Framebuffer());
    batch.Draw(tex.get(), {0, 0, 40, 40});                                           // the whole picture
    batch.End();
    PixelImage whole = gl->ReadTarget();
    // A vertically flipped picture would show blue here and green at the bottom right, failing
    // both checks.
    EXPECT_GT(whole.GetPixel(5, 5).r, 0.9f);    // top-left of the screen shows the image's top-left
    EXPECT_GT(whole.GetPixel(35, 35).b, 0.9f);  // bottom-right shows white
    EXPECT_GT(whole.GetPixel(35, 35).r, 0.9f);
    batch.Begin(40, 40, gl->Target()->Framebuffer());
    // The pixel rectangle starts at column 1, row 0 and is one texel in size. It is stretched over
    // the whole target, so nothing of the previous drawing remains.
    batch.Draw(tex.get(), {0, 0, 40, 40}, SpriteBatch::UvFromPixels(2, 2, {1, 0, 1, 1}));  // green texel
    batch.End();
    PixelImage green = gl->ReadTarget();
    EXPECT_GT(green.GetPixel(20, 20).g, 0.9f);
    EXPECT_LT(green.GetPixel(20, 20).r, 0.1f);
}

TEST_F(Backend, ScreenshotRoundTripsThroughPngAndDamagedFilesAreReported) {
    auto quad = Primitives::Quad(2.0f);
    auto m = Material::Create(BuiltinShaders::Unlit(), "q");
    m->SetColor("_Color", {0.2f, 0.6f, 1.0f, 1});
    world.AddCamera(LookingForward());
    // The quad sits off centre, so a picture stored mirrored from left to right would not match.
    world.AddMesh(*quad, *m, At({0.5f, 0, 3}));
    PixelImage img = Draw(48, 32);
    std::string path = ShotPath("roundtrip");
    ASSERT_TRUE(img.WritePng(path));
    PixelImage back = PixelImage::LoadPng(path);
    ASSERT_EQ(back.Width(), 48);
    EXPECT_EQ(ImageStats::Difference(img, back, ImageStats::Whole(img)), 0.0f);
    // Two blank pictures would also be equal, so the shot must contain more than one colour.
    EXPECT_GT(ImageStats::DistinctColors(img), 1);

    std::string bad = ShotPath("damaged");
    // The bytes begin with a valid PNG signature, so the file is recognised as PNG and fails only
    // on the content after it. Binary mode keeps the line-ending bytes of the signature unchanged.
    std::ofstream(bad, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    LogCapture log;
    EXPECT_TRUE(PixelImage::LoadPng(bad).Empty());
    EXPECT_TRUE(log.contains("damaged", LogLevel::Error));
    // A missing file yields a null texture, whereas a damaged one loaded as a PixelImage yields an
    // empty image.
    EXPECT_EQ(Texture::LoadPng(ShotPath("missing-file")), nullptr);
}

TEST(MeshData, BadIndicesAreDroppedAndSurfaceSamplesLieOnTheMesh) {
    LogCapture log;
    Mesh mesh;
    MeshVertex v;
    std::vector<MeshVertex> verts(3, v);
    verts[1].position = {1, 0, 0};
    verts[2].position = {0, 1, 0};
    // The first triple is valid, the second refers to vertex 7 of only three, and the last index
    // has no partners. One triangle remains, and both problems together give a single warning.
    mesh.SetGeometry(verts, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);

    auto box = Primitives::Box({2, 4, 6});
    int perFace[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        glm::vec3 p, n;
        // Runs evenly from 0 to just below 1, so the share of samples on a face reflects how the
        // first argument selects it. The other two arguments are spread over the same range by
        // taking fractional parts.
        float r = float(i) / 3000.0f;
        ASSERT_TRUE(box->SampleSurface(r, std::fmod(r * 7.31f, 1.0f), std::fmod(r * 3.17f, 1.0f), p, n));
        // Dividing by the half extents turns the box into a unit cube. A surface point then has 1
        // as its largest coordinate, and that axis tells which pair of faces it lies on; the
        // normal must point along the same axis.
        glm::vec3 q = glm::abs(p) / glm::vec3(1, 2, 3);
        int axis = q.x > q.y ? (q.x > q.z ? 0 : 2) : (q.y > q.z ? 1 : 2);
        EXPECT_NEAR(q[axis], 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(n[axis]), 1.0f, 1e-4f);
        ++perFace[axis];
    }
    // Faces are chosen by area: x faces 4x6, y faces 2x6, z faces 2x4 (of 88 in all).
    EXPECT_NEAR(perFace[0] / 3000.0f, 48.0f / 88.0f, 0.05f);
    // Of 3000 samples about 818 are expected here, against about 1636 on the x faces and 545 on
    // the z faces. The tolerance of 0.05 allows 150 either way.
    EXPECT_NEAR(perFace[1] / 3000.0f, 24.0f / 88.0f, 0.05f);
    EXPECT_NEAR(perFace[2] / 3000.0f, 16.0f / 88.0f, 0.05f);
}

}  // namespace nova::test

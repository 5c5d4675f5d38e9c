// Render components on scene objects, drawn by the RenderSystem offscreen and
// judged by image statistics.
#include "RenderFixture.h"

#include "engine/render/Bloom.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"

namespace nova::test {

namespace {

// Builds a separate material for each call, so a test can change emission, blending or texture
// offset on one object without touching another.
std::shared_ptr<Material> UnlitColour(const glm::vec4& c) {
    auto m = Material::Create(BuiltinShaders::Unlit(), "colour");
    m->SetColor("_Color", c);
    return m;
}

// Puts a mesh and one material on a new object and hands back its renderer, from which tests reach
// the object again to move it, scale it or set its layer. The engine creates the object, so the
// returned pointer is not the caller's to delete.
MeshRenderer* AddMeshObject(Engine& e, const char* name, std::shared_ptr<Mesh> mesh, const Vec3& pos,
                            std::shared_ptr<Material> mat) {
    GameObject* o = e.CreateObject(name);
    o->GetTransform().SetPosition(pos);
    o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    MeshRenderer* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(mat));
    return r;
}

// Mean luma of the ring between two radii (fractions of the image height) around the centre.
float RingLuma(const PixelImage& img, float inner, float outer) {
    double sum = 0;
    int n = 0;
    float cx = img.Width() * 0.5f, cy = img.Height() * 0.5f, h = float(img.Height());
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            // Adding 0.5 measures from the middle of the pixel. Dividing by the height alone makes
            // the ring a circle whatever the aspect ratio: in an image 100 rows high, a pixel 15
            // away from the centre gives 0.15 and counts for a ring of 0.12 to 0.2.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / h;
            if (d < inner || d > outer) continue;
            sum += ImageStats::Luma(img.GetPixel(x, y));
            ++n;
        }
    // A ring that holds no pixel reads as black instead of dividing by zero.
    return n ? float(sum / n) : 0.0f;
}

}  // namespace

using SceneRender = SceneRenderFixture;

// Takes three frames of one scene: without the component, with it, and with it disabled. The first
// is the reference for the other two, so it must be drawn before Bloom is added.
TEST_F(SceneRender, BloomSpreadsLightAroundABrightObjectAndSwitchesAtRunTime) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
    auto glow = UnlitColour({1, 1, 1, 1});
    // Emission well above 1 leaves the bright pass something to work on once the threshold of 1.0
    // is set below.
    glow->SetColor("_EmissionColor", {3, 3, 3, 1});
    AddMeshObject(engine, "Glow", Primitives::Sphere(0.5f), {0, 0, 6}, glow);
    PixelImage plain = Frame();

    Bloom* bloom = cam->GetGameObject().AddComponent<Bloom>();
    bloom->bloomThreshold = 1.0f;
    bloom->bloomIntensity = 3.0f;
    PixelImage bloomed = Frame();
    bloomed.WritePng(ShotPath("bloom-on"));

    // The sphere covers about 0.09 of the height in radius; the ring just outside it glows.
    float ringPlain = RingLuma(plain, 0.12f, 0.2f), ringBloom = RingLuma(bloomed, 0.12f, 0.2f);
    // A dark ring without bloom shows that the sphere itself does not reach into it, so the light
    // measured next comes from the effect.
    EXPECT_LT(ringPlain, 0.01f);
    EXPECT_GT(ringBloom, ringPlain + 0.05f);
    // Far corners stay dark.
    EXPECT_LT(ImageStats::MeanLuma(bloomed, ImageStats::Fraction(bloomed, 0, 0, 0.1f, 0.1f)), 0.02f);

    // Disabled but still attached, the component must leave the picture as it was before it was
    // added.
    bloom->SetEnabled(false);
    PixelImage off = Frame();
    EXPECT_LT(ImageStats::Difference(off, plain, ImageStats::Whole(off)), 0.002f);
}

// The bright pass reads the scene at a quarter of its size: a line one pixel
// wide must glow the same in whichever of the four columns below a bright-pass
// pixel it falls.
TEST_F(SceneRender, BloomOfAThinLineDoesNotDependOnWhichPixelColumnItFalls) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
    cam->orthographic = true;
    cam->orthographicSize = kHeight / 2.0f;  // one unit is one pixel
    Bloom* bloom = cam->GetGameObject().AddComponent<Bloom>();
    bloom->bloomThreshold = 1.0f;
    bloom->bloomIntensity = 3.0f;
    auto hot = UnlitColour({1, 1, 1, 1});
    hot->SetColor("_EmissionColor", {4, 4, 4, 1});
    MeshRenderer* line = AddMeshObject(engine, "Line", Primitives::Box(), {0, 0, 6}, hot);
    line->GetGameObject().GetTransform().SetLocalScale({1, 100, 1});
    // Starting values that the first reading replaces: any real glow is below 1e9 and above 0.
    float least = 1e9f, most = 0.0f;
    for (int column = 0; column < 8; ++column) {
        // Column 0 gives x = -3.5, so the unit-wide box spans -4 to -3; column 7 gives 3.5 and
        // spans 3 to 4. Eight neighbouring positions go through each of the four possible columns
        // twice.
        const float x = column - 4.0f + 0.5f;  // the line covers exactly one pixel column
        line->GetGameObject().GetTransform().SetPosition({x, 0, 6});
        PixelImage img = Frame();
        // The glow on both sides of the line, clear of the line itself.
        int lineColumn = -1;
        // Searches the middle row for the line itself; the 0.99 limit is there to tell it from its
        // dimmer glow. If nothing is that bright the index stays -1, and the assertion ends the
        // test before any rectangle is built from it.
        for (int c = 0; c < kWidth; ++c)
            if (ImageStats::Luma(img.GetPixel(c, kHeight / 2)) > 0.99f) lineColumn = c;
        ASSERT_GE(lineColumn, 8) << "the line is drawn (column " << column << ")";
        // The two strips mirror each other, covering 3 to 10 columns away on either side, and skip
        // 30 rows at top and bottom. Adding them keeps a glow that leans to one side from counting
        // as a change in strength.
        const float glow = ImageStats::MeanLuma(img, {lineColumn + 3, 30, 8, kHeight - 60}) +
                           ImageStats::MeanLuma(img, {lineColumn - 10, 30, 8, kHeight - 60});
        least = std::min(least, glow);
        most = std::max(most, glow);
    }
    EXPECT_GT(least, 0.05f) << "every position glows";
    // A ratio is compared, not a difference, so the limit holds however strong the glow is: with a
    // weakest reading of 0.10 the strongest must stay under 0.13.
    EXPECT_LT(most, least * 1.3f) << "the glow does not depend on the column";
}

// Draws a grey box alone, then with a second material on the same renderer, and compares the
// centre pixel of the two frames.
TEST_F(SceneRender, SecondMaterialDrawsTheMeshAgainAsAnOverlay) {
    AddCamera({0, 0, 0}, {0, 0, 1});
    MeshRenderer* r = AddMeshObject(engine, "Box", Primitives::Box(), {0, 0, 4}, UnlitColour({0.2f, 0.2f, 0.2f, 1}));
    glm::vec4 before = Centre(Frame());

    auto overlay = UnlitColour({0.7f, 0.0f, 0.0f, 1.0f});
    overlay->SetBlend(BlendMode::Additive);
    overlay->SetZWrite(false);
    overlay->SetRenderQueue(RenderQueue::Transparent);
    // The list replaces what the renderer had, so the base material has to be passed again as the
    // first entry or the grey underneath would be lost.
    r->SetSharedMaterials({r->SharedMaterial(), overlay});
    glm::vec4 after = Centre(Frame());

    EXPECT_NEAR(before.r, 0.2f, 0.03f);
    EXPECT_NEAR(after.r, 0.9f, 0.03f);       // 0.2 + 0.7 added on top
    // The overlay adds no green, so green stays at 0.2 only if the base was drawn; an overlay that
    // replaced it would give 0.
    EXPECT_NEAR(after.g, before.g, 0.02f);   // the first pass is still there underneath
}

// The box is 4 deep around z = 50 and so spans 48 to 52. Far planes at 45 and 30 lie wholly in
// front of it, 60 and 100 behind it. Alternating the cases on one camera also shows that a hidden
// object comes back.
TEST_F(SceneRender, FarClipPlaneHidesObjectsBeyondIt) {
    struct Case {
        float farClip;
        bool visible;
    };
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
    AddMeshObject(engine, "Far", Primitives::Box({12, 12, 4}), {0, 0, 50}, UnlitColour({0, 1, 0, 1}));
    for (Case c : {Case{100.0f, true}, Case{45.0f, false}, Case{60.0f, true}, Case{30.0f, false}}) {
        cam->farClipPlane = c.farClip;
        glm::vec4 centre = Centre(Frame());
        EXPECT_EQ(centre.g > 0.5f, c.visible) << "far clip " << c.farClip;
    }
}

TEST_F(SceneRender, ViewportRectAndCullingMaskLimitWhatACameraDraws) {
    Camera* main = AddCamera({0, 0, 0}, {0, 0, 1}, "Main");
    // Clears bit 5 only, the layer the marker is put on below; the minimap camera keeps its
    // default mask and still sees it.
    main->cullingMask = ~(1u << 5);
    Camera* mini = AddCamera({0, 0, 0}, {0, 0, 1}, "Minimap");
    // The rect counts from the bottom left while image rows run from the top, so this corner
    // covers 0.75 to 1 across and 0 to 0.25 down in the image. Its centre, 0.875 by 0.125, falls
    // inside the first sample below.
    mini->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    mini->depth = 1;
    mini->clearFlags = ClearMode::SolidColor;
    mini->backgroundColor = {0, 0, 1, 1};
    MeshRenderer* r = AddMeshObject(engine, "Marker", Primitives::Box({3, 3, 3}), {0, 0, 5}, UnlitColour({1, 0, 0, 1}));
    r->GetGameObject().SetLayer(5);
    PixelImage img = Frame();
    // Top-right quarter of a quarter (image rows run top down): the minimap, blue with the red marker.
    glm::vec4 miniCentre = ImageStats::Mean(img, ImageStats::Fraction(img, 0.86f, 0.1f, 0.03f, 0.05f));
    glm::vec4 miniEdge = ImageStats::Mean(img, ImageStats::Fraction(img, 0.76f, 0.01f, 0.02f, 0.02f));
    glm::vec4 mainCentre = Centre(img);
    EXPECT_GT(miniCentre.r, 0.9f);
    EXPECT_GT(miniEdge.b, 0.9f);
    EXPECT_LT(mainCentre.r + mainCentre.g + mainCentre.b, 0.05f);  // layer 5 is masked out of the main camera
}

// Two renderers start with one material. Asking the left one for its own material gives it a copy,
// and the offset set on that copy must not reach the right one or the shared original.
TEST_F(SceneRender, OwnMaterialCopyMovesOneRenderersTextureOnly) {
    AddCamera({0, 0, 0}, {0, 0, 1});
    PixelImage halves(2, 1);
    halves.SetPixel(0, 0, {1, 0, 0, 1});
    halves.SetPixel(1, 0, {0, 1, 0, 1});
    auto shared = Material::Create(BuiltinShaders::Unlit(), "halves");
    // Nearest filtering keeps the two texels pure red and pure green; blending between them would
    // blur the colours checked below.
    shared->SetMainTexture(Texture::FromImage(halves, TextureFilter::Nearest, TextureWrap::Repeat));
    shared->SetTextureScale("_MainTex", {0.5f, 1.0f});  // shows the left (red) half
    auto quad = Primitives::Quad(2.0f);
    MeshRenderer* left = AddMeshObject(engine, "Left", quad, {-1.2f, 0, 4}, shared);
    MeshRenderer* right = AddMeshObject(engine, "Right", quad, {1.2f, 0, 4}, shared);

    // With a scale of 0.5 the quad shows u from 0 to 0.5, the red texel; the offset of 0.5 moves
    // that to 0.5 to 1, the green one.
    left->GetMaterial()->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    PixelImage img = Frame();
    glm::vec4 l = ImageStats::Mean(img, ImageStats::Fraction(img, 0.30f, 0.45f, 0.05f, 0.1f));
    glm::vec4 r = ImageStats::Mean(img, ImageStats::Fraction(img, 0.65f, 0.45f, 0.05f, 0.1f));
    EXPECT_GT(l.g, 0.9f);
    EXPECT_LT(l.r, 0.1f);
    EXPECT_GT(r.r, 0.9f);
    EXPECT_LT(r.g, 0.1f);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0.0f));
    EXPECT_EQ(right->SharedMaterial(), shared);
    EXPECT_NE(left->SharedMaterial(), shared);
}

// Zero iterations are compared with a frame taken before the component existed, so an attached but
// idle blur has to leave the image unchanged.
TEST_F(SceneRender, BlurIterationsSoftenTheImageAndZeroLeavesItAlone) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
    auto checker = Material::Create(BuiltinShaders::Unlit(), "checker");
    checker->SetMainTexture(ProceduralTextures::Checker(64, 16, {1, 1, 1, 1}, {0, 0, 0, 1}));
    AddMeshObject(engine, "Board", Primitives::Quad(6.0f), {0, 0, 3}, checker);
    auto contrast = [](const PixelImage& img) {
        // Share of pixels that are clearly black or clearly white.
        return ImageStats::Share(img, ImageStats::Fraction(img, 0.3f, 0.3f, 0.4f, 0.4f), [](const glm::vec4& c) {
            float l = ImageStats::Luma(c);
            return l < 0.1f || l > 0.9f;
        });
    };
    PixelImage sharp = Frame();
    BlurEffect* blur = cam->GetGameObject().AddComponent<BlurEffect>();
    blur->iterations = 0;
    PixelImage zero = Frame();
    blur->iterations = 4;
    PixelImage soft = Frame();
    soft.WritePng(ShotPath("blur-4"));
    EXPECT_GT(contrast(sharp), 0.8f);
    EXPECT_LT(ImageStats::Difference(zero, sharp, ImageStats::Whole(sharp)), 0.002f);
    // Blurring mixes neighbouring black and white squares into greys between 0.1 and 0.9, which
    // the contrast share does not count, so it drops from above 0.8 to below 0.3.
    EXPECT_LT(contrast(soft), 0.3f);
}

}  // namespace nova::test

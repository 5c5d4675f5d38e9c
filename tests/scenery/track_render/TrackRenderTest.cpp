// Each track drawn offscreen from the fly-over's first pose and from behind the
// start grid; the pictures are saved for people to look at and judged by
// image statistics.
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/testing/ImageStats.h"
#include "engine/render/testing/OffscreenRenderer.h"
#include "scenery/track/FlyOverRoute.h"
#include "scenery/track/TrackBuilder.h"
#include "scenery/track/TrackInfo.h"
#include "scenery/track/TrackLayout.h"
#include "scenery/track/TrackScenes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace nova;

namespace {

constexpr int kWidth = 640, kHeight = 360;

class TrackRender : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!OffscreenRenderer::Get()) GTEST_SKIP() << "no offscreen GL: " << OffscreenRenderer::UnavailableReason();
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        RegisterTrackComponents();
        RenderSystem::Install(engine, true).SetScreenSize(kWidth, kHeight);
        target = std::make_unique<RenderTarget>(kWidth, kHeight, TextureFormat::RGBA8, true);
    }
    void TearDown() override { engine.Clear(); }

    PixelImage Shoot(const Vec3& eye, const Quat& rotation, const std::string& file) {
        GameObject* o = engine.CreateObject("Camera");
        o->SetTag("MainCamera");
        o->GetTransform().SetPositionAndRotation(eye, rotation);
        Camera* c = o->AddComponent<Camera>();
        c->targetTexture = target.get();
        c->farClipPlane = 900;
        c->fieldOfView = 60;
        o->AddComponent<Bloom>();
        engine.RunFrames(3, 1.0 / 60.0);
        glFinish();
        PixelImage img = Screenshot::Read(target->Framebuffer(), 0, 0, kWidth, kHeight);
        const std::filesystem::path dir = std::filesystem::path(NOVA_BINARY_DIR) / "render-shots";
        std::filesystem::create_directories(dir);
        img.WritePng((dir / (file + ".png")).string());
        engine.Destroy(o);
        engine.RunFrames(1, 1.0 / 60.0);
        return img;
    }

    Engine engine;
    std::unique_ptr<RenderTarget> target;
};

TEST_P(TrackRender, LooksLikeAGlowingHighway) {
    const std::string name = GetParam();
    TrackBuildOptions options;
    GameObject* track = TrackBuilder::BuildNamed(engine, name, options);
    ASSERT_NE(track, nullptr);
    auto curve = track->GetComponent<TrackInfo>()->curve;

    // From behind the grid at a chase camera's height, looking down the road.
    const TrackFrame behind = curve->Frame(-TrackLayout::kSpawnBehindStart - 10);
    const Vec3 eye = behind.At(0, 3.2f);
    const Vec3 look = curve->Frame(-TrackLayout::kSpawnBehindStart + 25).At(0, 0.5f);
    const PixelImage chase = Shoot(eye, Rotation::LookRotation(look - eye, behind.up), "track-" + name + "-start");

    // From the fly-over's first pose, high above the track.
    auto* route = GameObject::Find("FlyOverRoute")->GetComponent<FlyOverRoute>();
    Vec3 pos;
    Quat rot;
    ASSERT_TRUE(route->Evaluate(0, pos, rot));
    const PixelImage overview = Shoot(pos, rot, "track-" + name + "-flyover");

    for (const PixelImage* img : {&chase, &overview}) {
        // Not blank: sky, road and glow make many colours.
        EXPECT_GT(ImageStats::DistinctColors(*img, 512), 200) << name;
        // The glowing edges and arrows: a few per cent of bright pixels, not a white-out.
        const float bright = ImageStats::BrightShare(*img, ImageStats::Whole(*img), 0.6f);
        EXPECT_GT(bright, 0.003f) << name;
        EXPECT_LT(bright, 0.35f) << name;
    }
    // The road fills the lower middle of the chase view and is darker than its edges' glow:
    // the bottom centre is not sky-black, and the picture is brighter below the horizon.
    const auto lower = ImageStats::Fraction(chase, 0.3f, 0.65f, 0.4f, 0.3f);
    EXPECT_GT(ImageStats::MeanLuma(chase, lower), 0.03f) << name;
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackRender, ::testing::Values("NebulaRing", "CrystalCanyon", "OrbitalSpire", "SolarForge", "FrostHalo", "VoidCitadel"));

}  // namespace

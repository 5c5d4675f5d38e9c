// How the six weapons look in flight and when they hit, seen from beside the
// line of fire: the pictures are written to <build>/render-shots/ for people
// to look at; the checks catch a blank picture or a shot with no glow.
#include "engine/render/Light.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/testing/ImageStats.h"
#include "engine/render/testing/OffscreenRenderer.h"
#include "engine/render/testing/ShotCamera.h"
#include "engine/physics/Rigidbody.h"
#include "tests/weapons/unit/WeaponTestWorld.h"
#include "weapons/bomb/Bomb.h"
#include "weapons/bullets/BulletScript.h"
#include "weapons/missiles/DestroyGuidedMissile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace nova;
using namespace nova::test;

namespace {

constexpr int kWidth = 640, kHeight = 360;

RenderTarget* target = nullptr;

void Present(Engine& e) {
    RenderSystem::Install(e, true).SetScreenSize(kWidth, kHeight);
}

std::string ShotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(NOVA_BINARY_DIR) / "render-shots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Gives each test its own world, sun, floor and render target. A test places the enemy, aims a
// camera with Look, fires, and calls Shot to step the world and judge the picture.
class WeaponLook : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so without an offscreen renderer f stays null,
        // which is why TearDown checks it.
        if (!OffscreenRenderer::Get()) GTEST_SKIP() << OffscreenRenderer::UnavailableReason();
        rt = std::make_unique<RenderTarget>(kWidth, kHeight, TextureFormat::RGBA8, true);
        target = rt.get();
        f = std::make_unique<WeaponTestWorld>(1, LevelItemType::Random, &Present);
        Engine& e = *f->w.race.engine;
        GameObject* sun = e.CreateObject("Sun");
        sun->GetTransform().SetRotation(Rotation::LookRotation({0.4f, -1.0f, 0.5f}));
        sun->AddComponent<Light>()->intensity = 1.0f;
        GameObject* floor = e.CreateObject("Floor");
        // The box is 90 long and centred 30 ahead of the player, so it runs from 15 behind to 75
        // ahead.
        floor->GetTransform().SetPosition(kPlayerAt + Vec3(0, -0.75f, 30));
        auto* mf = floor->AddComponent<MeshFilter>();
        mf->mesh = MeshFilter::MakeShape("Box", Vec3(24, 0.1f, 90), Vec2(1, 1));
        MaterialDesc dark;
        dark.shader = "Nova/Standard";
        dark.color = {0.05f, 0.06f, 0.09f, 1};
        floor->AddComponent<MeshRenderer>()->SetMaterial(dark.Build("Floor"));
    }
    void TearDown() override {
        // The engine is cleared while the world still exists; rt is released only with the
        // fixture, so it outlives the world whose cameras draw into it.
        if (f) f->w.race.engine->Clear();
        f.reset();
    }
    // Both points are offsets from kPlayerAt. Each call adds a new camera object instead of moving
    // an earlier one.
    void Look(const Vec3& eye, const Vec3& at) {
        AddShotCamera(*f->w.race.engine->CreateObject("ShotCamera"), kPlayerAt + eye, kPlayerAt + at, target, 50);
    }
    // Steps `frames`, then writes and checks the picture.
    void Shot(const std::string& name, int frames) {
        f->Step(frames);
        glFinish();
        const PixelImage img = Screenshot::Read(target->Framebuffer(), 0, 0, kWidth, kHeight);
        EXPECT_TRUE(img.WritePng(ShotPath("weapon-" + name))) << name;
        EXPECT_GT(ImageStats::DistinctColors(img, 4096), 150) << name;
        // The share is of the whole picture: 640 * 360 = 230400 pixels, times 0.0005 is 115.2, so
        // at least 116 pixels must be bright.
        EXPECT_GT(ImageStats::BrightShare(img, ImageStats::Whole(img), 0.85f), 0.0005f) << name << ": nothing glows";
    }

    std::unique_ptr<RenderTarget> rt;
    std::unique_ptr<WeaponTestWorld> f;
};

}  // namespace

TEST_F(WeaponLook, BulletsInFlightAndHitting) {
    f->Place(0, Vec3(0, 0, 24));
    Look({7, 3, 8}, {0, 0, 14});
    BulletScript& guns = f->Mount<BulletScript>();
    guns.FireBullet();
    Shot("bullets-flight", 10);
    guns.FireBullet();
    Shot("bullets-hit", 14);
}

TEST_F(WeaponLook, MissileWithItsTrailAndBlast) {
    f->Place(0, Vec3(8, 0, 32));
    Look({-8, 4, 6}, {3, 0, 18});
    ASSERT_TRUE(f->Items().TakeItem(1));
    f->Fire(0, 1);
    Shot("missile-flight", 40);
    auto* m = f->w.race.engine->FindObjectOfType<DestroyGuidedMissile>();
    // Steps until the missile stops flying, but for at most 100 frames, so one that never lands
    // cannot hang the test.
    for (int i = 0; i < 100 && m && m->Flying(); ++i) f->Step();
    Shot("missile-hit", 4);
}

TEST_F(WeaponLook, TheTwoBeams) {
    f->Place(0, Vec3(0, 0, 18));
    Look({6, 3, 2}, {0, 0, 12});
    ASSERT_TRUE(f->Items().TakeItem(3));
    f->buttons[0]->Press();
    Shot("plasma-beam", 12);
    // Item 3 stays in the first slot after its button is let go, so the next item lands in the
    // second and is fired with buttons[1].
    f->buttons[0]->Release();
    f->buttons[0]->isClicked = false;
    f->Step(2);
    ASSERT_TRUE(f->Items().TakeItem(5));  // into the second slot
    f->buttons[1]->Press();
    Shot("lightning-gun", 12);
}

TEST_F(WeaponLook, BombBlastAndShieldBubble) {
    f->Place(0, Vec3(3, 0, 14));
    Look({-7, 4, 2}, {1, 0, 12});
    // The bomb starts 12 ahead and the enemy stands at (3, 0, 14), about 3.6 away (the root of 9 +
    // 4), well inside the reach of 12 passed to Drop.
    GameObject* o = ShotPool::Scene().Take("Weapons/Bomb", kPlayerAt + Vec3(0, 0, 12), Quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    o->GetComponent<Bomb>()->Drop(f->Player(), 50, 12, 6.5f, "Weapons/BombBlast");
    Shot("bomb-dropped", 10);
    Shot("bomb-blast", 18);
    f->Step(150);
    ASSERT_TRUE(f->Items().TakeItem(2));
    // One press is enough: the shield stays up without the button being held, so it is still there
    // for the picture.
    f->Fire(0, 1);
    // Looks at the player from behind, since +z is ahead.
    Look({4, 2.5f, -6}, {0, 0, 0});
    Shot("shield", 10);
}

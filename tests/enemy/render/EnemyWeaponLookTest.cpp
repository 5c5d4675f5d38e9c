// How the computer ships' weapons look when they are fired at the player's
// ship, seen from beside the line of fire: bullets, a missile, both beams, a
// bomb and a shield, each from a computer ship of the game's own template
// started the way its state machine starts it. The pictures are written to
// <build>/render-shots/ for people to look at; each must glow more than the
// same view did before the weapon was fired.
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
#include "tests/weapons/unit/WeaponTestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace nova;
using namespace nova::test;

namespace {

constexpr int kWidth = 640, kHeight = 360;

void Present(Engine& e) { RenderSystem::Install(e, true).SetScreenSize(kWidth, kHeight); }

std::string ShotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(NOVA_BINARY_DIR) / "render-shots";
    std::filesystem::create_directories(dir);
    return (dir / ("enemy-" + name + ".png")).string();
}

struct Case {
    const char* name;
    Weapon weapon;
    Vec3 enemy;  // the computer ship, relative to the player's ship
    Vec3 eye, at;
    int frames;  // from the start of the weapon to the picture
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EnemyWeaponLook : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(EnemyWeaponLook, FiredAtThePlayer) {
    if (!OffscreenRenderer::Get()) GTEST_SKIP() << OffscreenRenderer::UnavailableReason();
    const Case& c = GetParam();
    RenderTarget target(kWidth, kHeight, TextureFormat::RGBA8, true);
    WeaponTestWorld f(1, LevelItemType::Random, &Present);
    Engine& e = *f.w.race.engine;
    GameObject* sun = e.CreateObject("Sun");
    sun->GetTransform().SetRotation(Rotation::LookRotation({0.4f, -1.0f, 0.5f}));
    sun->AddComponent<Light>()->intensity = 1.0f;
    GameObject* floor = e.CreateObject("Floor");
    floor->GetTransform().SetPosition(kPlayerAt + Vec3(0, -0.75f, 0));
    floor->AddComponent<MeshFilter>()->mesh = MeshFilter::MakeShape("Box", Vec3(30, 0.1f, 120), Vec2(1, 1));
    MaterialDesc dark;
    dark.shader = "Nova/Standard";
    dark.color = {0.05f, 0.06f, 0.09f, 1};
    floor->AddComponent<MeshRenderer>()->SetMaterial(dark.Build("Floor"));
    AddShotCamera(*e.CreateObject("ShotCamera"), kPlayerAt + c.eye, kPlayerAt + c.at, &target, 55);

    f.Place(0, c.enemy);
    EnemyAIControl& enemy = f.w.Enemy(0);
    enemy.chaseTarget = &f.Player();
    auto picture = [&] {
        glFinish();
        return Screenshot::Read(target.Framebuffer(), 0, 0, kWidth, kHeight);
    };
    f.Step(3);
    const float before = ImageStats::BrightShare(picture(), ImageStats::Whole(picture()), 0.85f);
    enemy.weaponTime = 3;
    enemy.weaponRoutines.Shooting(c.weapon, c.weapon == Weapon::Bomb ? InfoOf(Weapon::Bomb).power : enemy.weaponTime);
    f.Step(c.frames);
    const PixelImage img = picture();
    EXPECT_TRUE(img.WritePng(ShotPath(c.name)));
    EXPECT_GT(ImageStats::DistinctColors(img, 4096), 150);
    EXPECT_GT(ImageStats::BrightShare(img, ImageStats::Whole(img), 0.85f), before + 0.0005f) << "the weapon adds no glow";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWeapon, EnemyWeaponLook,
    ::testing::Values(Case{"bullets", Weapon::Bullet, {-1.5f, 0, -16}, {15, 6, -9}, {0, 0, -8}, 12},
                      Case{"missile", Weapon::GuidedMissile, {1.5f, 0, -20}, {16, 6, -11}, {0, 0, -10}, 30},
                      Case{"plasma-beam", Weapon::PlasmaBeam, {-1, 0, -15}, {15, 6, -8}, {0, 0, -7}, 12},
                      Case{"lightning-gun", Weapon::LightningGun, {1, 0, -15}, {15, 6, -8}, {0, 0, -7}, 12},
                      Case{"bomb-blast", Weapon::Bomb, {0, 0, 12}, {-13, 6, 4}, {0, 0, 7}, 32},
                      Case{"shield", Weapon::Shield, {2, 0, 10}, {-7, 4, 1}, {1, 0, 7}, 12}),
    [](const ::testing::TestParamInfo<Case>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

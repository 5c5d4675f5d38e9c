// Hull effects, the start-pan effects and billboards: an effect emits from
// its ship's hull and moves with it, lays its overlay only where it should,
// lasts its race time (longer when paused, cut short by death), and goes
// once its longest-lived particles have faded.
#include "LivingSceneryWorld.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderVertex.h"
#include "scenery/effects/CameraFacingBillboard.h"
#include "scenery/effects/MeshEffectScript.h"
#include "scenery/effects/MeshMaterialEffect.h"
#include "scenery/effects/PlayStartingParticleEffects.h"
#include "scenery/effects/RaceEffectState.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nova;
using namespace nova::test;

namespace {

// The race flags the effects read, set by the test.
struct RaceFlags {
    RaceFlags() {
        RaceEffectState::SetQuery([this] { return flags; });
    }
    ~RaceFlags() { RaceEffectState::SetQuery(nullptr); }
    RaceEffectFlags flags;
};

// A race ship as the effects see it: "RollRotater" whose first child is the hull.
struct Ship {
    explicit Ship(LivingSceneryWorld& w) {
        root = w.Make("Player");
        GameObject* roll = w.Make("RollRotater", &root->GetTransform());
        GameObject* hull = w.Make("Comet", &roll->GetTransform());
        hull->AddComponent<MeshFilter>()->mesh = MeshFilter::SharedShape("Sphere", {1, 1, 1}, {1, 1});
        renderer = hull->AddComponent<MeshRenderer>();
        hullMaterial = Material::Create(BuiltinShaders::Standard(), "Hull");
        renderer->SetSharedMaterial(hullMaterial);
    }
    GameObject* root;
    MeshRenderer* renderer;
    std::shared_ptr<Material> hullMaterial;
};

MeshEffectScript* SpawnOn(Ship& ship, const char* effect, float seconds, bool autoDestroy) {
    return MeshEffectScript::PlayOnShip(*ship.root, effect, seconds, autoDestroy);
}

}  // namespace

TEST(MeshEffect, EmitsFromTheHullFollowsTheShipAndEndsOnTime) {
    LivingSceneryWorld w;
    RaceFlags race;
    Ship ship(w);
    ASSERT_EQ(MeshEffectScript::HullOf(*ship.root), ship.renderer);
    MeshEffectScript* e = SpawnOn(ship, MeshEffectScript::kItemEffect, MeshEffectScript::kItemSeconds, true);
    ASSERT_NE(e, nullptr);
    Ref<GameObject> effect = &e->GetGameObject();
    EXPECT_EQ(e->Target(), ship.renderer);
    const auto systems = effect->GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    for (ParticleSystem* ps : systems) {
        EXPECT_TRUE(ps->IsPlaying());
        EXPECT_EQ(ps->Main().shape, EmitterShape::Mesh) << "particles rise from the hull";
    }
    ship.root->GetTransform().SetPosition({30, 2, 5});
    w.Step();
    EXPECT_EQ(effect->GetTransform().Position(), Vec3(30, 2, 5)) << "it rides on the ship";
    w.Step(85);  // 1.72 s
    EXPECT_FALSE(e->Ending());
    w.Step(6);  // past 1.8 s
    EXPECT_TRUE(e->Ending());
    for (ParticleSystem* ps : systems) EXPECT_FALSE(ps->IsEmitting());
    w.Step(60);  // the last particles fade (at most 0.9 s)
    EXPECT_FALSE(effect);
}

// A racing ship covers 5 m a frame: the race's hull effects must keep their
// particles round the hull, not strew them along the road behind it.
TEST(MeshEffect, TheRaceEffectsStayOnAFastShip) {
    LivingSceneryWorld w;
    RaceFlags race;
    for (const char* name : {MeshEffectScript::kItemEffect, MeshEffectScript::kBoostEffect,
                             MeshEffectScript::kKillEffect, MeshEffectScript::kHealEffect,
                             MeshEffectScript::kShieldEffect}) {
        SCOPED_TRACE(name);
        Ship ship(w);
        MeshEffectScript* e = SpawnOn(ship, name, 5, true);
        ASSERT_NE(e, nullptr);
        const auto systems = e->GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
        Vec3 at(0.0f);
        for (int frame = 0; frame < 25; ++frame) {
            at.z += 5.0f;
            ship.root->GetTransform().SetPosition(at);
            for (ParticleSystem* ps : systems) ps->Simulate(0.02f);
        }
        int seen = 0;
        float farthest = 0;
        for (ParticleSystem* ps : systems)
            for (const ParticleInstance& p : ps->Emitter().Instances()) {
                ++seen;
                farthest = std::max(farthest, glm::length(p.position - at));
            }
        EXPECT_GT(seen, 10);
        EXPECT_LT(farthest, 3.0f) << "within a hull's reach of the ship";
        Engine::Get().Destroy(ship.root);
        w.Step();
    }
}

TEST(MeshEffect, PauseHoldsTheTimeAndDeathEndsItAtOnce) {
    LivingSceneryWorld w;
    RaceFlags race;
    Ship ship(w);
    // Held by handle: an effect that has ended may already be gone.
    Ref<MeshEffectScript> e = SpawnOn(ship, MeshEffectScript::kItemEffect, MeshEffectScript::kItemSeconds, true);
    w.Step(50);  // 1 s
    race.flags.isPaused = true;
    w.Step(100);  // paused for 2 s (frames go on)
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->Ending());
    race.flags.isPaused = false;
    w.Step(35);  // 0.7 s more: 1.7 s of race time
    ASSERT_TRUE(e) << "the paused time does not count";
    EXPECT_FALSE(e->Ending()) << "the paused time does not count";
    w.Step(8);
    EXPECT_TRUE(!e || e->Ending());

    Ref<MeshEffectScript> second =
        SpawnOn(ship, MeshEffectScript::kKillEffect, MeshEffectScript::kKillSeconds, true);
    w.Step(5);
    ASSERT_TRUE(second);
    race.flags.isDead = true;
    w.Step(2);
    EXPECT_TRUE(!second || second->Ending()) << "the player died: the effect ends at once";
}

// The overlay only with high quality and effects open (no saved settings
// here: the defaults are high and open); in the garage always. It is drawn
// over every part of the hull and leaves the hull's own materials alone;
// ending the effect takes it off.
TEST(MeshEffect, OverlayLaidOverTheHullAndTakenOff) {
    LivingSceneryWorld w;
    RaceFlags race;
    Ship ship(w);
    auto* mesh = ship.renderer->GetComponent<MeshFilter>();
    mesh->mesh = std::make_shared<Mesh>();
    mesh->mesh->SetGeometry({{}, {}, {}, {}, {}, {}}, {0, 1, 2, 3, 4, 5}, {{0, 3}, {3, 3}});  // two parts
    const auto hullMaterials = ship.renderer->SharedMaterials();
    MeshEffectScript* boost = SpawnOn(ship, MeshEffectScript::kBoostEffect, MeshEffectScript::kBoostSeconds, false);
    ASSERT_TRUE(boost->OverlayUsed());
    Ref<GameObject> overlay = boost->Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(&overlay->GetTransform().Parent()->GetGameObject(), &ship.renderer->GetGameObject()) << "rides on the hull";
    auto* drawn = overlay->GetComponent<MeshRenderer>();
    ASSERT_EQ(drawn->MaterialCount(), 2) << "one per part of the hull";
    EXPECT_EQ(overlay->GetComponent<MeshFilter>()->mesh, mesh->mesh);
    EXPECT_EQ(ship.renderer->SharedMaterials(), hullMaterials);
    w.Step(200);
    EXPECT_FALSE(boost->Ending()) << "a boost's effect lasts until the boost ends it";
    boost->End();
    w.Step();
    EXPECT_FALSE(overlay);
    EXPECT_EQ(ship.renderer->SharedMaterials(), hullMaterials);

    MeshEffectScript* garage = MeshEffectScript::SpawnInGarage(MeshEffectScript::kGarageEffect, ship.renderer,
                                                               &ship.root->GetTransform(),
                                                               MeshEffectScript::kGarageSeconds);
    EXPECT_TRUE(garage->Overlay());
    w.Step(80);
    EXPECT_TRUE(garage->Ending()) << "1.5 s of game time";
    EXPECT_EQ(garage->Overlay(), nullptr);
}

// At normal quality, or with the effects closed, a race effect shows its
// particles but no overlay; in the garage the overlay is always there.
TEST(MeshEffect, NoOverlayOnWeakerSettings) {
    for (auto [quality, effects] : {std::pair{GraphicsQuality::Normal, VisualEffects::Open},
                                    std::pair{GraphicsQuality::High, VisualEffects::Close}}) {
        LivingSceneryWorld w;
        WithGameController game(w);
        game.gc->gameSettings.graphicsQuality = quality;
        game.gc->gameSettings.visualEffects = effects;
        RaceFlags race;
        Ship ship(w);
        MeshEffectScript* e = SpawnOn(ship, MeshEffectScript::kItemEffect, MeshEffectScript::kItemSeconds, true);
        EXPECT_FALSE(e->OverlayUsed());
        EXPECT_EQ(e->Overlay(), nullptr);
        for (ParticleSystem* ps : e->GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_TRUE(ps->IsPlaying());
        MeshEffectScript* g = MeshEffectScript::SpawnInGarage(MeshEffectScript::kGarageEffect, ship.renderer,
                                                              &ship.root->GetTransform(),
                                                              MeshEffectScript::kGarageSeconds);
        EXPECT_NE(g->Overlay(), nullptr);
    }
}

TEST(MeshEffect, GoesOnlyAfterTheLongestLivedSystem) {
    LivingSceneryWorld w;
    RaceFlags race;
    Ship ship(w);
    GameObject* o = w.Make("TwoSystems");
    auto* script = o->AddComponent<MeshEffectScript>();
    auto* shortLived = w.Make("Short", &o->GetTransform())->AddComponent<ParticleSystem>();
    auto* longLived = w.Make("Long", &o->GetTransform())->AddComponent<ParticleSystem>();
    shortLived->Main().startLifetime = 0.2f;
    longLived->Main().startLifetime = 1.5f;
    for (ParticleSystem* ps : {shortLived, longLived}) {
        ps->Main().playOnAwake = false;
        ps->Main().rateOverTime = 50;
    }
    Ref<GameObject> effect = o;
    script->SetEffectProperties(ship.renderer, 0.5f, true);
    w.Step(30);  // 0.6 s: ended, both stopped
    EXPECT_TRUE(script->Ending());
    w.Step(20);  // 1 s after the stop the short ones are long gone
    EXPECT_FALSE(shortLived->IsAlive(false));
    EXPECT_TRUE(longLived->IsAlive(false));
    EXPECT_TRUE(effect);
    w.Step(60);  // 2.2 s: the last of them, emitted at 0.5 s, lived 1.5 s
    EXPECT_FALSE(effect) << "gone once the long-lived particles faded";
}

// Played from the scene's start, stopped once the start pan is over.
TEST(StartingEffects, PlayDuringTheStartPanOnly) {
    LivingSceneryWorld w;
    RaceFlags race;
    race.flags.isPanningCameraOut = false;
    auto* ps = w.Make("Fountain")->AddComponent<ParticleSystem>();
    ps->Main().playOnAwake = false;
    auto* start = w.Make("StartFountains")->AddComponent<PlayStartingParticleEffects>();
    start->sceneParticleSystems = {ps};
    w.Step();
    EXPECT_TRUE(ps->IsPlaying());
    w.Step(100);
    EXPECT_TRUE(ps->IsPlaying());
    race.flags.isPanningCameraOut = true;
    w.Step(2);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(CameraFacingBillboard, ScalesWithSquaredDistanceAndTakesTheCamerasTurn) {
    LivingSceneryWorld w;
    GameObject* cam = w.Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->GetTransform().SetRotation(Rotation::Euler(10, 35, 0));
    GameObject* sign = w.Make("Sign");
    auto* b = sign->AddComponent<CameraFacingBillboard>();
    w.Step();
    struct Case {
        float distance, scale;
    } cases[] = {{40, 1.5f}, {3, 1.0f}, {5, 1.0f}, {30, 1.5f}, {std::sqrt(0.5f * (25 + 900)), 1.25f}};
    for (const Case& c : cases) {
        sign->GetTransform().SetPosition(cam->GetTransform().Position() + cam->GetTransform().Forward() * c.distance);
        w.Step();
        EXPECT_NEAR(sign->GetTransform().LocalScale().x, c.scale, 1e-4f) << c.distance << " m";
        EXPECT_NEAR(b->ScaleAt(c.distance * c.distance), c.scale, 1e-4f);
    }
    const float d = std::abs(glm::dot(sign->GetTransform().Rotation(), cam->GetTransform().Rotation()));
    EXPECT_NEAR(d, 1.0f, 1e-4f) << "turned the way the camera looks";
    // Nobody watches: the sign is left as it was.
    RenderSystem::Find()->SetUnwatched(true);
    sign->GetTransform().SetPosition(cam->GetTransform().Position() + cam->GetTransform().Forward() * 40.0f);
    w.Step();
    EXPECT_NEAR(sign->GetTransform().LocalScale().x, cases[4].scale, 1e-4f);
}

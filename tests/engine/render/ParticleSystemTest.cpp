// Particle systems: emission, lifetime, stop behaviours and children. Drawn
// offscreen where GL exists; the same rules hold headless (no GL at all).
#include "RenderFixture.h"

#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace nova::test {

namespace {

// A one-shot burst of 40 particles that live 0.5 s, in front of a camera at the origin.
ParticleSystem* AddBurst(Engine& e, const char* name, Transform* parent = nullptr) {
    GameObject* o = e.CreateObject(name, parent);
    o->GetTransform().SetPosition({0, 0, 6});
    ParticleSystem* ps = o->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->Main();
    s.duration = 0.2f;
    s.looping = false;
    s.rateOverTime = 0.0f;
    s.bursts = {ParticleBurst{0.0f, 40, 1, 0.0f}};
    s.startLifetime = 0.5f;
    s.startSpeed = 0.5f;
    s.startSize = 1.0f;
    s.startColor = s.startColorAlt = {1, 1, 1, 1};
    s.shape = EmitterShape::Sphere;
    s.radius = 0.3f;
    return ps;
}

}  // namespace

using ParticlesDrawn = SceneRenderFixture;

TEST_F(ParticlesDrawn, BurstShowsThenDiesAndTheSystemStopsByItself) {
    AddCamera({0, 0, 0}, {0, 0, 1});
    ParticleSystem* ps = AddBurst(engine, "Burst");
    PixelImage during = Frame(3);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 40);
    EXPECT_GT(ImageStats::MeanLuma(during, ImageStats::Fraction(during, 0.4f, 0.4f, 0.2f, 0.2f)), 0.3f);
    EXPECT_EQ(system->LastStats().particlesDrawn, 40);

    PixelImage after = Frame(40);  // 0.67 s more: every particle is older than 0.5 s
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_LT(ImageStats::MeanLuma(after, ImageStats::Whole(after)), 0.01f);
}

// The same rules without any GL: headless runs keep particle timing.
// Headless systems skip shapes, speeds and colours but keep the schedule:
// a looping rate, bursts and a non-looping end give the same counts and the
// same moment of stopping as a drawn system with the same settings.
TEST(ParticlesHeadless, UndrawnSystemsKeepTheDrawnCountsAndStops) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.rateOverTime = 30.0f;
    s.bursts = {ParticleBurst{0.25f, 12, 2, 0.3f}};
    s.startLifetime = 0.4f;
    s.maxParticles = 25;
    s.startDelay = 0.1f;
    ParticleEmitter drawn(s), undrawn(s);
    drawn.Play();
    undrawn.Play();
    bool sawCap = false;
    for (int frame = 0; frame < 120; ++frame) {
        drawn.Simulate(1.0f / 60.0f, glm::mat4(1.0f));
        undrawn.Simulate(1.0f / 60.0f, glm::mat4(1.0f), false);
        ASSERT_EQ(undrawn.ParticleCount(), drawn.ParticleCount()) << "frame " << frame;
        ASSERT_EQ(undrawn.IsPlaying(), drawn.IsPlaying()) << "frame " << frame;
        ASSERT_EQ(undrawn.IsAlive(), drawn.IsAlive()) << "frame " << frame;
        sawCap |= drawn.ParticleCount() == 25;
        EXPECT_TRUE(undrawn.Instances().empty());
    }
    EXPECT_TRUE(sawCap);
    EXPECT_FALSE(drawn.IsPlaying());  // ended by itself within the two seconds
}

TEST(ParticlesHeadless, StopBehavioursAndChildren) {
    struct Case {
        const char* name;
        StopBehavior behavior;
        bool aliveRightAfterStop;
    };
    for (Case c : {Case{"stop emitting", StopBehavior::StopEmitting, true},
                   Case{"stop and clear", StopBehavior::StopEmittingAndClear, false}}) {
        Engine engine;
        RenderSystem::Install(engine, false);
        ParticleSystem* parent = AddBurst(engine, "Parent");
        parent->Main().looping = true;
        parent->Main().bursts.clear();
        parent->Main().rateOverTime = 100.0f;
        ParticleSystem* child = AddBurst(engine, "Child", &parent->GetTransform());
        engine.RunFrames(6, 1.0 / 60.0);
        ASSERT_GT(parent->ParticleCount(), 0) << c.name;
        ASSERT_EQ(child->ParticleCount(), 40) << c.name;

        parent->Stop(true, c.behavior);
        EXPECT_FALSE(parent->IsPlaying()) << c.name;
        EXPECT_FALSE(parent->IsEmitting()) << c.name;
        EXPECT_EQ(parent->IsAlive(), c.aliveRightAfterStop) << c.name;
        engine.RunFrames(40, 1.0 / 60.0);
        EXPECT_FALSE(parent->IsAlive()) << c.name;
        EXPECT_EQ(parent->ParticleCount(), 0) << c.name;
    }
}

TEST(ParticlesHeadless, ParentIsAliveWhileAChildStillHasParticles) {
    Engine engine;
    RenderSystem::Install(engine, false);
    ParticleSystem* parent = AddBurst(engine, "Parent");
    parent->Main().bursts.clear();  // emits nothing itself
    ParticleSystem* child = AddBurst(engine, "Child", &parent->GetTransform());
    child->Main().startLifetime = 2.0f;
    engine.RunFrames(30, 1.0 / 60.0);  // the parent's 0.2 s cycle is over
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_TRUE(parent->IsAlive());
    engine.RunFrames(120, 1.0 / 60.0);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST(ParticlesHeadless, StartDelayAndTimeScaleZeroHoldEmission) {
    Engine engine;
    RenderSystem::Install(engine, false);
    ParticleSystem* ps = AddBurst(engine, "Delayed");
    ps->Main().playOnAwake = true;
    ps->Stop(true, StopBehavior::StopEmittingAndClear);
    ps->Main().startDelay = 0.5f;
    ps->Play();
    engine.RunFrames(20, 1.0 / 60.0);  // 0.33 s: still waiting
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    Time::SetTimeScale(0.0f);
    engine.RunFrames(60, 1.0 / 60.0);
    EXPECT_EQ(ps->ParticleCount(), 0);  // paused game time does not count down the delay
    Time::SetTimeScale(1.0f);
    engine.RunFrames(15, 1.0 / 60.0);   // 0.58 s of game time in all
    EXPECT_EQ(ps->ParticleCount(), 40);
}

TEST(ParticlesHeadless, EmitsFromTheSurfaceOfAMeshRenderer) {
    Engine engine;
    RenderSystem::Install(engine, false);
    ParticleSystem* ps = AddBurst(engine, "FromMesh");
    ps->Main().startSpeed = 0.0f;
    ps->Main().simulationSpace = SimulationSpace::World;
    GameObject* target = engine.CreateObject("Hull");
    target->GetTransform().SetPosition({10, 0, 0});
    auto* filter = target->AddComponent<MeshFilter>();
    filter->mesh = Primitives::Box({2, 2, 2});
    MeshRenderer* mr = target->AddComponent<MeshRenderer>();
    ps->Stop(true, StopBehavior::StopEmittingAndClear);
    ps->SetShapeMeshRenderer(mr);
    ps->Play();
    engine.RunFrames(2, 1.0 / 60.0);
    ASSERT_EQ(ps->ParticleCount(), 40);
    for (const ParticleInstance& p : ps->Emitter().Instances()) {
        glm::vec3 d = glm::abs(p.position - glm::vec3(10, 0, 0));
        float maxAxis = std::max({d.x, d.y, d.z});
        EXPECT_NEAR(maxAxis, 1.0f, 1e-3f);  // on a face of the 2x2x2 box around (10, 0, 0)
    }
}

}  // namespace nova::test

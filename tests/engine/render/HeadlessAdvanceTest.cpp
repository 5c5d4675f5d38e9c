// Headless frames advance exactly the particle systems and trails that are
// enabled on active objects: whichever way one is switched off, it holds still,
// and it carries on once switched back on. A run nobody watches keeps no trails.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace nova::test {

TEST(HeadlessAdvance, SwitchedOffSystemsAndTrailsHoldStillAndResume) {
    struct Scene {
        GameObject* parent;
        GameObject* self;
        GameObject* inactive;
        ParticleSystem* particles;
        TrailRenderer* trail;
    };
    struct Case {
        const char* name;
        void (*off)(Scene&);
        void (*on)(Scene&);
    };
    const Case cases[] = {
        {"parent deactivated", [](Scene& s) { s.parent->SetActive(false); },
         [](Scene& s) { s.parent->SetActive(true); }},
        {"object deactivated", [](Scene& s) { s.self->SetActive(false); }, [](Scene& s) { s.self->SetActive(true); }},
        {"components disabled",
         [](Scene& s) {
             s.particles->SetEnabled(false);
             s.trail->SetEnabled(false);
         },
         [](Scene& s) {
             s.particles->SetEnabled(true);
             s.trail->SetEnabled(true);
         }},
        {"moved under an inactive object", [](Scene& s) { s.self->GetTransform().SetParent(&s.inactive->GetTransform()); },
         [](Scene& s) { s.self->GetTransform().SetParent(&s.parent->GetTransform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        RenderSystem::Install(engine, false);
        Scene s{};
        s.parent = engine.CreateObject("Parent");
        s.inactive = engine.CreateObject("Shelf");
        s.inactive->SetActive(false);
        s.self = engine.CreateObject("Emitter", &s.parent->GetTransform());
        s.particles = s.self->AddComponent<ParticleSystem>();
        ParticleSettings& p = s.particles->Main();
        p.looping = true;
        p.rateOverTime = 100.0f;
        p.startLifetime = 1.0f;
        s.trail = s.self->AddComponent<TrailRenderer>();
        s.trail->SetTime(5.0f);
        float x = 0.0f;
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                x += 1.0f;
                s.self->GetTransform().SetPosition({x, 0, 0});
                engine.RunFrames(1, 1.0 / 60.0);
            }
        };
        frames(30);
        ASSERT_GT(s.particles->ParticleCount(), 20);
        ASSERT_GT(s.trail->PointCount(), 20);

        c.off(s);
        const int particles = s.particles->ParticleCount(), points = s.trail->PointCount();
        frames(90);  // longer than a particle lives
        EXPECT_EQ(s.particles->ParticleCount(), particles);
        EXPECT_EQ(s.trail->PointCount(), points);

        c.on(s);
        frames(5);
        EXPECT_NE(s.particles->ParticleCount(), particles);
        EXPECT_EQ(s.trail->PointCount(), points + 5);
    }
}

// A run nobody watches still ages the particles (the game reads whether a
// system still plays) but keeps no trail points, which only drawing uses.
TEST(HeadlessAdvance, UnwatchedRunsAgeParticlesAndKeepNoTrail) {
    Engine engine;
    RenderSystem::Install(engine, false).SetUnwatched(true);
    GameObject* o = engine.CreateObject("Emitter");
    auto* particles = o->AddComponent<ParticleSystem>();
    particles->Main().looping = true;
    particles->Main().rateOverTime = 100.0f;
    particles->Main().startLifetime = 0.5f;
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(5.0f);
    for (int i = 0; i < 30; ++i) {
        o->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        engine.RunFrames(1, 1.0 / 60.0);
    }
    EXPECT_GT(particles->ParticleCount(), 20);
    EXPECT_EQ(trail->PointCount(), 0);
    particles->Stop();
    engine.RunFrames(60, 1.0 / 60.0);  // longer than a particle lives
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_FALSE(particles->IsPlaying());
}

}  // namespace nova::test

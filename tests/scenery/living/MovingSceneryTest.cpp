// Meteors, meteor fields, planets and the small movers: where they are at a
// given game time, how fast they turn, how many a field spawns and how long
// things live.
#include "LivingSceneryWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "scenery/moving/CreateMeteor.h"
#include "scenery/moving/Destroy.h"
#include "scenery/moving/DestroyMeteor.h"
#include "scenery/moving/DestroyPlanet.h"
#include "scenery/moving/MeteorMovement.h"
#include "scenery/moving/PlanetRotation.h"
#include "scenery/moving/RandomizeRotAndScale.h"
#include "scenery/moving/Rotate.h"
#include "scenery/moving/RotatingObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nova;
using namespace nova::test;

namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return 2.0f * std::acos(d) * 180.0f / kPi;
}

}  // namespace

TEST(MeteorMovement, OffsetsOfEveryPattern) {
    using Axes = MeteorMovement::MotionAxes;
    struct Case {
        Axes axes;
        int direction;
        double t;
        Vec3 expected;
    } cases[] = {
        // Amplitude 2, frequency pi, phase 0: s = 0, c = 1 at t = 0; s = 1, c = 0 at t = 0.5.
        {Axes::xz_CircleMotion, 1, 0.0, {2, 0, 0}},
        {Axes::xz_CircleMotion, 1, 0.5, {0, 0, 2}},
        {Axes::xz_CircleMotion, -1, 0.0, {2, 0, 0}},  // the sense only turns the xy circle
        {Axes::xy_CircleMotion, 1, 0.0, {2, 0, 0}},
        {Axes::xy_CircleMotion, -1, 0.0, {-2, 0, 0}},
        {Axes::xy_CircleMotion, -1, 0.5, {0, 2, 0}},
        {Axes::yz_CircleMotion, 1, 0.0, {0, 0, 2}},
        {Axes::x_AxesMotion, 1, 0.5, {2, 0, 0}},
        {Axes::y_AxesMotion, 1, 0.5, {0, 2, 0}},
        {Axes::z_AxesMotion, 1, 0.5, {0, 0, 2}},
        {Axes::xy_CrossMotion, 1, 0.5, {2, 2, 0}},
        {Axes::yz_CrossMotion, 1, 0.5, {0, 2, 2}},
        {Axes::xz_CrossMotion, 1, 1.5, {-2, 0, -2}},
    };
    for (const Case& c : cases) {
        LivingSceneryWorld w;
        auto* m = w.Make("Meteor")->AddComponent<MeteorMovement>();
        m->amplitude = 2;
        m->frequency = kPi;
        m->motionAxes = c.axes;
        m->motionDirection = static_cast<MeteorMovement::MotionDirection>(c.direction);
        w.Step(0, 0);
        m->motionDir = c.direction;
        ExpectNear(m->Offset(c.t), c.expected, 1e-4f, "pattern " + std::to_string(static_cast<int>(c.axes)));
    }
}

// Live: the offset is taken in the meteor's starting axes, the spin is per
// frame, and a new centre makes the meteor jump by its current offset.
TEST(MeteorMovement, MovesInItsStartingAxesAndTakesANewCentre) {
    LivingSceneryWorld w;
    GameObject* o = w.Make("Meteor");
    o->GetTransform().SetPositionAndRotation({10, 5, 0}, Rotation::Euler(0, 90, 0));  // x axis along world -z
    auto* m = o->AddComponent<MeteorMovement>();
    m->amplitude = 2;
    m->frequency = kPi;
    m->motionAxes = MeteorMovement::MotionAxes::x_AxesMotion;
    w.Step(25);  // 0.5 s: sin = 1
    const double t = Time::GameTime();
    const Vec3 axisX = Rotation::Euler(0, 90, 0) * Vec3(1, 0, 0);
    ExpectNear(o->GetTransform().Position(), Vec3(10, 5, 0) + axisX * 2.0f * static_cast<float>(std::sin(t * kPi)), 1e-3f,
               "swings along its own x axis");
    const Vec3 before = o->GetTransform().Position();
    const Vec3 offset = before - m->DefaultPos();
    m->changeDefaultPos = true;
    w.Step();
    ExpectNear(m->DefaultPos(), before, 1e-4f, "the current place is the new centre");
    const Vec3 expected = before + axisX * 2.0f * static_cast<float>(std::sin(Time::GameTime() * kPi));
    ExpectNear(o->GetTransform().Position(), expected, 1e-3f, "and the swing goes on round it");
    EXPECT_GT(glm::length(offset), 1.0f);
    EXPECT_FALSE(m->changeDefaultPos) << "the request is cleared";
}

TEST(MeteorField, SpawnsCeilOfTheCountOnOrInsideItsBall) {
    struct Case {
        float number;
        bool inside;
        int expected;
    } cases[] = {{2.5f, false, 3}, {0.0f, false, 0}, {-4.0f, true, 0}, {12.0f, true, 12}};
    for (const Case& c : cases) {
        LivingSceneryWorld w;
        GameObject* field = w.Make("Field");
        field->GetTransform().SetPosition({50, 10, -20});
        auto* f = field->AddComponent<CreateMeteor>();
        f->meteorPrefab = "Scenery/Meteor";
        f->meteorNumber = c.number;
        f->radius = 8;
        f->isInsideUnitSphere = c.inside;
        f->scaleMin = 0.5f;
        f->scaleMax = 1.5f;
        w.Step();
        ASSERT_EQ(field->GetTransform().ChildCount(), c.expected) << c.number;
        for (int i = 0; i < c.expected; ++i) {
            const Transform& m = *field->GetTransform().GetChild(i);
            const float d = glm::length(m.Position() - Vec3(50, 10, -20));
            if (c.inside)
                EXPECT_LE(d, 8.0f + 1e-3f);
            else
                EXPECT_NEAR(d, 8.0f, 1e-3f) << "on the sphere";
            EXPECT_GE(m.LocalScale().x, 0.5f);
            EXPECT_LE(m.LocalScale().x, 1.5f);
            EXPECT_EQ(m.LocalScale().x, m.LocalScale().z) << "uniform";
            EXPECT_TRUE(m.GetGameObject().CompareTag("Meteor"));
        }
    }
}

// The whole field spins by degrees per second and sways 3 m along world z.
TEST(MeteorField, SpinsAndSwaysAsAWhole) {
    LivingSceneryWorld w;
    GameObject* field = w.Make("Field");
    field->GetTransform().SetPosition({0, 0, 100});
    auto* f = field->AddComponent<CreateMeteor>();
    f->meteorPrefab = "Scenery/Meteor";
    f->meteorNumber = 4;
    f->rotateThisObject = {0, 30, 0};
    f->isRotateOn = true;
    f->isTranslateOn = true;
    w.Step();
    const Quat start = field->GetTransform().Rotation();
    w.Step(50);  // one second
    EXPECT_NEAR(AngleBetween(start, field->GetTransform().Rotation()), 30.0f, 0.5f);
    const double t = Time::GameTime();
    ExpectNear(field->GetTransform().Position(), Vec3(0, 0, 100 + 3.0f * static_cast<float>(std::cos(2.0 * t))), 1e-3f,
               "sways along z");
}

// A field's meteor breaks up when a ship flies into it; whatever hit it is named in the log.
TEST(MeteorField, AMeteorGoesWhenSomethingFliesIntoIt) {
    LivingSceneryWorld w;
    GameObject* field = w.Make("Field");
    field->SetTag("Meteor");
    auto* f = field->AddComponent<CreateMeteor>();
    f->meteorPrefab = "Scenery/Meteor";
    f->meteorNumber = 1;
    f->radius = 0;
    w.Step();
    ASSERT_EQ(field->GetTransform().ChildCount(), 1);
    Ref<GameObject> meteor = &field->GetTransform().GetChild(0)->GetGameObject();
    GameObject* ship = w.Make("Ship");
    ship->SetLayer(Layers::NameToLayer("CheckCollider"));
    ship->GetTransform().SetPosition({0, 0, -6});
    auto* rb = ship->AddComponent<Rigidbody>();
    rb->useGravity = false;
    ship->AddComponent<SphereCollider>()->radius = 0.5f;
    w.Step(3);
    EXPECT_TRUE(meteor) << "still there while nothing touches it";
    LogCapture log;
    ship->GetTransform().SetPosition({0, 0, 0});
    w.Step(3);
    EXPECT_FALSE(meteor) << "gone after the contact";
    EXPECT_TRUE(log.contains("meteor yok et: Ship"));
}

TEST(MovingScenery, TurningRatesAndLifetimes) {
    LivingSceneryWorld w;
    auto* planet = w.Make("Planet")->AddComponent<PlanetRotation>();
    planet->rotationAngle_X = planet->rotationAngle_Z = 0;
    planet->rotationAngle_Y = 0.5f;
    GameObject* spinner = w.Make("Spinner");
    spinner->AddComponent<Rotate>();  // 90 degrees per second about x by default
    GameObject* timed = w.Make("Timed");
    timed->AddComponent<Destroy>();  // 3 s by default
    Ref<GameObject> timedRef = timed;
    w.Step();
    const Quat planetStart = planet->GetTransform().Rotation();
    const Quat spinStart = spinner->GetTransform().Rotation();
    // Ten frames of 0.05 s: per-frame spin ignores the frame time, per-second spin does not.
    w.Step(10, 0.05);
    EXPECT_NEAR(AngleBetween(planetStart, planet->GetTransform().Rotation()), 5.0f, 0.05f);
    EXPECT_NEAR(AngleBetween(spinStart, spinner->GetTransform().Rotation()), 45.0f, 0.2f);
    const Vec3 axis = glm::axis(spinner->GetTransform().Rotation());
    EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-3f) << "about x";
    w.Step(105);  // 2.1 + 0.52 s after creation
    EXPECT_TRUE(timedRef);
    w.Step(30);
    EXPECT_FALSE(timedRef) << "gone 3 s after it started";
}

// In a run nobody watches a spinning decoration rests, unless something below
// it meets other things or makes a sound; a watched run turns them all.
TEST(MovingScenery, UnwatchedRunsLeaveOnlyDecorationAtRest) {
    for (bool unwatched : {true, false}) {
        SCOPED_TRACE(unwatched ? "unwatched" : "watched");
        LivingSceneryWorld w;
        RenderSystem::Find()->SetUnwatched(unwatched);
        GameObject* rock = w.Make("Rock");
        rock->AddComponent<Rotate>();
        GameObject* meteor = w.Make("Meteor");
        meteor->AddComponent<Rotate>();
        w.Make("Body", &meteor->GetTransform())->AddComponent<SphereCollider>();
        GameObject* humming = w.Make("Humming");
        humming->AddComponent<Rotate>();
        humming->AddComponent<AudioSource>();
        const Quat start = rock->GetTransform().Rotation();
        w.Step(10, 0.05);
        EXPECT_NEAR(AngleBetween(start, rock->GetTransform().Rotation()), unwatched ? 0.0f : 45.0f, 0.2f);
        EXPECT_NEAR(AngleBetween(start, meteor->GetTransform().Rotation()), 45.0f, 0.2f);
        EXPECT_NEAR(AngleBetween(start, humming->GetTransform().Rotation()), 45.0f, 0.2f);
    }
}

TEST(MovingScenery, PlanetsAreLeftOutOnlyOnGles2) {
    for (bool gles2 : {false, true}) {
        LivingSceneryWorld w;
        DestroyPlanet::gles2Device = gles2;
        Ref<GameObject> planet = w.Make("Planet");
        planet->AddComponent<DestroyPlanet>();
        w.Step();
        EXPECT_EQ(static_cast<bool>(planet), !gles2);
        DestroyPlanet::gles2Device = false;
    }
}

// Each enabling rolls the object further and resizes it from its original size.
TEST(MovingScenery, RandomRollAccumulatesAndScaleStaysInRange) {
    LivingSceneryWorld w;
    GameObject* o = w.Make("Rock");
    o->GetTransform().SetLocalScale({2, 2, 2});
    o->SetActive(false);
    auto* r = o->AddComponent<RandomizeRotAndScale>();
    r->MinScale = 1.5f;
    r->MaxScale = 2.0f;
    r->MinRotation = 10;
    r->MaxRotaion = 10;
    for (int i = 1; i <= 3; ++i) {
        o->SetActive(true);
        const float s = o->GetTransform().LocalScale().x;
        EXPECT_GE(s, 3.0f);
        EXPECT_LE(s, 4.0f) << "a factor of the size it was made with, not of the last one";
        EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, 10.0f * i, 1e-2f);
        o->SetActive(false);
    }
}

// A drag turns the showcase about its up axis and moves it against the
// vertical drag, between 0.33 below and 0.66 above where it started.
TEST(MovingScenery, ShowcaseTurnsAndLiftsWithinItsRange) {
    LivingSceneryWorld w;
    GameObject* ship = w.Make("Showcase");
    ship->GetTransform().SetPosition({0, 1, 0});
    auto* r = ship->AddComponent<RotatingObject>();
    w.Step();
    r->Drag({50, 0});
    EXPECT_NEAR(ship->GetTransform().EulerAngles().y, 30.0f, 1e-3f) << "0.6 degrees per pixel";
    r->Drag({0, 4});
    EXPECT_NEAR(ship->GetTransform().Position().y, 0.8f, 1e-4f) << "an upward drag lowers it";
    r->Drag({0, 100});
    EXPECT_NEAR(ship->GetTransform().Position().y, 0.67f, 1e-4f);
    r->Drag({0, -100});
    EXPECT_NEAR(ship->GetTransform().Position().y, 1.66f, 1e-4f);
}

/*
 * Gives ships a shared set of contact helpers: levelling the roll, freezing and reviving a wreck,
 * and noticing when a ship must go back to the track. StuckWatch and TrackReturn hold state per
 * ship and count in physics steps, while the other functions work on what they are passed. Returns
 * to the track go through PutBackOnTrack, which needs the director.
 */
#include "flight/collision/ShipContactRules.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"

#include <cmath>

namespace nova::ShipContactRules {

void LevelRoll(Rigidbody& rb, const Transform& t) {
    const Vec3 w = rb.AngularVelocity();
    const float speed = Vector::Magnitude(w);
    Vec3 predictedUp = t.Up();
    // Converts radians to degrees and looks 0.3 * 0.5 = 0.15 s ahead: 2 rad/s turns the up axis by
    // about 17 degrees. The speed test avoids dividing by zero when the ship has no spin.
    if (speed > 1e-6f) predictedUp = Rotation::AngleAxis(speed * 57.29578f * 0.3f * 0.5f, w / speed) * t.Up();
    const Vec3 torque = glm::cross(predictedUp, Vec3(0, 1, 0));
    const Vec3 forward = t.Forward();
    // Keeping just the part along the nose leaves pitch and yaw alone. A predicted pure roll of 30
    // degrees gives sin 30 * 4, a torque of 2.
    rb.AddTorque(forward * glm::dot(torque, forward) * 2.0f * 2.0f);
}

void FreezeWreck(Rigidbody* rb, GameObject* colliders, SpaceShipController* flight) {
    if (rb) rb->constraints = RigidbodyConstraints::FreezeAll;
    if (colliders) colliders->SetActive(false);
    if (flight) {
        flight->usePhysicsForYawRot = true;
        if (GameObject* burner = flight->EngineBurnerObj.Get()) burner->SetActive(false);
    }
}

void ReviveWreck(Rigidbody* rb, GameObject* colliders, SpaceShipController* flight, CheckPointScript* tracker) {
    if (rb) rb->constraints = RigidbodyConstraints::None;
    if (colliders) colliders->SetActive(true);
    if (flight)
        if (GameObject* burner = flight->EngineBurnerObj.Get()) burner->SetActive(true);
    if (tracker) {
        tracker->wrongWay = false;
        PutBackOnTrack(*tracker, rb, flight ? flight->desiredVelocity * 0.4f : 10.0f);
    }
}

void PutBackOnTrack(CheckPointScript& tracker, Rigidbody* rb, float speed) {
    HelperScript* director = HelperScript::Instance();
    if (!director) return;
    director->PlaceObjToClosestTransform(tracker);
    if (!rb) return;
    // Must follow the placement, since Forward() is then the new nose.
    rb->SetVelocity(tracker.GetTransform().Forward() * speed);
    rb->SetAngularVelocity(Vec3(0.0f));
}

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool StuckWatch::Update(const Vec3& velocity, const Vec3& position, const Vec3& up, float dt) {
    // Comparisons with NaN are false, so without this test a broken velocity would count as moving
    // and reset slowFor.
    if (!Finite(velocity) || !Finite(position)) return true;
    slowFor = Vector::Magnitude(velocity) < stuckSpeed ? slowFor + dt : 0.0f;
    invertedFor = up.y < 0.0f ? invertedFor + dt : 0.0f;
    // A limit of 0 or less switches its check off. The timers need an unbroken stretch, and they
    // are not cleared here: the caller resets them after moving the ship.
    return (stuckSeconds > 0 && slowFor >= stuckSeconds) || (upsideDownSeconds > 0 && invertedFor >= upsideDownSeconds);
}

namespace {
long long PhysicsStep() {
    Engine* e = Engine::TryGet();
    return e ? e->Clock().physicsStepCount : -1;
}
}  // namespace

// The step >= 0 test keeps the -1 of "no return yet" from matching the -1 PhysicsStep gives
// without an engine. After a return in step 500, a second volume in step 500 is ignored.
bool TrackReturn::DoneThisStep() const { return step >= 0 && step == PhysicsStep(); }
void TrackReturn::Done() { step = PhysicsStep(); }

bool StuckWatch::Check(const Rigidbody& rb, const Transform& ship, std::string_view who) {
    // Adds a whole fixed step per call, so it must be called once per physics step.
    if (!Update(rb.Velocity(), ship.Position(), ship.Up(), Time::FixedDeltaTime())) return false;
    const Vec3 p = ship.Position();
    Log::info("{}: '{}' is stuck at ({:.1f}, {:.1f}, {:.1f}), up.y {:.2f}; back to its last checkpoint", who,
              ship.GetGameObject().Name(), p.x, p.y, p.z, ship.Up().y);
    return true;
}

void StuckWatch::Reflect(Reflector& r) {
    r("stuckSeconds", stuckSeconds);
    r("stuckSpeed", stuckSpeed);
    r("upsideDownSeconds", upsideDownSeconds);
}

}  // namespace nova::ShipContactRules

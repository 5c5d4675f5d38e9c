#include "flight/collision/SpaceShipCollision.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "flight/collision/PlayerDamageReceiver.h"
#include "flight/collision/ShipContactRules.h"
#include "flight/health/PlayerHealth.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/CameraShakeReceiver.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "scenery/effects/MeshEffectScript.h"
#include "state/audio/SoundController.h"

#include <cmath>

namespace nova {

namespace {

// The tag is read from the top of the hierarchy, so a wall built of many child colliders needs the
// tag only on its root.
bool RootTagged(const Collider& c, const char* tag) {
    return const_cast<Collider&>(c).GetTransform().Root().GetGameObject().CompareTag(tag);
}

bool TouchesEnemy(const Collision& c) { return c.gameObject && c.gameObject->CompareTag("Enemy"); }

}  // namespace

void SpaceShipCollision::Reflect(Reflector& r) {
    r("standartCollisionShakePower", standartCollisionShakePower);
    r("boostFinishTime", boostFinishTime);
    r("boostTrailerContainer", boostTrailerContainer);
    watch_.Reflect(r);
}

void SpaceShipCollision::Awake() {
    spaceShipController = GetComponent<SpaceShipController>();
    rb = GetComponent<Rigidbody>();
    checkPointScript = GetComponent<CheckPointScript>();
    health_ = GetComponent<PlayerDamageReceiver>();
    if (!spaceShipController) Log::error("SpaceShipCollision on '{}': no SpaceShipController", GetGameObject().Name());
    if (!rb) Log::error("SpaceShipCollision on '{}': no rigid body", GetGameObject().Name());
    boost_.SetUp(boostTrailerContainer.Get());
    if (SoundController* sound = SoundController::Instance())
        boostSource_ = sound->CreateSource("boost", "SoundFX", &GetGameObject(), 0, 0, false, 0, 1);
}

// The unit of hull damage: a 250th of the ship's full health (asked when first
// needed: the health takes the director's value in its own creation).
float SpaceShipCollision::SideWallsDamage() const {
    const PlayerHealth* health = GetComponent<PlayerHealth>();
    return health ? health->startingHealth / 250.0f : 0.0f;
}

void SpaceShipCollision::Damage(float amount, float flashPower, std::string_view cause) {
    if (!health_) health_ = GetComponent<PlayerDamageReceiver>();
    if (health_) health_->TakeDamage(amount, flashPower, cause);
}

void SpaceShipCollision::Shake(float amount) {
    if (HelperScript* director = HelperScript::Instance())
        if (CameraShakeReceiver* shake = director->CameraShake()) shake->ShakeCameraOnce(amount, 0.1f);
}

bool SpaceShipCollision::PlayerDead() const {
    return RaceState::Current().PlayerDead();
}

bool SpaceShipCollision::RaceFinished() const {
    return RaceState::Current().Finished();
}

void SpaceShipCollision::EnterScraping() {
    scraping_ = true;
    // Frozen rotation stops contact forces from spinning the hull, and physics can then no longer
    // yaw it, so the controller must switch to direct yaw in the same call.
    if (rb) rb->constraints = RigidbodyConstraints::FreezeRotation;
    if (spaceShipController) spaceShipController->usePhysicsForYawRot = false;
}

void SpaceShipCollision::LeaveScraping() {
    scraping_ = false;
    if (rb) rb->constraints = RigidbodyConstraints::None;
    if (spaceShipController) spaceShipController->usePhysicsForYawRot = true;
}

// Levels the roll like the flight model's stabiliser, with a fixed look-ahead.
void SpaceShipCollision::LevelRoll() {
    if (rb) ShipContactRules::LevelRoll(*rb, GetTransform());
}

void SpaceShipCollision::OnCollisionEnter(const Collision& c) {
    if (RaceFinished() || !c.collider) return;
    if (TouchesEnemy(c) || RootTagged(*c.collider, "SideWalls")) {
        EnterScraping();
    } else if (RootTagged(*c.collider, "Obstacles")) {
        Damage(SideWallsDamage() * kObstacleUnits, 0.5f, "Obstacle");
        EnterScraping();
    }
}

void SpaceShipCollision::OnCollisionStay(const Collision& c) {
    if (RaceFinished() || !c.collider) return;
    if (TouchesEnemy(c)) {
        Damage(SideWallsDamage() * 0.5f, 0.2f, "Ship");
        EnterScraping();
        Shake(standartCollisionShakePower);
    } else if (RootTagged(*c.collider, "Road")) {
        LeaveScraping();
        LevelRoll();
        Damage(SideWallsDamage(), 0.2f, "Road");
    } else if (RootTagged(*c.collider, "SideWalls")) {
        Damage(SideWallsDamage(), 0.2f, "Wall");
        EnterScraping();
        Shake(standartCollisionShakePower);
    } else if (RootTagged(*c.collider, "Obstacles")) {
        EnterScraping();
        Shake(standartCollisionShakePower);
    }
}

void SpaceShipCollision::OnCollisionExit(const Collision& c) {
    if (RaceFinished() || !c.collider) return;
    if (TouchesEnemy(c) || RootTagged(*c.collider, "SideWalls") || RootTagged(*c.collider, "Obstacles")) LeaveScraping();
}

void SpaceShipCollision::OnTriggerEnter(Collider& other) {
    if (RootTagged(other, "BoostRegion")) {
        StartBoost();
        return;
    }
    if (RootTagged(other, "Meteor")) {
        HitMeteor();
        return;
    }
    if (RootTagged(other, "TrackBoundary") && !returned_.DoneThisStep()) ReturnToTrack();
}

// Also after the finish.
void SpaceShipCollision::HitMeteor() {
    ++meteorHits_;
    Damage(kMeteorDamage, kMeteorFlash, "Meteor");
}

// Inside an obstacle's trigger volume: a fifth of the health every step. A
// solid obstacle overlapping the ship's own trigger box is not one: it costs
// its fifth once, on the impact.
void SpaceShipCollision::OnTriggerStay(Collider& other) {
    if (other.isTrigger && RootTagged(other, "Obstacles")) {
        Damage(SideWallsDamage() * kObstacleUnits, 0.5f, "Obstacle");
        Shake(standartCollisionShakePower);
    }
}

// Also after the finish. A second region during a boost starts it over.
void SpaceShipCollision::StartBoost() {
    if (HelperScript* director = HelperScript::Instance()) director->SaveLevelStatus("BoostRegion");
    ++boosters_;
    if (boosters_ > 1) StopRoutine(boostRoutine_);
    boostRoutine_ = StartRoutine(BoostTime(), "BoostTime");
}

// The speed comes from forces on the body; the flight model's own drag
// brings the ship back to its top speed after.
Routine SpaceShipCollision::BoostTime() {
    // Read now: the director sets the ship type's speed after the ship is built.
    boost_.Begin(spaceShipController ? spaceShipController->desiredVelocity : 0.0f, boostFinishTime);
    if (HelperScript* director = HelperScript::Instance())
        if (CameraShakeReceiver* shake = director->CameraShake()) shake->ShakeCamera(0.76f, boostFinishTime + 2.0f);
    if (boostSource_) boostSource_->Play();
    StartBoostEffect();
    while (boost_.Step(rb, GetTransform(), PlayerDead())) co_await WaitPhysicsStep();
    EndBoost();
}

// The hull glows with the boost; the effect follows the ship and fades out when the boost ends.
void SpaceShipCollision::StartBoostEffect() {
    EndBoostEffect();
    boostEffect_ = MeshEffectScript::PlayOnShip(GetGameObject(), MeshEffectScript::kBoostEffect,
                                                MeshEffectScript::kBoostSeconds, false);
}

void SpaceShipCollision::EndBoostEffect() {
    if (MeshEffectScript* effect = boostEffect_.Get()) effect->End();
    boostEffect_ = nullptr;
}

void SpaceShipCollision::EndBoost() {
    EndBoostEffect();
    boost_.End();
    boosters_ = 0;
    if (boostSource_) boostSource_->Stop();
}

void SpaceShipCollision::ReturnToTrack() {
    // Nothing is marked or counted when the ship cannot be placed.
    if (!HelperScript::Instance() || !checkPointScript) return;
    // Back at a moderate speed along the course, so the hover thrusters take hold.
    const float speed = spaceShipController ? spaceShipController->desiredVelocity * 0.4f : 10.0f;
    // A desiredVelocity of 100 gives a start at 40. A null body is accepted: the ship is then
    // placed without a velocity.
    ShipContactRules::PutBackOnTrack(*checkPointScript, rb, speed);
    returned_.Done();
    // The ship may have been taken off a wall, and must not start again with its rotation frozen.
    LeaveScraping();
    // The time spent stuck before the return must not count toward the next one.
    watch_.Reset();
    ++recoveries_;
}

void SpaceShipCollision::FixedUpdate() {
    const RaceState& race = RaceState::Current();
    if (!race.CountdownDone() || race.Finished() || race.PlayerDead() || !rb) {
        watch_.Reset();
        return;
    }
    if (watch_.Check(*rb, GetTransform(), "SpaceShipCollision")) ReturnToTrack();
}

}  // namespace nova

#include "enemy/collision/EnemyAICollision.h"

#include "enemy/collision/ShotDamage.h"
#include "enemy/control/EnemyAIControl.h"
#include "enemy/health/EnemyAIHealth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "flight/collision/ShipContactRules.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"

namespace nova {

namespace {

constexpr float kAvoidSeconds = 1.0f;
constexpr float kShipAvoidSensivity = 3.0f;
constexpr float kObstacleAvoidSensivity = 30.0f;
constexpr float kWallSensivityStart = 4.0f;
constexpr float kWallSensivityGrowth = 2.0f;  // per second of scraping
constexpr float kObstacleResetSeconds = 15.0f;
constexpr float kObstacleDamageUnits = 50.0f;
constexpr float kMeteorDamage = 5000.0f;

// Track parts are told by the tag at the top of the hierarchy, so a collider on a child object
// counts as its root.
GameObject& RootOf(const Collider& c) { return c.GetTransform().Root().GetGameObject(); }
bool RootTagged(const Collider& c, std::string_view tag) { return RootOf(c).CompareTag(tag); }

bool IsShip(const GameObject* o) { return o && (o->CompareTag("Player") || o->CompareTag("Enemy")); }

}  // namespace

void EnemyAICollision::Reflect(Reflector& r) {
    r("boostTrailerContainer", boostTrailerContainer);
    r("boostFinishTime", boostFinishTime);
    watch_.Reflect(r);
}

// After the enemy control and the health: the control found the flight model
// and gave it the ship type's speed; the health holds the full health.
void EnemyAICollision::Awake() {
    GameObject& self = GetGameObject();
    enemy = GetComponent<EnemyAIControl>();
    rb_ = GetComponent<Rigidbody>();
    health_ = GetComponent<EnemyAIHealth>();
    checkPointScript_ = GetComponent<CheckPointScript>();
    flight_ = enemy && enemy->g_SpaceShipController ? enemy->g_SpaceShipController : GetComponent<SpaceShipController>();
    if (!enemy) Log::error("EnemyAICollision on '{}': no EnemyAIControl; contacts will not steer", self.Name());
    if (!health_) Log::error("EnemyAICollision on '{}': no EnemyAIHealth; contacts cost nothing", self.Name());
    if (!rb_) Log::error("EnemyAICollision on '{}': no rigid body", self.Name());
    desiredVelocity_ = flight_ ? flight_->desiredVelocity : 0.0f;
    sideWallsDamage_ = health_ ? health_->startingHealth / 250.0f : 0.0f;
    sideWallsMask_ = Layers::GetMask({"SideWalls"});
    boost_.SetUp(boostTrailerContainer.Get());
}

bool EnemyAICollision::Finished() const { return health_ && health_->isEnemyFinishedGame; }
bool EnemyAICollision::Dead() const { return health_ && health_->isDead; }

// The body's rotation and the physics-driven yaw are switched off as a pair, and Free must restore
// both.
void EnemyAICollision::Freeze() {
    frozen_ = true;
    if (rb_) rb_->constraints = RigidbodyConstraints::FreezeRotation;
    if (flight_) flight_->usePhysicsForYawRot = false;
}

void EnemyAICollision::Free() {
    frozen_ = false;
    if (rb_) rb_->constraints = RigidbodyConstraints::None;
    if (flight_) flight_->usePhysicsForYawRot = true;
}

// Each call moves the deadline to one second from now and works out a new offset, so lasting
// contact keeps both fresh.
void EnemyAICollision::Avoid(const Vec3& from, float sensivity) {
    if (!enemy) return;
    enemy->avoidTime = static_cast<float>(Time::GameTime()) + kAvoidSeconds;
    enemy->avoidPathOffset = enemy->CalculateAvoidAngle(from, sensivity);
}

void EnemyAICollision::Damage(float amount, std::string_view whoKill) {
    if (health_) health_->TakeDamage(amount, whoKill);
}

// A shot of `weapon` reaching the ship: the shooter's strike × the weapon's
// power, credited to the shooter (a missile by its name). Its own shots never count.
void EnemyAICollision::ShotHit(const Collider& shot, Weapon weapon, int levelsToModel) {
    if (const auto hit = ShotDamage::Evaluate(shot, weapon, levelsToModel, GetGameObject())) Damage(hit->amount, hit->credit);
}

void EnemyAICollision::OnCollisionEnter(const Collision& c) {
    if (Finished() || !c.collider) return;
    if (IsShip(c.gameObject) || RootTagged(*c.collider, "SideWalls")) {
        Freeze();
    } else if (RootTagged(*c.collider, "Obstacles")) {
        Freeze();
        Damage(sideWallsDamage_ * kObstacleDamageUnits, {});
    }
}

// Damage is charged on each call, while the obstacle counter and the wall steering grow with dt.
// Only one branch runs, and the ship test comes first.
void EnemyAICollision::OnCollisionStay(const Collision& c) {
    if (Finished() || !c.collider) return;
    const float dt = Time::DeltaTime();
    if (IsShip(c.gameObject)) {
        const bool player = c.gameObject->CompareTag("Player");
        Damage(player ? sideWallsDamage_ : sideWallsDamage_ * 0.5f, player ? "PlayerShip" : "EnemyShip");
        Freeze();
        // Right beside a wall the ship does not turn away from the other one
        // (it would turn into the wall or away from a wall it already scrapes).
        const Transform& t = GetTransform();
        RaycastHit hit;
        PhysicsWorld* world = PhysicsWorld::Find();
        // The ray runs across the ship from 0.5 left of its position to 0.5 right of it. A hit
        // leaves out only the steering; the damage and the rotation lock have already been
        // applied.
        if (world && world->Raycast(t.Position() - t.Right() * 0.5f, t.Right(), 1.0f, hit, sideWallsMask_)) return;
        Avoid(c.gameObject->GetTransform().Position(), kShipAvoidSensivity);
    } else if (RootTagged(*c.collider, "Obstacles")) {
        Freeze();
        Avoid(c.gameObject ? c.gameObject->GetTransform().Position() : c.collider->GetTransform().Position(),
              kObstacleAvoidSensivity);
        resetCounter_ += dt;
        if (resetCounter_ >= kObstacleResetSeconds && !Dead()) {
            ReturnToTrack();
            // Needed although ReturnToTrack clears the counter too, because that method returns
            // early without a checkpoint script or a director; the wait then starts over.
            resetCounter_ = 0;
        }
    } else if (RootTagged(*c.collider, "Road")) {
        Free();
        if (rb_) ShipContactRules::LevelRoll(*rb_, GetTransform());
        Damage(sideWallsDamage_, {});
    } else if (RootTagged(*c.collider, "SideWalls")) {
        // The touched point is preferred to the wall's own position, which may lie far from the
        // ship.
        Avoid(c.contactCount > 0 ? c.contacts[0].point : c.collider->GetTransform().Position(), sideWallsAvoidSens_);
        Damage(sideWallsDamage_, {});
        Freeze();
        sideWallsAvoidSens_ += kWallSensivityGrowth * dt;
    }
}

void EnemyAICollision::OnCollisionExit(const Collision& c) {
    if (Finished() || !c.collider) return;
    if (RootTagged(*c.collider, "SideWalls")) {
        Free();
        sideWallsAvoidSens_ = kWallSensivityStart;
    } else if (RootTagged(*c.collider, "Obstacles")) {
        Free();
        resetCounter_ = 0;
    } else if (IsShip(c.gameObject)) {
        Free();
    }
}

void EnemyAICollision::OnTriggerEnter(Collider& other) {
    GameObject& root = RootOf(other);
    if (root.CompareTag("BoostRegion")) {
        ++boosters_;
        if (boosters_ > 1) StopRoutine(boostRoutine_);
        boostRoutine_ = StartRoutine(BoostTime(), "BoostTime");
        return;
    }
    GameObject& shot = other.GetGameObject();
    if (shot.CompareTag(InfoOf(Weapon::Bullet).shotTag)) {
        ShotHit(other, Weapon::Bullet, 1);
    } else if (shot.CompareTag(InfoOf(Weapon::GuidedMissile).shotTag)) {
        ShotHit(other, Weapon::GuidedMissile, 1);
    } else if (root.CompareTag("Meteor")) {
        Damage(kMeteorDamage, {});
    } else if (root.CompareTag("TrackBoundary")) {
        if (!returned_.DoneThisStep()) ReturnToTrack();
    }
}

void EnemyAICollision::OnTriggerStay(Collider& other) {
    GameObject& root = RootOf(other);
    const std::optional<Weapon> beam = WeaponOfShotTag(other.GetGameObject().Tag());
    if (beam == Weapon::PlasmaBeam || beam == Weapon::LightningGun) {
        // The capsule hangs below the beam object, which hangs below the shooter's model.
        ShotHit(other, *beam, 2);
    } else if (other.isTrigger && root.CompareTag("Obstacles")) {
        // An obstacle's trigger volume; a solid one costs once, on the impact.
        Damage(sideWallsDamage_ * kObstacleDamageUnits, {});
    }
}

// Passes on 0.4 of the stored desired velocity, so 100 becomes 40. The rotation lock, wall
// steering, obstacle counter and rest watch belong to the place the ship left, so they are cleared
// here without waiting for an exit callback.
void EnemyAICollision::ReturnToTrack() {
    if (!checkPointScript_ || !HelperScript::Instance()) return;
    ShipContactRules::PutBackOnTrack(*checkPointScript_, rb_, desiredVelocity_ * 0.4f);
    returned_.Done();
    Free();
    sideWallsAvoidSens_ = kWallSensivityStart;
    resetCounter_ = 0;
    watch_.Reset();
    ++recoveries_;
}

// A ship that has come to rest where it cannot drive on (pinned nose-first
// against a wall or a ship, on its back) is put back at its last checkpoint
// once the countdown is over and while the race runs. The limits are
// conservative so a ship that is only slow is never moved; dead and finished
// ships are left alone.
void EnemyAICollision::FixedUpdate() {
    const RaceState& race = RaceState::Current();
    if (!race.CountdownDone() || race.Finished() || Dead() || Finished() || !rb_) {
        watch_.Reset();
        return;
    }
    if (watch_.Check(*rb_, GetTransform(), "EnemyAICollision")) ReturnToTrack();
}

Routine EnemyAICollision::BoostTime() {
    boost_.Begin(desiredVelocity_, boostFinishTime);
    while (boost_.Step(rb_, GetTransform(), Dead())) co_await WaitPhysicsStep();
    EndBoost();
}

void EnemyAICollision::EndBoost() {
    boost_.End();
    boosters_ = 0;
}

}  // namespace nova

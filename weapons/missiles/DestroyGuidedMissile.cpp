/*
 * Flies a reusable guided missile from launch to blast. OnEnable resets it, Launch sets it flying,
 * StartHoming picks a target and Arm switches on its collider. FixedUpdate then ages, moves and
 * steers it until a hit or its lifetime leads to DestroyMissile. flying_ guards these steps, so
 * calls that arrive after the blast do nothing. The list of enabled missiles and the director's
 * warning counter are shared between missiles, and each missile must undo its own share.
 */
#include "weapons/missiles/DestroyGuidedMissile.h"

#include "weapons/missiles/MissileLead.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "race/director/RaceState.h"
#include "state/audio/SoundController.h"
#include "race/director/HelperScript.h"
#include "weapons/WeaponStats.h"
#include "weapons/shots/Explosions.h"
#include "weapons/shots/Shot.h"
#include "weapons/shots/ShotPool.h"

#include <algorithm>

namespace nova {

namespace {
constexpr float kSnapSqrDistance = 5.0f;  // within √5 m the missile faces its target at once
constexpr float kAcceleration = 10.0f;    // m/s per second while homing
constexpr float kBulletDamage = 2.0f;

bool IsShip(const GameObject& o) { return o.CompareTag("Player") || o.CompareTag("Enemy"); }
}  // namespace

void DestroyGuidedMissile::Reflect(Reflector& r) {
    r("explosionPrefab", explosionPrefab);
    r("destroyTime", destroyTime);
    r("delayedParticles", delayedParticles);
    r("lifeSeconds", lifeSeconds);
    r("turn", turn);
}

// Components are looked up once here; what changes from flight to flight is reset in OnEnable.
void DestroyGuidedMissile::Awake() {
    shot_ = GetComponent<Shot>();
    body_ = GetComponent<Rigidbody>();
    capsule_ = GetGameObject().GetComponentInChildren<CapsuleCollider>(true);
    particles_ = GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
    renderers_ = GetGameObject().GetComponentsInChildren<Renderer>(true);
    if (SoundController* sound = SoundController::Instance())
        source_ = sound->InitializeSoundFXAudioSource(sound->guidedMissile, "SoundFX", &GetGameObject(), 7, 30, true, 1, 1);
}

namespace {
std::vector<Ref<DestroyGuidedMissile>>& EnabledMissiles() {
    static std::vector<Ref<DestroyGuidedMissile>> missiles;
    return missiles;
}
}  // namespace

const std::vector<Ref<DestroyGuidedMissile>>& DestroyGuidedMissile::Enabled() {
    // Missiles destroyed without being switched off (a scene torn down) drop out here.
    auto& missiles = EnabledMissiles();
    std::erase_if(missiles, [](const Ref<DestroyGuidedMissile>& m) { return !m.Get(); });
    return missiles;
}

// Undoes what the previous flight left behind: the blast hides the renderers and makes the body
// kinematic. The collider stays off until Arm.
void DestroyGuidedMissile::OnEnable() {
    EnabledMissiles().push_back(this);
    WarnPlayer(false);
    currentHealth = startingHealth;
    flying_ = homing_ = targetBack_ = false;
    targetDetected_ = true;
    extraSpeedFactor_ = 1;
    age_ = 0;
    target_ = nullptr;
    targetCollider_ = nullptr;
    predict_ = false;
    if (capsule_) capsule_->SetEnabled(false);
    if (body_) body_->isKinematic = false;
    for (Renderer* r : renderers_) r->SetEnabled(true);
}

void DestroyGuidedMissile::OnDisable() {
    // Takes this missile off the list, along with entries whose missile no longer exists.
    std::erase_if(EnabledMissiles(), [this](const Ref<DestroyGuidedMissile>& m) { return !m.Get() || m.Get() == this; });
    WarnPlayer(false);
}

// One count per missile in the director's warning, taken when it starts homing
// on the player's ship and given back once when it stops (another target, a
// blast, its lifetime, back to the pool).
void DestroyGuidedMissile::WarnPlayer(bool on) {
    // Makes repeated calls harmless: two calls with false after one with true lower the counter
    // once. The callers can therefore switch the warning off without knowing whether it was on.
    if (on == warning_) return;
    warning_ = on;
    HelperScript* director = HelperScript::Instance();
    if (!director) return;
    // The counter is shared by all missiles and is kept from going below zero.
    director->playerAlertCounter = std::max(0, director->playerAlertCounter + (on ? 1 : -1));
    director->MissileWarningAlert();
}

// The missile flies from here on but does not home yet. Until StartHoming, FixedUpdate only counts
// its age, and its collider is still off.
void DestroyGuidedMissile::Launch(GameObject& ship, float minSpeed, const Vec3&) {
    ++launch_;
    if (shot_) shot_->SetOwner(ship);
    GetGameObject().SetName(ship.CompareTag("Player") ? "PlayerMissile" : "EnemyMissile");
    minSpeed_ = speed_ = minSpeed;
    flying_ = true;
    for (ParticleSystem* ps : particles_) ps->Play();
    if (source_) {
        source_->pitch = Random::Range(0.9f, 1.0f);
        source_->volume = Random::Range(0.8f, 1.0f);
        source_->Play();
    }
}

// The collider that says a ship is still racing: its check collider, which the
// race modes switch off when the ship finishes or is knocked out and its death
// switches off with the others; a ship without one, its first collider.
Collider* DestroyGuidedMissile::RacingCollider(GameObject& ship) {
    // The first-collider fallback applies only when the ship has no CheckCollider object. If that
    // object exists without a collider, the ship does not count as racing.
    Collider* c = nullptr;
    if (Transform* check = ship.GetTransform().Find("Colliders/CheckCollider"))
        c = check->GetGameObject().GetComponent<Collider>();
    else
        c = ship.GetComponentInChildren<Collider>(false);
    return c && c->Enabled() && c->GetGameObject().ActiveInHierarchy() ? c : nullptr;
}

bool DestroyGuidedMissile::Candidate(GameObject& ship) const {
    if (!ship.ActiveInHierarchy() || (shot_ && shot_->FiredBy(ship))) return false;
    // A wreck, a ship that has finished or one out of the race is no target.
    return RacingCollider(ship) != nullptr;
}

// Picks the nearest candidate closer than searchRadius, comparing squared distances. A player's
// missile considers only ships tagged Enemy; any other considers all ships but its own. lastTarget
// is left out, and without a director nothing is found.
void DestroyGuidedMissile::SearchEnemy(const GameObject* lastTarget, const Vec3& from, const Vec3& forward) {
    float best = searchRadius * searchRadius;
    GameObject* found = nullptr;
    const std::string_view wanted = shot_ && shot_->OwnerShipTag() == "Player" ? "Enemy" : "";
    auto consider = [&](GameObject& e) {
        if (&e == lastTarget || !Candidate(e)) return;
        if (!wanted.empty() && !e.CompareTag(wanted)) return;
        const Vec3 d = e.GetTransform().Position() - from;
        const float d2 = glm::dot(d, d);
        // Compares headings, not positions: a ship may point up to 120 degrees away from the given
        // direction, so one coming straight on, at -1, is passed over.
        if (d2 < best && glm::dot(e.GetTransform().Forward(), forward) >= -0.5f) {
            best = d2;
            found = &e;
        }
    };
    if (HelperScript* director = HelperScript::Instance()) director->ForEachShip(consider);
    target_ = found;
    targetCollider_ = found ? RacingCollider(*found) : nullptr;
    // Remembers that the target was behind at lock-on, which makes Steer turn by a limited angle.
    // A later search does not clear it; OnEnable does.
    if (found && glm::dot(forward, found->GetTransform().Position() - from) < 0) targetBack_ = true;
    // Tells Steer to double the acceleration, as there is nothing to follow.
    if (!found) targetDetected_ = false;
    const bool onPlayer = found && found->CompareTag("Player");
    // Also gives the warning back when the new target is not the player.
    WarnPlayer(onPlayer);
    // Lead aiming starts from the target's place at lock-on, not from zero.
    predict_ = onPlayer && shot_ && shot_->OwnerShipTag() == "Enemy";
    if (found) targetLast_ = found->GetTransform().Position();
}

// The search starts from the launcher's place and heading, not the missile's own.
void DestroyGuidedMissile::StartHoming(const Vec3& launcherPosition, const Vec3& launcherForward) {
    if (!flying_) return;
    homing_ = true;
    SearchEnemy(nullptr, launcherPosition, launcherForward);
}

void DestroyGuidedMissile::Arm() {
    // Has no effect once the missile has exploded, so a late call cannot switch the collider back
    // on.
    if (flying_ && capsule_) capsule_->SetEnabled(true);
}

void DestroyGuidedMissile::FixedUpdate() {
    if (!flying_) return;
    const RaceState& flags = RaceState::Current();
    // With a director present, neither age nor movement advances before the countdown is done.
    if (HelperScript::Instance() && !flags.CountdownDone()) return;
    age_ += Time::DeltaTime();
    if (age_ >= lifeSeconds) {
        // Out of time: a blast where the missile is, with no ship hit.
        DestroyMissile(nullptr);
        return;
    }
    if (!homing_) return;
    // Moves along the present heading; the rotation Steer sets takes effect in the next step.
    Move();
    Steer();
}

void DestroyGuidedMissile::Move() {
    if (!body_) return;
    body_->SetVelocity(GetTransform().Forward() * speed_);
    // With a step of 0.02 s the speed grows by 0.2 m/s, or 0.4 with the doubled factor, up to
    // maxSpeed. A launch speed above maxSpeed is kept.
    if (speed_ < maxSpeed) speed_ = std::min(maxSpeed, speed_ + Time::DeltaTime() * kAcceleration * extraSpeedFactor_);
}

// Turns towards the target, or looks for another when it has dropped out. With no target at all
// the rotation is left alone and the missile flies straight on.
void DestroyGuidedMissile::Steer() {
    GameObject* target = target_.Get();
    if (target) {
        extraSpeedFactor_ = 1;
        Collider* c = targetCollider_.Get();
        if (!c || !c->GetGameObject().ActiveInHierarchy() || !c->Enabled() || !target->ActiveInHierarchy()) {
            // The target is down: the nearest other ship, never this one again.
            const Vec3 from = GetTransform().Position();
            target_ = nullptr;
            WarnPlayer(false);
            // The lost target is passed in to be left out, and the search now runs from the
            // missile's own place and heading.
            SearchEnemy(target, from, GetTransform().Forward());
            return;
        }
        const Vec3 to = target->GetTransform().Position() - GetTransform().Position();
        const Quat look = Rotation::LookRotation(to);
        Transform& t = GetTransform();
        Quat next;
        const Vec3 targetAt = target->GetTransform().Position();
        const bool headOn = glm::dot(target->GetTransform().Forward(), t.Forward()) < 0.0f;
        // The order of the cases matters. An enemy's missile on a player who was behind at lock-on
        // leads its aim while the two head towards each other and otherwise turns by at most turn
        // a step; neither case snaps. For the rest, a target 2 m away (4 squared, below 5) is
        // faced at once, while one 3 m away (9) is turned to gradually.
        if (predict_ && targetBack_ && headOn) {
            const Vec3 aim = MissileLead::AimPoint(t.Position(), targetAt, targetLast_, Time::DeltaTime(), speed_ * speed_);
            next = Rotation::Lerp(t.Rotation(), Rotation::LookRotation(aim - t.Position()), 15.0f * Time::DeltaTime());
        } else if (predict_ && targetBack_) {
            next = Rotation::RotateTowards(t.Rotation(), look, turn);
        } else if (glm::dot(to, to) < kSnapSqrDistance) {
            next = look;
        } else if (targetBack_) {
            next = Rotation::RotateTowards(t.Rotation(), look, turn);
        } else {
            next = Rotation::Slerp(t.Rotation(), look, 10.0f * Time::DeltaTime());
        }
        // Stored after the aim is worked out, because AimPoint needs the place from the step
        // before.
        targetLast_ = targetAt;
        t.SetRotation(next);
    }
    // Handled once per failed search. The doubled factor then stays until there is a target again.
    if (!targetDetected_) {
        extraSpeedFactor_ = 2;
        targetDetected_ = true;
    }
}

void DestroyGuidedMissile::OnTriggerEnter(Collider& other) {
    if (!flying_) return;
    GameObject& root = other.GetTransform().Root().GetGameObject();
    if (shot_ && shot_->FiredBy(root)) return;  // its own ship, or the ship catching up with it
    // Bullets wear the missile down by 2 each: with 4 health left the first is absorbed and the
    // second sets it off. Anything else that touches it sets it off at once.
    if (other.GetGameObject().CompareTag(InfoOf(Weapon::Bullet).shotTag)) {
        currentHealth -= kBulletDamage;
        if (currentHealth > 0) return;
    }
    DestroyMissile(&other);
}

void DestroyGuidedMissile::DestroyMissile(Collider* hit) {
    if (!flying_) return;
    // Cleared first, so a second contact or the lifetime running out cannot cause another blast.
    flying_ = homing_ = false;
    WarnPlayer(false);
    GameObject* ship = hit ? &hit->GetTransform().Root().GetGameObject() : nullptr;
    // Only a ship counts as a hit. For anything else the blast is at the missile's own position
    // and no hit is recorded.
    if (ship && !IsShip(*ship)) ship = nullptr;
    if (ship && shot_) WeaponStats::Current().Hit(shot_->OwnerShip(), *ship, Weapon::GuidedMissile);
    const Vec3 at = ship ? ship->GetTransform().Position() : GetTransform().Position();
    Explosions::At(explosionPrefab, at, destroyTime, 4.7f, 1.5f, ship);
    // The smoke trail stops and fades where it is; everything else goes at once.
    for (ParticleSystem* ps : particles_) {
        bool delayed = false;
        for (const Ref<ParticleSystem>& d : delayedParticles) delayed = delayed || d.Get() == ps;
        ps->Stop(true, delayed ? StopBehavior::StopEmitting : StopBehavior::StopEmittingAndClear);
    }
    if (capsule_) capsule_->SetEnabled(false);
    // Holds the wreck in place while the smoke fades; OnEnable makes the body movable again.
    if (body_) {
        body_->SetVelocity(Vec3(0.0f));
        body_->isKinematic = true;
    }
    for (Renderer* r : renderers_) r->SetEnabled(false);
    if (source_) source_->Stop();
    // Retiring is put off by smokeSeconds so that the trail has time to fade. That is why the
    // parts above are switched off one by one instead of the whole object.
    if (shot_) shot_->RetireAfter(smokeSeconds);
}

}  // namespace nova

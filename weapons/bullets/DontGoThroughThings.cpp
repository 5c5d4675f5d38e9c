/*
 * Ends a bullet at its first contact, found either by its trigger or by a ray along the way it
 * came. Launched resets the state for each shot, and FixedUpdate ages the bullet and casts the ray
 * from last_ to the present position. A ray hit goes through Touch, a trigger hit through
 * OnTriggerEnter, and both finish in DestroyBullet, which counts the hit, leaves a spark and
 * retires the shot. The done_ flag makes the first of these endings the only one.
 */
#include "weapons/bullets/DontGoThroughThings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "state/audio/SoundController.h"
#include "weapons/WeaponStats.h"
#include "weapons/shots/Shot.h"
#include "weapons/shots/ShotPool.h"

#include <algorithm>

namespace nova {

namespace {
bool IsShip(const GameObject& o) { return o.CompareTag("Player") || o.CompareTag("Enemy"); }
// The ship is taken to be the root object above the collider, so a hit on any child part counts
// for the whole ship.
GameObject& ShipOf(const Collider& c) { return c.GetTransform().Root().GetGameObject(); }
}  // namespace

void DontGoThroughThings::Reflect(Reflector& r) {
    r("bulletImpulseImpact", bulletImpulseImpact);
    r("lifeSeconds", lifeSeconds);
}

void DontGoThroughThings::Awake() {
    shot_ = GetComponent<Shot>();
    body_ = GetComponent<Rigidbody>();
    // The bullet's own collider is kept for two uses: the ray must not count it as a hit, and
    // Touch hands it to the target's handlers.
    trigger_ = GetGameObject().GetComponentInChildren<Collider>(true);
    streak_ = GetGameObject().GetComponentInChildren<TrailRenderer>(true);
    mask_ = Layers::GetMask({"Default", "Road", "CheckCollider", "SideWalls", "Obstacles", "Meteor", "Guided_Missile"});
}

void DontGoThroughThings::OnEnable() {
    particleDestroyTime = 1;
    age_ = 0;
    done_ = false;
    last_ = GetTransform().Position();
}

void DontGoThroughThings::Launched(const Vec3& position) {
    last_ = position;
    age_ = 0;
    done_ = false;
    // A bullet from the pool starts its streak afresh, not from where it last ended.
    if (streak_) streak_->Clear();
}

// A bullet without a Shot has no known owner, so nothing counts as its own.
bool DontGoThroughThings::Own(const Collider& c) const {
    return shot_ && shot_->FiredBy(ShipOf(c));
}

void DontGoThroughThings::FixedUpdate() {
    if (done_) return;
    age_ += Time::DeltaTime();
    if (age_ >= lifeSeconds) {
        done_ = true;
        if (shot_) shot_->Retire();
        return;
    }
    const Vec3 now = GetTransform().Position();
    const Vec3 way = now - last_;
    const float length = Vector::Magnitude(way);
    PhysicsWorld* world = PhysicsWorld::Find();
    // A bullet that has hardly moved casts no ray, which also keeps the direction below from
    // dividing by zero.
    if (length > 1e-4f && world) {
        const GameObject* owner = shot_ ? shot_->OwnerShip() : nullptr;
        const Rigidbody* ownBody = owner ? owner->GetComponent<Rigidbody>() : nullptr;
        RaycastHit hit;
        // The ray covers just this step's way: from z = 10 to 11.8 it is 1.8 m long and finds a
        // wall at 11 that the bullet has already passed.
        if (world->Raycast(last_, way / length, length, hit, mask_, QueryTriggers::Collide, ownBody) && hit.collider &&
            !Own(*hit.collider) && hit.collider != trigger_) {
            // The bullet is put back on the surface first, because DestroyBullet places the spark
            // at the bullet's position.
            GetTransform().SetPosition(hit.point);
            Touch(*hit.collider);
            return;
        }
    }
    // Each ray begins where the last one ended, so the path is covered without gaps.
    last_ = now;
}

void DontGoThroughThings::OnTriggerEnter(Collider& other) {
    if (done_ || Own(other)) return;
    DestroyBullet(other);
}

// What the ray met gets the events the trigger would have given it.
void DontGoThroughThings::Touch(Collider& target) {
    if (trigger_) {
        auto deliver = [&](GameObject& o) {
            for (const auto& c : o.Components())
                if (auto* h = dynamic_cast<TriggerHandler*>(c.get()); h && c.get() != this && c->Enabled()) h->OnTriggerEnter(*trigger_);
        };
        GameObject& own = target.GetGameObject();
        deliver(own);
        // The body's object is told as well only when it is a different one, so no handler gets
        // the event twice.
        if (Rigidbody* body = target.AttachedRigidbody(); body && &body->GetGameObject() != &own) deliver(body->GetGameObject());
    }
    DestroyBullet(target);
}

void DontGoThroughThings::DestroyBullet(Collider& target) {
    if (done_) return;
    // Set before the spark and the hit count, so a further contact in the same step does nothing.
    done_ = true;
    GameObject& ship = ShipOf(target);
    // Only the statistics are touched here; this method takes no health from the ship.
    if (IsShip(ship) && shot_) WeaponStats::Current().Hit(shot_->OwnerShip(), ship, Weapon::Bullet);
    const Transform& t = GetTransform();
    if (GameObject* impact = ShotPool::Scene().Take(bulletImpulseImpact, t.Position(), t.Rotation())) {
        // The spark rides on a ship it hit; elsewhere it stays where it is
        // (what else it meets may go, a meteor say, and would take it along).
        if (IsShip(ship)) impact->GetTransform().SetParent(&target.GetTransform(), true);
        float life = particleDestroyTime;
        if (auto* source = impact->GetComponent<AudioSource>()) {
            if (SoundController* sound = SoundController::Instance(); sound && !sound->bulletHit.empty())
                source->SetClip(sound->bulletHit[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sound->bulletHit.size())))]);
            source->minDistance = 3;
            source->maxDistance = 40;
            source->pitch = Random::Range(0.8f, 1.0f);
            source->volume = Random::Range(0.8f, 1.0f);
            source->Play();
            // The spark stays out for the longer of its particles and its sound: a 1.4 s clip
            // holds it for 1.4 s, a 0.5 s clip for the full 1 s.
            life = std::max(life, source->ClipLength());
        }
        if (auto* ps = impact->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
        ShotPool::Scene().Give(*impact, life);
    }
    // Retired last, since the spark above still needs the bullet's position and rotation.
    if (shot_) shot_->Retire();
}

}  // namespace nova

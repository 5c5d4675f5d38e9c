/*
 * Runs a dropped bomb from its release to its blast. Drop sets the owner, the blast values and the
 * fuse, FixedUpdate counts the fuse down, and Explode shows the blast, hurts the ships in range
 * and retires the shot. The armed_ flag ties these together: nothing counts or explodes until Drop
 * sets it, and Explode clears it.
 */
#include "weapons/bomb/Bomb.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "state/audio/SoundController.h"
#include "race/director/HelperScript.h"
#include "state/config/Weapon.h"
#include "weapons/ShipDamageReceiver.h"
#include "weapons/WeaponStats.h"
#include "weapons/mounts/WeaponSounds.h"
#include "weapons/shots/Explosions.h"
#include "weapons/shots/Shot.h"

#include <algorithm>

namespace nova {

void Bomb::Reflect(Reflector& r) {
    r("fuse", fuse);
    r("destroyTime", destroyTime);
}

void Bomb::Awake() {
    shot_ = GetComponent<Shot>();
    hits_.reserve(16);
    if (SoundController* sound = SoundController::Instance())
        source_ = WeaponSounds::Make(sound->bomb, GetGameObject(), false);
}

// A bomb that is enabled again waits for its next Drop instead of running on an old fuse.
void Bomb::OnEnable() { armed_ = false; }

void Bomb::Drop(GameObject& ship, float p, float r, float shake, const std::string& explosion) {
    if (shot_) shot_->SetOwner(ship);
    // Explode passes this name to TakeDamage as the source of the damage.
    GetGameObject().SetName(ship.CompareTag("Player") ? "PlayerBomb" : "EnemyBomb");
    power = p;
    radius = r;
    shakePower = shake;
    explosionPrefab = explosion;
    left_ = fuse;
    armed_ = true;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        // The bomb starts at rest, without motion left from an earlier use.
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    WeaponSounds::Play(source_, 0.9f, 0.8f);
}

void Bomb::FixedUpdate() {
    if (!armed_) return;
    left_ -= Time::DeltaTime();
    if (left_ <= 0) Explode();
}

void Bomb::Explode() {
    if (!armed_) return;
    // Cleared before anything else, so a second call during the blast does nothing.
    armed_ = false;
    const Vec3 p = GetTransform().Position();
    Explosions::At(explosionPrefab, p, destroyTime, shakePower, radius, nullptr);
    HelperScript* director = HelperScript::Instance();
    PhysicsWorld* world = PhysicsWorld::Find();
    const GameObject* owner = shot_ ? shot_->OwnerShip() : nullptr;
    if (world) {
        world->OverlapSphere(p, radius, hits_, Layers::GetMask({"CheckCollider"}), QueryTriggers::Collide);
        const std::string model(shot_ ? shot_->OwnerShipMeshModel() : "");
        const std::string tag(shot_ ? shot_->OwnerShipTag() : "");
        // The strike factor depends on the dropper alone, so it is worked out once for all
        // targets; without a director it is 1.
        const float strike = director ? director->CheckShipDamageFactor(model, tag) : 1.0f;
        for (Collider* c : hits_) {
            // Distance runs to the nearest point of the collider's bounds, not to the ship's
            // centre. With radius 12, power 50 and strike 1, a collider 3 m away gives t = 0.25
            // and 37.5 damage; at 12 m or more the clamp leaves 0.
            const float t = std::clamp(Vector::Distance(p, c->ClosestPointOnBounds(p)) / radius, 0.0f, 1.0f);
            const float damage = (1.0f - t) * power * strike;
            Rigidbody* body = c->AttachedRigidbody();
            GameObject& ship = body ? body->GetGameObject() : c->GetTransform().Root().GetGameObject();
            if (!ship.CompareTag("Player") && !ship.CompareTag("Enemy")) continue;
            WeaponStats::Current().Hit(owner, ship, Weapon::Bomb);
            // The player's own health comes with its health; its hits are counted.
            if (ship.CompareTag("Enemy"))
                if (ShipDamageReceiver* r = ShipDamageReceiver::Of(ship)) r->TakeDamage(damage, GetGameObject().Name());
        }
    }
    if (shot_) shot_->Retire();
}

}  // namespace nova

/*
 * Turns trigger contacts into health loss: the callbacks pick the weapon from the collider's tag,
 * Hit lets ShotDamage work out the amount, and PlayerHealth on the same object takes it. Blast
 * damage arrives with its amount already set and skips that step.
 */
#include "enemy/collision/PlayerShotHits.h"

#include "enemy/collision/ShotDamage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"
#include "flight/health/PlayerHealth.h"
#include "race/director/CameraShakeReceiver.h"
#include "race/director/HelperScript.h"

namespace nova {

void PlayerShotHits::Reflect(Reflector& r) { r("shakePower", shakePower); }

// Looked up on first use and then kept; while none is found, the next call tries again.
PlayerHealth* PlayerShotHits::Health() {
    if (!health_) health_ = GetComponent<PlayerHealth>();
    return health_;
}

void PlayerShotHits::Hit(const Collider& shot, Weapon weapon, int levelsToModel, bool shake) {
    const auto hit = ShotDamage::Evaluate(shot, weapon, levelsToModel, GetGameObject());
    // No result means the ship's own shot, an unknown shooter or no director, and then the camera
    // stays still too.
    if (!hit) return;
    if (PlayerHealth* health = Health()) health->TakeDamage(hit->amount, kShotFlash, InfoOf(weapon).name);
    if (!shake) return;
    if (HelperScript* director = HelperScript::Instance())
        if (CameraShakeReceiver* s = director->CameraShake()) s->ShakeCameraOnce(shakePower, 0.1f);
}

void PlayerShotHits::OnTriggerEnter(Collider& other) {
    const std::optional<Weapon> weapon = WeaponOfShotTag(other.GetGameObject().Tag());
    if (weapon == Weapon::Bullet) Hit(other, Weapon::Bullet, 1, true);
    else if (weapon == Weapon::GuidedMissile) Hit(other, Weapon::GuidedMissile, 1, false);
}

void PlayerShotHits::OnTriggerStay(Collider& other) {
    const std::optional<Weapon> beam = WeaponOfShotTag(other.GetGameObject().Tag());
    // The capsule hangs below the beam object, which hangs below the shooter's model.
    if (beam == Weapon::PlasmaBeam || beam == Weapon::LightningGun) Hit(other, *beam, 2, true);
}

// The name of the killer is dropped; the bomb's own name is passed on instead.
void PlayerShotHits::TakeDamage(float amount, std::string_view) {
    if (PlayerHealth* health = Health()) health->TakeDamage(amount, kShotFlash, InfoOf(Weapon::Bomb).name);
}

}  // namespace nova

/*
 * Adds to the shared weapon code what a computer ship needs each frame: gun aim taken from the
 * control's chaseTarget, and the shield's state copied to the ship's health.
 */
#include "enemy/weapons/EnemyWeaponMounts.h"

#include "enemy/control/EnemyAIControl.h"
#include "enemy/control/EnemyHealthState.h"
#include "engine/core/Reflector.h"

namespace nova {

void BulletScriptAI::Reflect(Reflector& r) {
    BulletScript::Reflect(r);
    r("aimCone", aimCone);
}

// Each gun looks at the chased ship when it is within the cone ahead, else along the nose.
void BulletScriptAI::Update() {
    const EnemyAIControl* enemy = Ship().GetComponent<EnemyAIControl>();
    const GameObject* target = enemy ? enemy->chaseTarget.Get() : nullptr;
    const Transform& ship = Ship().GetTransform();
    for (const Ref<GameObject>& p : bulletSpawnPoints) {
        GameObject* point = p.Get();
        if (!point) continue;
        Transform& gun = point->GetTransform();
        Vec3 aim = ship.Forward();
        if (target) {
            const Vec3 d = target->GetTransform().Position() - gun.Position();
            // The angle is measured from the ship's nose, not the gun's, so last frame's aim has
            // no influence. At the default cone 24 degrees is followed and 25 is not; a target
            // within 1 unit gives no dependable direction.
            if (Vector::Magnitude(d) > 1.0f && Vector::Angle(d, ship.Forward()) < aimCone) aim = d;
        }
        gun.SetRotation(Rotation::LookRotation(aim, ship.Up()));
    }
}

void ShieldScriptAI::Update() {
    if (auto* health = Ship().GetComponent<EnemyHealthState>()) health->SetShieldTaken(Up());
}

}  // namespace nova

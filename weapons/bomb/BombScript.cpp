/*
 * Holds the bomb item until its slot fires, then drops one bomb. StartShooting launches the
 * Shooting routine, which asks CheckArmed once per frame; a dead ship ends the item without a
 * drop. On fire it takes a bomb from the scene's pool and hands it the blast values through
 * Bomb::Drop.
 */
#include "weapons/bomb/BombScript.h"

#include "engine/core/Reflector.h"
#include "weapons/bomb/Bomb.h"
#include "weapons/shots/ShotPool.h"

namespace nova {

void BombScript::Reflect(Reflector& r) {
    r("radius", radius);
    r("shakePower", shakePower);
    r("Bomb", BombTemplate);
    r("bombPoint", bombPoint);
    r("explosionPrefab", explosionPrefab);
}

void BombScript::Start() { ShotPool::Scene().Prewarm(BombTemplate, 1); }

void BombScript::StartShooting(int slot, float power) { StartRoutine(Shooting(slot, power), "Shooting"); }

Routine BombScript::Shooting(int slot, float power) {
    for (Armed a = CheckArmed(slot); a != Armed::Fire; a = CheckArmed(slot)) {
        if (a == Armed::Dead) {
            EndItem(slot);
            co_return;
        }
        co_await WaitFrame();
    }
    EndItem(slot);  // the slot is free again
    // Without a bombPoint the bomb leaves from the mount itself. The item has already ended here,
    // so it stays spent even if the pool gives no object.
    const Transform& point = bombPoint ? bombPoint->GetTransform() : GetTransform();
    GameObject* o = ShotPool::Scene().Take(BombTemplate, point.Position(), point.Rotation());
    if (!o) co_return;
    if (auto* bomb = o->GetComponent<Bomb>()) {
        ++drops_;
        CountShot(slot);
        bomb->Drop(Ship(), power, radius, shakePower, explosionPrefab);
    }
}

}  // namespace nova

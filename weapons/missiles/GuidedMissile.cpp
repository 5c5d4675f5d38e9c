/*
 * Fires one missile per item and arms it in timed steps. The routine waits frame by frame for the
 * first press, frees the slot, takes a missile from the shot pool and launches it, then after the
 * fuse delay starts its homing and a little later opens its capsule. Since it outlives the launch
 * by several waits, it looks the missile up again before each of these steps and skips them when
 * that flight is over.
 */
#include "weapons/missiles/GuidedMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "flight/model/SpaceShipController.h"
#include "weapons/missiles/DestroyGuidedMissile.h"
#include "weapons/shots/ShotPool.h"

namespace nova {

void GuidedMissile::Reflect(Reflector& r) {
    r("missilePoint", missilePoint);
    r("guidedMissile", guidedMissile);
    r("fuseDelay", fuseDelay);
}

void GuidedMissile::Start() { ShotPool::Scene().Prewarm(guidedMissile, 1); }

void GuidedMissile::StartShooting(int slot, float) { StartRoutine(Shooting(slot), "Shooting"); }

Routine GuidedMissile::Shooting(int slot) {
    for (Armed a = CheckArmed(slot); a != Armed::Fire; a = CheckArmed(slot)) {
        if (a == Armed::Dead) {
            EndItem(slot);
            co_return;
        }
        co_await WaitFrame();
    }
    EndItem(slot);  // the slot is free again at once
    DestroyGuidedMissile* fired = FireGuidedMissile(slot);
    if (!fired) co_return;
    // This launch's own missile: a later launch from this launcher has its own.
    Ref<DestroyGuidedMissile> missile = fired;
    // A pooled missile can be fired again while this routine waits, so a live reference alone
    // doesn't prove it's the same flight; the launch number and `Flying()` do.
    const int launch = fired->LaunchNumber();
    auto same = [&]() -> DestroyGuidedMissile* {
        DestroyGuidedMissile* m = missile.Get();
        return m && m->LaunchNumber() == launch && m->Flying() ? m : nullptr;
    };
    co_await WaitSeconds(fuseDelay);
    const Transform& point = missilePoint ? missilePoint->GetTransform() : GetTransform();
    if (DestroyGuidedMissile* m = same()) m->StartHoming(point.Position(), point.Forward());
    const bool back = same() && same()->TargetBack();
    // With the default fuse of 0.3 s a contact can explode the missile about 0.5 s after launch
    // when its target is behind, otherwise after about 0.7 s.
    co_await WaitSeconds(back ? 0.2f : 0.4f);
    if (DestroyGuidedMissile* m = same()) m->Arm();
}

DestroyGuidedMissile* GuidedMissile::FireGuidedMissile(int slot) {
    const Transform& point = missilePoint ? missilePoint->GetTransform() : GetTransform();
    GameObject* o = ShotPool::Scene().Take(guidedMissile, point.Position(), point.Rotation());
    if (!o) return nullptr;
    auto* missile = o->GetComponent<DestroyGuidedMissile>();
    if (!missile) return nullptr;
    ++launches_;
    CountShot(slot);
    const float minSpeed = Flight() ? Flight()->desiredVelocity : 30.0f;
    missile->Launch(Ship(), minSpeed, point.Forward());
    if (Rigidbody* rb = o->GetComponent<Rigidbody>()) {
        const Transform* parent = point.Parent();
        const Vec3 down = parent ? -parent->Up() : Vec3(0, -1, 0);
        // The missile starts 5% faster than its ship, so at a ship speed of 40 it leaves at 42;
        // the push along the parent's down axis then drops it clear.
        rb->SetVelocity((ShipBody() ? ShipBody()->Velocity() : Vec3(0.0f)) * 1.05f);
        rb->AddForce(down * dropAcceleration, ForceMode::Acceleration);
    }
    return missile;
}

}  // namespace nova

/*
 * Keeps who fired a shot and ends the shot once. The owner's model name and tag are copied when it
 * is fired, so they can still be read after the ship is gone.
 */
#include "weapons/shots/Shot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "weapons/shots/ShotPool.h"

namespace nova {

template <>
struct EnumNames<Weapon> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Bullet", "GuidedMissile", "Shield", "PlasmaBeam", "Bomb", "LightningGun"};
        // The names stand in the order of the enum's values; this stops the build when a weapon is
        // added without its name.
        static_assert(std::size(n) == kWeaponCount);
        return n;
    }
};

void Shot::Reflect(Reflector& r) { r("weapon", weapon); }

const std::string& Shot::ModelNameOf(const GameObject& ship) {
    const Transform* roll = ship.GetTransform().Find("RollRotater");
    if (roll && roll->ChildCount() > 0) return roll->GetChild(0)->GetGameObject().Name();
    return ship.Name();
}

void Shot::SetOwner(GameObject& ship) {
    GameObject& root = ship.GetTransform().Root().GetGameObject();
    owner_ = &root;
    ownerModel_ = ModelNameOf(root);
    ownerTag_ = root.Tag();
    // A pooled shot comes back still marked as retired, so it needs an owner set at each firing
    // before it can be retired again.
    retired_ = false;
}

void Shot::Retire() {
    if (retired_) return;
    retired_ = true;
    if (ShotPool* pool = ShotPool::Existing())
        pool->Give(GetGameObject());
    else
        Engine::Get().Destroy(&GetGameObject());
}

// The mark is set at once, not after the delay, so a later `Retire` does nothing and the shot
// keeps its full time to fade.
void Shot::RetireAfter(float seconds) {
    if (retired_) return;
    retired_ = true;
    if (ShotPool* pool = ShotPool::Existing())
        pool->Give(GetGameObject(), seconds);
    else
        Engine::Get().Destroy(&GetGameObject(), seconds);
}

}  // namespace nova

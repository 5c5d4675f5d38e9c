#include "weapons/shots/Shot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/shots/ShotPool.h"

namespace nova {

template <>
struct EnumNames<Weapon> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Bullet", "GuidedMissile", "Shield", "PlasmaBeam", "Bomb", "LightningGun"};
        static_assert(std::size(n) == kWeaponCount);
        return n;
    }
};

void Shot::Reflect(Reflector& r) { r("weapon", weapon); }

std::string Shot::ModelNameOf(const GameObject& ship) {
    const Transform* roll = ship.GetTransform().Find("RollRotater");
    if (roll && roll->ChildCount() > 0) return roll->GetChild(0)->GetGameObject().Name();
    return ship.Name();
}

void Shot::SetOwner(GameObject& ship) {
    GameObject& root = ship.GetTransform().Root().GetGameObject();
    owner_ = &root;
    ownerModel_ = ModelNameOf(root);
    ownerTag_ = root.Tag();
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

void Shot::RetireAfter(float seconds) {
    if (retired_) return;
    retired_ = true;
    if (ShotPool* pool = ShotPool::Existing())
        pool->Give(GetGameObject(), seconds);
    else
        Engine::Get().Destroy(&GetGameObject(), seconds);
}

Shot* Shot::Of(const Collider& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        if (Shot* s = t->GetGameObject().GetComponent<Shot>()) return s;
        if (t->GetGameObject().GetComponentExact<Rigidbody>()) break;  // the body's object was the last to look at
    }
    return nullptr;
}

}  // namespace nova

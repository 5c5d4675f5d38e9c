#include "enemy/collision/ShotDamage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/ShotOwner.h"

#include <array>

namespace nova::ShotDamage {

namespace {

struct Entry {
    float power;
    std::string_view player, enemy;
};

constexpr std::array<Entry, 6> kItems{{
    {4.0f, "PlayerBullet", "EnemyBullet"},
    {30.0f, "PlayerMissile", "EnemyMissile"},
    {0.0f, "PlayerShield", "EnemyShield"},
    {0.84f, "PlayerPlasmaBeam", "EnemyPlasmaBeam"},
    {50.0f, "PlayerBomb", "EnemyBomb"},
    {1.0f, "PlayerLightningGun", "EnemyLightningGun"},
}};

// The object whose components describe the missile: its body's object when
// the collider belongs to a body, else its own.
GameObject& MissileObject(const Collider& missile) {
    for (const Transform* t = &missile.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().GetComponentExact<Rigidbody>()) return t->GetGameObject();
    return missile.GetGameObject();
}

const ShotOwner* OwnerOn(const GameObject& o) { return o.GetComponent<const ShotOwner>(); }

}  // namespace

float ItemPower(Item item) {
    const auto i = static_cast<std::size_t>(item);
    return i < kItems.size() ? kItems[i].power : 0.0f;
}

std::string_view KillText(std::string_view shooterTag, Item item) {
    const auto i = static_cast<std::size_t>(item);
    if (i >= kItems.size()) return {};
    if (shooterTag == "Player") return kItems[i].player;
    if (shooterTag == "Enemy") return kItems[i].enemy;
    return {};
}

const ShotOwner* OwnerOf(const Collider& missile) {
    if (const ShotOwner* owner = OwnerOn(missile.GetGameObject())) return owner;
    return OwnerOn(MissileObject(missile));
}

std::string_view MissileName(const Collider& missile) {
    if (OwnerOn(missile.GetGameObject())) return missile.GetGameObject().Name();
    return MissileObject(missile).Name();
}

}  // namespace nova::ShotDamage

#pragma once
// The bomb item. On the first press the slot is freed and a bomb is dropped
// at `bombPoint`; the bomb goes off by itself half a second later (Bomb).
#include "engine/core/GameObject.h"
#include "weapons/mounts/WeaponMount.h"

#include <string>

namespace nova {

class BombScript : public WeaponMount {
public:
    float radius = 12;
    float shakePower = 6.5f;
    std::string BombTemplate = "Weapons/Bomb";
    Ref<GameObject> bombPoint;
    std::string explosionPrefab = "Weapons/BombBlast";

    Weapon Kind() const override { return Weapon::Bomb; }
    void Reflect(Reflector& r) override;
    void Start() override;
    void StartShooting(int slot, float power) override;

    Routine Shooting(int slot, float power);
    int Drops() const { return drops_; }

private:
    int drops_ = 0;
};

}  // namespace nova

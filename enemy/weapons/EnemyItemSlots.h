#pragma once
// A computer ship's one item slot as its weapon mounts see it: the weapon
// time the director gave the ship, dead while the ship's health says so, and
// the item used up -> the fire input released and the fire state told
// (itemTimeOver). On the ship's root beside its control.
#include "engine/core/Component.h"
#include "weapons/mounts/ItemSlots.h"

namespace nova {

class EnemyAIControl;

class EnemyItemSlots : public Component, public ItemSlots {
public:
    void Awake() override;

    void RemoveItem(int slot) override;
    FireButtonEvents* FireButton(int) override { return nullptr; }
    float WeaponTime() const override;
    bool ShipDead() const override;

private:
    EnemyAIControl* enemy_ = nullptr;
};

}  // namespace nova

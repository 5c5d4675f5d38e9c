#pragma once
// A shot in flight (bullet, missile, beam, bomb): who fired it and with which
// weapon. Ships that are hit read it to find the damage and the kill credit;
// a ship never takes damage from its own shots except its own bomb. Shots come
// from the scene's ShotPool and go back to it when they end.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/config/Weapon.h"
#include "weapons/ShotOwner.h"

#include <string>

namespace nova {

class ShotPool;

class Shot : public Component, public ShotOwner {
public:
    Weapon weapon = Weapon::Bullet;

    void Reflect(Reflector& r) override;

    // Marks the shot as fired by `ship` (its root): the ship's model name (the
    // first child of its "RollRotater") and its tag.
    void SetOwner(GameObject& ship);
    bool FiredBy(const GameObject& ship) const { return owner_.Get() == &ship; }

    // ShotOwner
    const GameObject* OwnerShip() const override { return owner_.Get(); }
    std::string_view OwnerShipMeshModel() const override { return ownerModel_; }
    std::string_view OwnerShipTag() const override { return ownerTag_; }

    // Ends the shot: back to its pool (or destroyed when it has none).
    void Retire();
    // The same after `seconds` of game time (what it left behind fades first).
    void RetireAfter(float seconds);
    bool Retired() const { return retired_; }

    // The model name of a ship root (what the damage factors are looked up by).
    static const std::string& ModelNameOf(const GameObject& ship);

private:
    friend class ShotPool;
    Ref<GameObject> owner_;
    std::string ownerModel_;
    std::string ownerTag_;
    bool retired_ = false;
};

}  // namespace nova

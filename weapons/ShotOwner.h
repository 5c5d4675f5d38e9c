#pragma once
// Who fired a shot: the shooter's ship (its root), model name and root tag
// ("Player" or "Enemy"). Shots carry it (weapons/shots/Shot), so the ship they
// reach knows the damage factor, whom to credit and whether the shot is its own.
#include <string_view>

namespace nova {

class GameObject;

class ShotOwner {
public:
    virtual ~ShotOwner() = default;
    virtual const GameObject* OwnerShip() const = 0;
    virtual std::string_view OwnerShipMeshModel() const = 0;
    virtual std::string_view OwnerShipTag() const = 0;
};

}  // namespace nova

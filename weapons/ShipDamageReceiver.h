#pragma once
// A ship's one way in for damage that does not come through its own contacts
// (a bomb's blast): the ship's health implements it. `whoKill` names the
// killer for the kill statistics when this damage kills the ship.
#include <string_view>

namespace nova {

class GameObject;

class ShipDamageReceiver {
public:
    virtual ~ShipDamageReceiver() = default;
    virtual void TakeDamage(float amount, std::string_view whoKill) = 0;

    // The receiver on a ship's root; null when the ship has none.
    static ShipDamageReceiver* Of(GameObject& ship);
};

}  // namespace nova

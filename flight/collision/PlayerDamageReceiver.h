#pragma once
// The one way the player's ship is hurt: what the ship's contacts (walls,
// obstacles, ships, meteors, shots) call on the component of the player's
// ship that keeps its health. `flashPower` is how strongly the screen flashes;
// `cause` files the damage under its source in the race report.
#include <string_view>

namespace nova {

class PlayerDamageReceiver {
public:
    virtual ~PlayerDamageReceiver() = default;
    virtual void TakeDamage(float amount, float flashPower, std::string_view cause) = 0;
    void TakeDamage(float amount, float flashPower) { TakeDamage(amount, flashPower, "Other"); }
};

}  // namespace nova

#pragma once
// The one way the player's ship is hurt: what the ship's contacts (meteors,
// and later walls, shots and ships) call on the component of the player's
// ship that keeps its health. `flashPower` is how strongly the screen flashes.
namespace nova {

class PlayerDamageReceiver {
public:
    virtual ~PlayerDamageReceiver() = default;
    virtual void TakeDamage(float amount, float flashPower) = 0;
};

}  // namespace nova

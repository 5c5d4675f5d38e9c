#pragma once
// The shots that reach the player's ship, on the ship's root beside its
// collisions: a bullet or a missile entering its trigger volume hits once, a
// plasma beam or a lightning gun every physics step it stays inside, each for
// the shooter's strike × the weapon's power, with a light flash; bullets and
// beams shake the camera. The ship's own shots pass. A bomb's blast reaches
// the ship through ShipDamageReceiver (the ship's own bomb too).
#include "engine/core/Component.h"
#include "engine/physics/TriggerHandler.h"
#include "state/config/Weapon.h"
#include "weapons/ShipDamageReceiver.h"

namespace nova {

class PlayerHealth;

class PlayerShotHits : public Component, public TriggerHandler, public ShipDamageReceiver {
public:
    static constexpr float kShotFlash = 0.2f;
    float shakePower = 0.5f;

    void Reflect(Reflector& r) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    // ShipDamageReceiver: a bomb's blast.
    void TakeDamage(float amount, std::string_view whoKill) override;

private:
    void Hit(const Collider& shot, Weapon weapon, int levelsToModel, bool shake);
    PlayerHealth* Health();
    PlayerHealth* health_ = nullptr;
};

}  // namespace nova

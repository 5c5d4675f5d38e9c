#pragma once
// The ship's missile launcher. The missile item is one shot: the first press
// frees the slot and launches one missile from `missilePoint`, which drops,
// arms after `fuseDelay` and then homes in by itself (DestroyGuidedMissile).
#include "engine/core/GameObject.h"
#include "weapons/mounts/WeaponMount.h"

#include <string>

namespace nova {

class DestroyGuidedMissile;

class GuidedMissile : public WeaponMount {
public:
    Ref<GameObject> missilePoint;
    std::string guidedMissile = "Weapons/GuidedMissile";
    float fuseDelay = 0.3f;
    float dropAcceleration = 20;

    Weapon Kind() const override { return Weapon::GuidedMissile; }
    void Reflect(Reflector& r) override;
    void Start() override;
    void StartShooting(int slot, float power) override;

    Routine Shooting(int slot);
    // Launches one missile; null when it could not be made.
    DestroyGuidedMissile* FireGuidedMissile(int slot = 0);

    int Launches() const { return launches_; }

private:
    int launches_ = 0;
};

}  // namespace nova

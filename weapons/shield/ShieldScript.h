#pragma once
// The shield item. On the first press the ship's shield bubble rises and the
// ship takes no damage for the whole weapon time, counted from that press
// whether the button is held or not (paused time does not count).
#include "engine/core/GameObject.h"
#include "weapons/mounts/WeaponMount.h"

namespace nova {

class AudioSource;
class MeshEffectScript;

class ShieldScript : public WeaponMount {
public:
    Ref<GameObject> bubble;  // shown while the shield is up
    AudioSource* source = nullptr;

    Weapon Kind() const override { return Weapon::Shield; }
    void Reflect(Reflector& r) override;
    void Start() override;
    void StartShooting(int slot, float power) override;

    Routine Shooting(int slot);
    bool Up() const { return up_; }

private:
    void SetUp(bool up);
    bool up_ = false;
    Ref<MeshEffectScript> glow_;
};

}  // namespace nova

#pragma once
// The shield: raised when a shot comes within shieldColRadius, or after the
// wait; back to patrol in the same step.
#include "enemy/states/SingleUseWeaponState.h"

namespace nova {

class ShieldState final : public SingleUseWeaponState {
public:
    using SingleUseWeaponState::SingleUseWeaponState;
    void UpdateState() override;
    void ToPatrolState() override;
    void Look() override;
};

}  // namespace nova

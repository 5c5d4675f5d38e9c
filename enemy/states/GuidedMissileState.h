#pragma once
// The guided missile: launched as soon as the launcher finds a target, or
// after the wait; back to patrol in the same step.
#include "enemy/states/SingleUseWeaponState.h"

namespace nova {

class GuidedMissileState final : public SingleUseWeaponState {
public:
    using SingleUseWeaponState::SingleUseWeaponState;
    void UpdateState() override;
    void ToPatrolState() override;
    void Look() override;
};

}  // namespace nova

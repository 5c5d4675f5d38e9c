#pragma once
// The bomb: dropped when a ship is in the sphere behind, or after the wait;
// back to patrol in the same step.
#include "enemy/states/SingleUseWeaponState.h"

namespace nova {

class BombState final : public SingleUseWeaponState {
public:
    using SingleUseWeaponState::SingleUseWeaponState;
    void UpdateState() override;
    void ToPatrolState() override;
    void Look() override;
};

}  // namespace nova

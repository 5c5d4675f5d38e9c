#pragma once
// A weapon state that acts once (bomb, guided missile, shield): it looks for its
// moment each step and goes back to patrol in the same step; it takes no other
// transition and ignores triggers.
#include "enemy/states/AbstractEnemyStateMachine.h"

namespace nova {

class SingleUseWeaponState : public AbstractEnemyStateMachine {
public:
    using AbstractEnemyStateMachine::AbstractEnemyStateMachine;
    void TriggerEntered(Collider&) override {}
    void TriggerStayed(Collider&) override {}
    void ToBombState() override {}
    void ToAlertState() override {}
    void ToGuidedMissileState() override {}
    void ToFireState() override {}
    void ToShieldState() override {}

    virtual void Look() = 0;
};

}  // namespace nova

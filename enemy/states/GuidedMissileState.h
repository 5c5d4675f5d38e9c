#pragma once
// The guided missile: launched as soon as the launcher finds a target, or
// after the wait; back to patrol in the same step.
#include "enemy/states/AbstractEnemyStateMachine.h"

namespace nova {

class GuidedMissileState final : public AbstractEnemyStateMachine {
public:
    using AbstractEnemyStateMachine::AbstractEnemyStateMachine;
    void UpdateState() override;
    void TriggerEntered(Collider&) override {}
    void TriggerStayed(Collider&) override {}
    void ToPatrolState() override;
    void ToBombState() override {}
    void ToAlertState() override {}
    void ToGuidedMissileState() override {}
    void ToFireState() override {}
    void ToShieldState() override {}

    void Look();
};

}  // namespace nova

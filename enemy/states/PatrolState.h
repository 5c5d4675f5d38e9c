#pragma once
// Follows the ship's path; an item region raises the alert.
#include "enemy/states/AbstractEnemyStateMachine.h"

namespace nova {

class PatrolState final : public AbstractEnemyStateMachine {
public:
    using AbstractEnemyStateMachine::AbstractEnemyStateMachine;
    void UpdateState() override;
    void TriggerEntered(Collider& other) override;
    void TriggerStayed(Collider&) override {}
    void ToPatrolState() override {}
    void ToBombState() override {}
    void ToAlertState() override;
    void ToGuidedMissileState() override {}
    void ToFireState() override {}
    void ToShieldState() override {}
};

}  // namespace nova

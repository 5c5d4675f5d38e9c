#pragma once
// Chooses the weapon after an item region: the level's item type, or a random
// one that differs from the last, and moves to the state that fires it.
#include "enemy/states/AbstractEnemyStateMachine.h"

namespace nova {

class AlertState final : public AbstractEnemyStateMachine {
public:
    using AbstractEnemyStateMachine::AbstractEnemyStateMachine;
    void UpdateState() override;
    void TriggerEntered(Collider&) override {}
    void TriggerStayed(Collider&) override {}
    void ToPatrolState() override {}
    void ToBombState() override;
    void ToAlertState() override {}
    void ToGuidedMissileState() override;
    void ToFireState() override;
    void ToShieldState() override;

    void Alert();
    // The type the next load takes (the level's, or a draw).
    int ChooseItemType() const;
};

}  // namespace nova

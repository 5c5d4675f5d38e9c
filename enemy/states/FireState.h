#pragma once
// The three forward weapons (bullets, plasma beam, lightning gun): chases the
// ship one place ahead once it is inside the fire trigger, aims and fires when
// it is in view, or fires straight ahead once the wait is over. The leader
// only patrols. Leaves when the fired weapon's routine reports its end.
#include "enemy/states/AbstractEnemyStateMachine.h"

namespace nova {

class FireState final : public AbstractEnemyStateMachine {
public:
    using AbstractEnemyStateMachine::AbstractEnemyStateMachine;
    void UpdateState() override;
    void TriggerEntered(Collider&) override {}
    void TriggerStayed(Collider& other) override;
    void ToPatrolState() override;
    void ToBombState() override {}
    void ToAlertState() override {}
    void ToGuidedMissileState() override {}
    void ToFireState() override {}
    void ToShieldState() override {}

    void Look();
    void Fire();
    void SearchAndFire();

    int rank = 0;  // the ship's race rank as last read (0 leads)

private:
    int ReadRank();
};

}  // namespace nova

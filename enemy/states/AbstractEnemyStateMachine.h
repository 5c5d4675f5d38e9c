#pragma once
// One state of a computer ship's state machine. Each ship owns one instance of
// every state, bound to it for its life; a transition assigns another of the
// ship's instances to its currentState. The ship's control calls UpdateState
// in every physics step without a sensor override, TriggerEntered when the ship
// drives into an item region and TriggerStayed for every continuing trigger
// contact.
#include "engine/core/Math.h"

namespace nova {

class Collider;
class EnemyAIControl;

class AbstractEnemyStateMachine {
public:
    explicit AbstractEnemyStateMachine(EnemyAIControl& statePatternEnemy) : enemy(statePatternEnemy) {}
    virtual ~AbstractEnemyStateMachine() = default;
    AbstractEnemyStateMachine(const AbstractEnemyStateMachine&) = delete;
    AbstractEnemyStateMachine& operator=(const AbstractEnemyStateMachine&) = delete;

    virtual void UpdateState() = 0;
    virtual void TriggerEntered(Collider& other) = 0;
    virtual void TriggerStayed(Collider& other) = 0;
    virtual void ToPatrolState() = 0;
    virtual void ToBombState() = 0;
    virtual void ToAlertState() = 0;
    virtual void ToGuidedMissileState() = 0;
    virtual void ToFireState() = 0;
    virtual void ToShieldState() = 0;

    // Steers along the ship's path (or, shortly after a wall contact, at the
    // next checkpoint beside the course).
    void Patrol();
    // Starts the loaded weapon's timed routine.
    void StartWeaponRoutine(int LoadedItem);
    // Back to patrol with nothing loaded; clears this state's wait.
    void ResetValues();

    float searchTimer = 0;  // seconds waited with a loaded weapon
    EnemyAIControl& enemy;

protected:
    // The wait of a loaded weapon: adds this step to searchTimer and tells
    // whether searchingDuration has been reached.
    bool WaitedLongEnough();
    bool EnemyIsDead() const;
};

}  // namespace nova

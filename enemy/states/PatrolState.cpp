/*
 * Steers a living ship along its path until an item region switches it to the alert state, which
 * acts on its next update.
 */
#include "enemy/states/PatrolState.h"

#include "enemy/control/EnemyAIControl.h"

namespace nova {

void PatrolState::UpdateState() {
    if (!EnemyIsDead()) Patrol();
}

void PatrolState::TriggerEntered(Collider& /*other*/) { ToAlertState(); }

void PatrolState::ToAlertState() { enemy.currentState = &enemy.alertState; }

}  // namespace nova

/*
 * Patrols until a target is found or the wait ends, then launches and returns to patrol in one
 * update.
 */
#include "enemy/states/GuidedMissileState.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"

namespace nova {

void GuidedMissileState::UpdateState() {
    if (!EnemyIsDead())
        Look();
    else
        enemy.chaseTarget = nullptr;
}

void GuidedMissileState::Look() {
    Patrol();
    enemy.chaseTarget = enemy.weaponRoutines.SearchEnemy(nullptr);
    if (!enemy.chaseTarget && !WaitedLongEnough()) return;
    StartWeaponRoutine(enemy.LoadedItem);
    ToPatrolState();
}

void GuidedMissileState::ToPatrolState() {
    ResetValues();
    // The fire state reads the same chaseTarget, so none may be left over from here.
    enemy.chaseTarget = nullptr;
}

}  // namespace nova

/*
 * Patrols until something on the shield mask overlaps the sphere around the ship or the wait ends,
 * then starts the shield and returns to patrol.
 */
#include "enemy/states/ShieldState.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "enemy/control/EnemyHealthState.h"
#include "engine/physics/PhysicsWorld.h"

namespace nova {

void ShieldState::UpdateState() {
    if (!EnemyIsDead())
        Look();
    else if (enemy.enemyHealth)
        enemy.enemyHealth->SetShieldTaken(false);
}

void ShieldState::Look() {
    Patrol();
    PhysicsWorld* world = PhysicsWorld::Find();
    const bool threat = world && world->OverlapSphere(enemy.GetTransform().Position(), enemy.shieldColRadius,
                                                      enemy.Overlaps(), enemy.shieldColMask, QueryTriggers::Collide,
                                                      enemy.Body()) > 0;
    // A threat skips the wait, and its steps add nothing to the timer.
    if (!threat && !WaitedLongEnough()) return;
    StartWeaponRoutine(enemy.LoadedItem);
    ToPatrolState();
}

void ShieldState::ToPatrolState() { ResetValues(); }

}  // namespace nova

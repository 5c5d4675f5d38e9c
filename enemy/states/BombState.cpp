/*
 * Keeps the ship on its path while it watches a sphere behind it, then starts the bomb routine and
 * returns to patrol in the same update.
 */
#include "enemy/states/BombState.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace nova {

namespace {
constexpr float kBehindGap = 0.6f;  // metres between the ship and the check sphere
}

void BombState::UpdateState() {
    if (!EnemyIsDead()) Look();
}

void BombState::Look() {
    Patrol();
    const Transform& self = enemy.GetTransform();
    // The sphere's near edge stays 0.6 behind the ship's position whatever the radius: a radius of
    // 3 puts the centre 3.6 back.
    const Vec3 centre = self.Position() - self.Forward() * (enemy.bombColRadius + kBehindGap);
    PhysicsWorld* world = PhysicsWorld::Find();
    const bool shipBehind = world && world->OverlapSphere(centre, enemy.bombColRadius, enemy.Overlaps(),
                                                          enemy.CheckColliderMask(), QueryTriggers::Collide,
                                                          enemy.Body()) > 0;
    // The wait grows only in steps with no ship behind, and it still releases the bomb when there
    // is no physics world.
    if (!shipBehind && !WaitedLongEnough()) return;
    StartWeaponRoutine(enemy.LoadedItem);
    ToPatrolState();
}

void BombState::ToPatrolState() { ResetValues(); }

}  // namespace nova

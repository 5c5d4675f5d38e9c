/*
 * Chases and shoots the ship one place ahead. Trigger contacts choose chaseTarget, and each update
 * then aims at it, searches along the path or holds fire. Firing clears itemIsLoaded but does not
 * leave the state; that happens once the weapon routine has set itemTimeOver.
 */
#include "enemy/states/FireState.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"

namespace nova {

namespace {
constexpr float kSightRadius = 0.75f;
constexpr float kSightReach = 1.9f;  // × the fire trigger's radius

bool IsShip(const GameObject& o) { return o.CompareTag("Player") || o.CompareTag("Enemy"); }
}  // namespace

void FireState::UpdateState() {
    if (!EnemyIsDead()) {
        Look();
        return;
    }
    // A dead ship must not pick up targets, so the trigger goes off and the current target is
    // dropped.
    if (enemy.col) enemy.col->SetEnabled(false);
    enemy.chaseTarget = nullptr;
}

int FireState::ReadRank() {
    rank = enemy.checkPointScript ? enemy.checkPointScript->rank : 0;
    return rank;
}

void FireState::Look() {
    // Checked before any steering, so a spent weapon ends the state whatever the target is doing.
    if (enemy.itemTimeOver) {
        ToPatrolState();
        return;
    }
    GameObject* target = enemy.chaseTarget.Get();
    if (target && !target->ActiveInHierarchy()) {
        enemy.chaseTarget = nullptr;  // out of the race
        target = nullptr;
    }
    if (!target) {
        if (ReadRank() == 0)
            Patrol();  // the leader holds its weapon
        else
            SearchAndFire();
        return;
    }
    const Transform& eye = enemy.eyes ? enemy.eyes->GetTransform() : enemy.GetTransform();
    const Vec3 from = eye.Position();
    const Vec3 d = target->GetTransform().Position() - from;
    const float length = Vector::Magnitude(d);
    PhysicsWorld* world = PhysicsWorld::Find();
    RaycastHit hit;
    // The field of view is halved because the angle is measured from straight ahead: 110 degrees
    // allows 55 to either side. The length test also protects the division in the cast below.
    const bool inView = length > 0.0f && Vector::Angle(d, eye.Forward()) < enemy.fieldOfViewAngle * 0.5f;
    // A trigger radius of 10 gives a reach of 19, so a target that has left the trigger can still
    // be hit.
    const float reach = enemy.col ? enemy.col->radius * kSightReach : 0.0f;
    if (!inView || !world ||
        !world->SphereCast(from, kSightRadius, d / length, reach, hit, enemy.fireColMask, QueryTriggers::Collide,
                           enemy.Body())) {
        SearchAndFire();
        return;
    }
    GameObject* seen = hit.GameObjectHit();
    // Any ship in the line of sight will do, even if it is not the target; the aim still goes to
    // the target.
    if (seen && IsShip(*seen)) {
        enemy.targetAngleYaw = enemy.SteeringTarget(target->GetTransform().Position()) * enemy.aimSensivity;
        Fire();
    } else {
        Patrol();  // a wall in the way: no aim, no waiting
    }
}

void FireState::SearchAndFire() {
    Patrol();
    // Testing itemIsLoaded first stops the wait from growing after the shot.
    if (enemy.itemIsLoaded && WaitedLongEnough()) Fire();
}

void FireState::Fire() {
    // Allows one start per load, although Look may call this in every step while the routine runs.
    if (!enemy.itemIsLoaded) return;
    StartWeaponRoutine(enemy.LoadedItem);
    enemy.itemIsLoaded = false;
}

// Contacts count by their root object, so any collider of a ship stands for the whole ship, and
// the ship's own parts are ignored.
void FireState::TriggerStayed(Collider& other) {
    GameObject& root = other.GetTransform().Root().GetGameObject();
    if (!IsShip(root) || &root == &enemy.GetGameObject()) return;
    if (ReadRank() == 0) {
        enemy.chaseTarget = nullptr;
        return;
    }
    if (enemy.chaseTarget.Get() == &root) return;
    int otherRank = 0;
    if (RaceManager* manager = enemy.raceManager) {
        const auto& list = manager->shipList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && &list[i]->GetGameObject() == &root) {
                otherRank = static_cast<int>(i);
                break;
            }
    }
    // A place in shipList is compared as a rank: a ship of rank 3 accepts only the ship at index
    // 2. The rank was refreshed by ReadRank above.
    if (rank - 1 == otherRank) enemy.chaseTarget = &root;
}

void FireState::ToPatrolState() {
    ResetValues();
    if (enemy.col) enemy.col->SetEnabled(false);
    enemy.chaseTarget = nullptr;
}

}  // namespace nova

/*
 * Supplies the steering, weapon start and waiting that the concrete states share. Apart from
 * searchTimer, everything is read from and written to the ship's control, so a value set in one
 * state, such as itemIsLoaded, is still there after a transition.
 */
#include "enemy/states/AbstractEnemyStateMachine.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "state/config/Weapon.h"

namespace nova {

void AbstractEnemyStateMachine::Patrol() {
    const double now = Time::GameTime();
    Vec3 aim;
    CheckPointScript* tracker = enemy.checkPointScript;
    const int next = tracker ? tracker->nextCheckPoint : -1;
    Collider* checkpoint = next >= 0 && next < RaceManager::CheckPointCount()
                               ? RaceManager::checkPoints[static_cast<std::size_t>(next)].Get()
                               : nullptr;
    // Avoiding needs both an avoidTime still ahead of the game clock and a checkpoint inside the
    // race's list. A ship without a tracker gets index -1 and so falls through to its path target.
    if (now < static_cast<double>(enemy.avoidTime) && checkpoint) {
        const Transform& t = checkpoint->GetTransform();
        aim = t.Position() + t.Right() * enemy.avoidPathOffset;
    } else if (GameObject* target = enemy.g_Target.Get()) {
        const float n = PerlinNoise::Sample(static_cast<float>(now) * enemy.g_LateralWanderSpeed, enemy.g_RandomPerlin);
        const Transform& t = target->GetTransform();
        // The noise sample is scaled and shifted before it becomes a sideways offset: with amount
        // 2 and distance 5, a sample of 0.5 gives 0, 1 gives 5 to the right and 0 gives 5 to the
        // left.
        aim = t.Position() + t.Right() * ((n * enemy.g_LateralWanderAmount - 1.0f) * enemy.g_LateralWanderDistance);
    } else {
        return;  // nothing to steer at: keep the last angle
    }
    enemy.targetAngleYaw = enemy.SteeringTarget(aim);
}

void AbstractEnemyStateMachine::StartWeaponRoutine(int LoadedItem) {
    const std::optional<Weapon> weapon = WeaponAt(LoadedItem);
    if (!weapon) return;
    switch (*weapon) {
        case Weapon::Bullet:
        case Weapon::Shield:
        case Weapon::PlasmaBeam:
        case Weapon::LightningGun: enemy.weaponRoutines.Shooting(*weapon, enemy.weaponTime); break;
        case Weapon::GuidedMissile: enemy.weaponRoutines.Shooting(*weapon, 0.0f); break;
        case Weapon::Bomb: enemy.weaponRoutines.Shooting(*weapon, InfoOf(Weapon::Bomb).power); break;
    }
}

void AbstractEnemyStateMachine::ResetValues() {
    enemy.currentState = &enemy.patrolState;
    enemy.itemIsLoaded = false;
    enemy.itemTimeOver = false;
    searchTimer = 0;
}

bool AbstractEnemyStateMachine::WaitedLongEnough() {
    // Each call adds a whole step, so a state may ask only once per update; asking twice would
    // halve the wait.
    searchTimer += Time::DeltaTime();
    return searchTimer >= enemy.searchingDuration;
}

bool AbstractEnemyStateMachine::EnemyIsDead() const { return enemy.IsDead(); }

}  // namespace nova

/*
 * Gives the weapon states their shared steering, weapon start, wait and reset. All of it works on
 * the ship's control object, so a state changes the ship by writing that object's fields, while
 * searchTimer belongs to each state alone. A state typically calls Patrol each step, then
 * StartWeaponRoutine, then ResetValues to hand control back.
 */
#include "enemy/states/AbstractEnemyStateMachine.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"

namespace nova {

namespace {
// The bomb's power in the item catalogue (position 4); the bomb routine scales
// its blast by it.
constexpr float kBombItemPower = 50.0f;
}  // namespace

void AbstractEnemyStateMachine::Patrol() {
    const double now = Time::GameTime();
    Vec3 aim;
    CheckPointScript* tracker = enemy.checkPointScript;
    // Without a tracker the index is -1, which fails the range check and leaves checkpoint null,
    // so the path target is used instead.
    const int next = tracker ? tracker->nextCheckPoint : -1;
    Collider* checkpoint = next >= 0 && next < RaceManager::CheckPointCount()
                               ? RaceManager::checkPoints[static_cast<std::size_t>(next)].Get()
                               : nullptr;
    if (now < static_cast<double>(enemy.avoidTime) && checkpoint) {
        const Transform& t = checkpoint->GetTransform();
        aim = t.Position() + t.Right() * enemy.avoidPathOffset;
    } else if (GameObject* target = enemy.g_Target.Get()) {
        const float n = PerlinNoise::Sample(static_cast<float>(now) * enemy.g_LateralWanderSpeed, enemy.g_RandomPerlin);
        const Transform& t = target->GetTransform();
        // The noise is shifted to swing to both sides of the path: with an amount of 2, a sample
        // of 0.5 gives no offset and a sample of 1 gives the full distance to the right.
        aim = t.Position() + t.Right() * ((n * enemy.g_LateralWanderAmount - 1.0f) * enemy.g_LateralWanderDistance);
    } else {
        return;  // nothing to steer at: keep the last angle
    }
    enemy.targetAngleYaw = enemy.SteeringTarget(aim);
}

void AbstractEnemyStateMachine::StartWeaponRoutine(int LoadedItem) {
    switch (LoadedItem) {
        case 0:  // Bullet
        case 2:  // Shield
        case 3:  // PlasmaBeam
        case 5:  // LightningGun
            // For items 0, 3 and 5 the argument is a duration, after which the routine sets
            // itemTimeOver.
            enemy.weaponRoutines.Shooting(LoadedItem, enemy.weaponTime);
            break;
        case 1:  // GuidedMissile
            enemy.weaponRoutines.Shooting(LoadedItem, 0.0f);
            break;
        case 4:  // Bomb
            enemy.weaponRoutines.Shooting(LoadedItem, kBombItemPower);
            break;
        default: break;
    }
}

// LoadedItem is kept, because the next alert passes it to the random draw as the previous item.
void AbstractEnemyStateMachine::ResetValues() {
    enemy.currentState = &enemy.patrolState;
    enemy.itemIsLoaded = false;
    enemy.itemTimeOver = false;
    searchTimer = 0;
}

// Each call adds a whole step, so call it at most once per update.
bool AbstractEnemyStateMachine::WaitedLongEnough() {
    searchTimer += Time::DeltaTime();
    return searchTimer >= enemy.searchingDuration;
}

bool AbstractEnemyStateMachine::EnemyIsDead() const { return enemy.IsDead(); }

}  // namespace nova

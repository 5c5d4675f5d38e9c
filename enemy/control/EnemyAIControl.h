#pragma once
// The brain of one computer ship, on the ship's root beside its flight model.
// Once per physics step, after the start countdown, it works out one steering
// angle, targetAngleYaw, and hands it to the flight model with full throttle.
// The angle comes, by strict priority, from the ship's sensors (sphere casts
// from the eye point that see obstacles, boost and item regions and slower
// ships ahead) or, in a step in which no sensor speaks, from the current state
// of the ship's state machine. It also holds the difficulty tuning and notices
// when the ship drives through an item region.
#include "enemy/control/EnemyDifficultySettings.h"
#include "enemy/states/AlertState.h"
#include "enemy/states/BombState.h"
#include "enemy/states/FireState.h"
#include "enemy/states/GuidedMissileState.h"
#include "enemy/states/PatrolState.h"
#include "enemy/states/ShieldState.h"
#include "enemy/weapons/EnemyWeaponRoutines.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerHandler.h"
#include "race/director/EnemyShipHooks.h"
#include "race/director/ShipInitData.h"

#include <cstdint>
#include <vector>

namespace nova {

class AudioSource;
class CheckPointScript;
class EnemyHealthState;
class RaceManager;
class Rigidbody;
class SpaceShipController;
class SphereCollider;
class Transform;
struct RaycastHit;

class EnemyAIControl : public Component, public TriggerHandler, public EnemyDifficultyReceiver {
public:
    using EnemyDifficulty = nova::EnemyDifficulty;

    EnemyAIControl();
    ~EnemyAIControl() override;

    SpaceShipController* g_SpaceShipController = nullptr;
    CheckPointScript* checkPointScript = nullptr;
    Ref<GameObject> g_Target;      // "Target_AI", moved along the ship's path
    float targetAngleYaw = 0;      // radians, positive steers right
    float handling = 1;
    RaceManager* raceManager = nullptr;
    float sensorLength = 12;
    float frontSensorsAngle = 30;  // degrees
    float avoidPathOffset = 0;     // metres beside the next checkpoint while avoiding
    float avoidTime = 0;           // game time until which the ship avoids
    Ref<GameObject> steeringTarget;
    SphereCollider* col = nullptr;  // fire trigger, enabled only in the fire state
    Ref<GameObject> eyes;
    std::uint32_t fireColMask = 0;
    std::uint32_t shieldColMask = 0;
    EnemyHealthState* enemyHealth = nullptr;
    Ref<GameObject> chaseTarget;

    AbstractEnemyStateMachine* currentState = nullptr;
    AlertState alertState{*this};
    PatrolState patrolState{*this};
    FireState fireState{*this};
    GuidedMissileState guidedMissileState{*this};
    ShieldState shieldState{*this};
    BombState bombState{*this};
    // Until the weapons exist: routines that let each weapon's time pass.
    EnemyWeaponRoutines weaponRoutines{*this};

    float searchingDuration = 0;
    float fieldOfViewAngle = 0;  // degrees
    float shieldColRadius = 0;
    float bombColRadius = 0;
    float aimSensivity = 0;
    float g_LateralWanderDistance = 0, g_LateralWanderSpeed = 0, g_LateralWanderAmount = 0;
    float g_RandomPerlin = 0;
    EnemyDifficulty enemyDifficultType = EnemyDifficulty::Easy;
    bool itemIsLoaded = false;
    bool itemTimeOver = false;
    int LoadedItem = -1;
    int enemyShipID = 0;
    float weaponTime = 0;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void SetEnemyDifficultType(EnemyDifficulty difficulty) override { enemyDifficultType = difficulty; }

    float SteeringTarget(const Vec3& pos) const;
    float CalculateAvoidAngle(const Vec3& pos, float sensivity) const;
    float CalculateSensorAngle(Transform& hitTransform, float sensivity);
    void SetDifficultyProperties(EnemyDifficulty enemyDifficulty);
    void Sensors();

    bool IsDead() const;
    // After its finish the ship cruises on along its path at a gentle pace,
    // shifted towards one edge, so the ships still racing find the line clear.
    void CoastAfterFinish();
    static constexpr float kCoastPace = 0.55f;   // of the ship's top speed
    static constexpr float kCoastShift = 4.5f;   // metres aside of its own lane
    // Back to patrol with nothing loaded, from outside the state machine (a
    // respawn, the finish): also closes the fire trigger and drops the chase.
    void ResetToPatrol();

    // Overrides the sensors produced in the last physics step (0: the state ran).
    int SensorOverrides() const { return flag_; }
    // The values the race director gave the ship at its creation.
    const EnemyShipData& ShipData() const { return shipData_; }
    Rigidbody* Body() const { return rb_; }
    std::uint32_t SensorMask() const { return sensorMask_; }
    std::uint32_t CheckColliderMask() const { return checkColliderMask_; }
    // A reused list for the states' overlap tests (no allocation per step).
    std::vector<Collider*>& Overlaps() { return overlaps_; }

private:
    void Fly();
    void FindParts();
    void ApplyShipData();
    bool CastSensor(const Vec3& origin, const Vec3& direction, float radius, float length, std::uint32_t mask,
                    RaycastHit& hit) const;
    Transform* SensorSubject(const RaycastHit& hit) const;
    void AvoidSlowerShip(const Vec3& origin, const Vec3& forward, float& angle);

    Rigidbody* rb_ = nullptr;
    std::uint32_t sensorMask_ = 0;
    int flag_ = 0;
    float avoidShipVelo_ = 1;
    std::uint32_t avoidShipMask_ = 0;
    bool ignoringObsAngle_ = true;
    AudioSource* takeItemSource_ = nullptr;
    EnemyShipData shipData_;
    std::uint32_t checkColliderMask_ = 0;
    std::vector<Collider*> overlaps_;
};

}  // namespace nova

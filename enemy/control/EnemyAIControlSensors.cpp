// The sensor pass of the computer ship's control: three obstacle casts ahead
// and to the sides, and one narrow cast for a slower ship straight ahead.
#include "enemy/control/EnemyAIControl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace nova {

namespace {
constexpr float kObstacleSensorRadius = 3.0f;
constexpr float kShipSensorRadius = 0.5f;
constexpr float kCentreSensivity = 2.0f;
constexpr float kSideSensivity = 3.0f;
constexpr float kAvoidShipSensivity = 0.8f;
// The minus sign turns the ship away: an obstacle to the right seen by the centre cast gives 1 × 2
// × -0.45 = -0.9, a left turn. A side cast gives -1.35.
constexpr float kObstacleTurn = -0.45f;    // × sensitivity, away from the obstacle
// Unlike the obstacle turn, this pull grows with the angle: a region 0.1 radians to the right seen
// by a side cast gives 0.1 × 3 × 1.2 = 0.36.
constexpr float kRegionPull = 1.2f;        // × sensitivity, towards the region
constexpr float kObstacleNoseAngle = 0.2f; // radians beyond which obstacles are ignored (when set)

// Zero counts as positive, so an obstacle exactly ahead still causes a full turn instead of none.
float SignOf(float x) { return x < 0.0f ? -1.0f : 1.0f; }

bool IsObstacle(const GameObject& root) { return root.CompareTag("Obstacles") || root.CompareTag("Meteor"); }
}  // namespace

float EnemyAIControl::SteeringTarget(const Vec3& pos) const {
    // Working in the ship's own frame makes the result relative to its nose, and the local height
    // is ignored. A point at x = 5, z = 5 gives about 0.785 radians to the right.
    const Vec3 local = GetTransform().InverseTransformPoint(pos);
    // A point straight above, below or at the ship has no heading, so it counts as dead ahead.
    if (local.x == 0.0f && local.z == 0.0f) return 0.0f;
    return std::atan2(local.x, local.z);
}

float EnemyAIControl::CalculateAvoidAngle(const Vec3& pos, float sensivity) const {
    // Only the side of the position matters; the strength is the same however large the angle is.
    return -SignOf(SteeringTarget(pos)) * sensivity;
}

float EnemyAIControl::CalculateSensorAngle(Transform& hitTransform, float sensivity) {
    const float a = SteeringTarget(hitTransform.Position());
    GameObject& root = hitTransform.Root().GetGameObject();
    if (IsObstacle(root)) {
        // Returning before flag_ is raised means that this obstacle does not override the state.
        if (ignoringObsAngle_ && std::fabs(a) > kObstacleNoseAngle) return 0.0f;
        ++flag_;
        return SignOf(a) * sensivity * kObstacleTurn;
    }
    // Items attract the ship only while it patrols; boost regions do so in every state.
    if (root.CompareTag("BoostRegion") || (root.CompareTag("Items") && currentState == &patrolState)) {
        // The first region is locked and later ones do not replace it; Sensors releases it once
        // the obstacle casts hit nothing.
        if (!steeringTarget) steeringTarget = &hitTransform.GetGameObject();
        ++flag_;
        return a * sensivity * kRegionPull;
    }
    return 0.0f;
}

bool EnemyAIControl::CastSensor(const Vec3& origin, const Vec3& direction, float radius, float length,
                                std::uint32_t mask, RaycastHit& hit) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    // An empty mask counts as no hit without casting. Trigger volumes are included in the query.
    return world && mask != 0 &&
           world->SphereCast(origin, radius, direction, length, hit, mask, QueryTriggers::Collide, rb_);
}

// While a region is locked, the ship keeps heading for it unless the hit is an
// obstacle, which it turns away from.
Transform* EnemyAIControl::SensorSubject(const RaycastHit& hit) const {
    GameObject* hitObject = hit.GameObjectHit();
    if (!hitObject) return nullptr;
    GameObject* locked = steeringTarget.Get();
    if (locked && !IsObstacle(hitObject->GetTransform().Root().GetGameObject())) return &locked->GetTransform();
    return &hitObject->GetTransform();
}

void EnemyAIControl::Sensors() {
    flag_ = 0;
    if (IsDead()) {
        steeringTarget = nullptr;
        return;
    }
    const Transform& self = GetTransform();
    const Vec3 origin = eyes ? eyes->GetTransform().Position() : self.Position();
    const Vec3 forward = self.Forward();
    const Vec3 up = self.Up();
    const Vec3 right = Rotation::AngleAxis(frontSensorsAngle, up) * forward;
    const Vec3 left = Rotation::AngleAxis(-frontSensorsAngle, up) * forward;

    RaycastHit hit;
    float sensivity = 0.0f;
    // The casts are tried in the order centre, right, left, and the first hit ends the search.
    // Something on the left is therefore not seen while the right cast reports a hit.
    if (CastSensor(origin, forward, kObstacleSensorRadius, sensorLength, sensorMask_, hit))
        sensivity = kCentreSensivity;
    else if (CastSensor(origin, right, kObstacleSensorRadius, sensorLength, sensorMask_, hit) ||
             CastSensor(origin, left, kObstacleSensorRadius, sensorLength, sensorMask_, hit))
        sensivity = kSideSensivity;

    float angle = 0.0f;
    if (sensivity == 0.0f) {
        steeringTarget = nullptr;
    } else if (Transform* subject = SensorSubject(hit)) {
        angle = CalculateSensorAngle(*subject, sensivity);
    }
    // Runs last and replaces the angle, so a slower ship ahead outranks obstacles and regions.
    AvoidSlowerShip(origin, forward, angle);
    // With no override the old angle stays in place for the state to change.
    if (flag_ != 0) targetAngleYaw = angle;
}

void EnemyAIControl::AvoidSlowerShip(const Vec3& origin, const Vec3& forward, float& angle) {
    RaycastHit hit;
    // This cast is thin and reaches half the sensor length, 6 with the default of 12, so only a
    // ship close ahead matters.
    if (!CastSensor(origin, forward, kShipSensorRadius, sensorLength * 0.5f, avoidShipMask_, hit)) return;
    if (!rb_ || !hit.rigidbody) return;
    const Transform& self = GetTransform();
    // Both speeds are measured along this ship's nose. With 60 against 50 the difference of 10
    // exceeds the default limit of 1 and the ship dodges; at 50.5 it would stay behind.
    const float own = self.InverseTransformDirection(rb_->Velocity()).z;
    const float other = self.InverseTransformDirection(hit.rigidbody->Velocity()).z;
    if (own - other <= avoidShipVelo_) return;
    GameObject* ship = hit.GameObjectHit();
    angle = CalculateAvoidAngle(ship ? ship->GetTransform().Position() : hit.point, kAvoidShipSensivity);
    ++flag_;
}

}  // namespace nova

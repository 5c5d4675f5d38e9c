#pragma once
// Moves a ship's steering point (its child "Target_AI", the `target`) along the
// ship's waypoint path, a look-ahead in front of where the path follower on the
// same object places the ship:
//
//   look-ahead = minLookAhead + speed × (lookAheadTime + velocityBias)
//
// (speed in m/s from the follower; the look-ahead is kept below a quarter of
// the loop). The point is placed in world space every physics step (before
// the ships steer, see RegisterPathComponents) and again after every frame,
// so it stays on the path although it is a child of the moving ship.
// `isPreSampledPath` and `numberOfSamples` choose how the path is evaluated.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace nova {

class GameObject;
class PathFollower;
class WaypointPath;

class WaypointPathAnimator : public Component {
public:
    Ref<GameObject> target;        // the ship's "Target_AI"
    float velocityBias = 0.1f;     // seconds of travel added to the look-ahead
    bool isPreSampledPath = true;
    int numberOfSamples = 150;
    float minLookAhead = 8.0f;     // metres, at standstill
    float lookAheadTime = 0.35f;   // seconds of travel
    float heightOffset = 0.0f;     // the point sits this far above the path

    void Reflect(Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Moves the target now from the follower's current place.
    void PlaceTarget();
    float LookAhead() const;
    float TargetDistance() const { return targetDistance_; }

private:
    // What a placement depends on: when it is the same after the frame, the
    // point goes back to the pose worked out in the physics step.
    struct Placement {
        const GameObject* target = nullptr;
        std::uint64_t pathBuild = 0;
        float distance = 0, speed = 0;
        float velocityBias = 0, minLookAhead = 0, lookAheadTime = 0, heightOffset = 0;
        bool operator==(const Placement&) const = default;
    };
    bool Bind();
    Placement PlacementNow(const GameObject& t, WaypointPath& path) const;

    Ref<WaypointPath> path_;
    Ref<PathFollower> follower_;
    float targetDistance_ = 0;
    bool warned_ = false;
    bool placed_ = false;  // lastPlacement_ and the pose below are valid
    Placement lastPlacement_;
    Vec3 placedPosition_{0.0f};
    Quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace nova

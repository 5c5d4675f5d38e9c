#pragma once
// Tracks where a ship is along its waypoint path: the distance along the loop
// of the path point nearest to the ship (the `target`).
//
// Each physics step the nearest point is searched in a window around the last
// one (`precision` candidates per narrowing pass), and the followed distance
// moves towards it, smoothed by `lerpFactor` (per second) on top of the rate at
// which the ship has been progressing, so a ship at steady speed is followed
// without lag. The followed distance never runs backwards: a ship that turns
// round keeps its place. When the ship jumps by more than `reacquireDistance`
// in one step (it was put back on the track), or drifts that far from the path,
// the whole loop is searched again and the follower takes the new place, even
// behind the old one. (A ship at full speed covers about a metre a step.)
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace nova {

class GameObject;
class WaypointPath;

class PathFollower : public Component {
public:
    Ref<GameObject> target;        // the ship
    int precision = 8;             // candidates per search pass
    float lerpFactor = 4.0f;       // smoothing rate per second; <= 0 snaps
    float reacquireDistance = 6;   // metres jumped in one step that count as a re-placement

    void Reflect(Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

    // Runs the step now with `deltaTime` (tests call it directly).
    void Step(float deltaTime);
    // Runs this physics step's update unless it already ran (the animator
    // calls it so that it never reads last step's place).
    void StepOncePerPhysicsStep();
    // Forgets the ship's place; the next step searches the whole loop.
    void Reset();

    bool Acquired() const { return acquired_; }
    float Distance() const { return distance_; }       // followed distance along the loop
    float NearestDistance() const { return nearest_; }  // raw nearest this step
    float Speed() const { return speed_; }              // the ship's smoothed speed, m/s
    int ReacquireCount() const { return reacquires_; }
    WaypointPath* Path() const;

private:
    void Acquire(WaypointPath& path, const Vec3& position);

    mutable Ref<WaypointPath> path_;
    Ref<GameObject> lastTarget_;
    Vec3 lastPosition_{0.0f};
    float distance_ = 0;
    float nearest_ = 0;
    float pathRate_ = 0;
    float speed_ = 0;
    long long lastStep_ = -1;
    int reacquires_ = 0;
    float globalCheckIn_ = 0;  // seconds until an off-path ship may be searched for on the whole loop again
    bool acquired_ = false;
};

}  // namespace nova

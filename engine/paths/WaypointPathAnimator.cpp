/*
 * Places the steering target ahead of the followed ship on the path and holds it there between
 * physics steps. FixedUpdate applies the sampling settings, lets the follower step and then calls
 * PlaceTarget, which stores the pose along with the inputs it came from. LateUpdate compares those
 * inputs with the current ones and either puts the stored pose back or places the target afresh.
 */
#include "engine/paths/WaypointPathAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"

#include <algorithm>

namespace nova {

void WaypointPathAnimator::Reflect(Reflector& r) {
    r("target", target);
    r("velocityBias", velocityBias);
    r("isPreSampledPath", isPreSampledPath);
    r("numberOfSamples", numberOfSamples);
    r("minLookAhead", minLookAhead);
    r("lookAheadTime", lookAheadTime);
    r("heightOffset", heightOffset);
}

void WaypointPathAnimator::Awake() { Bind(); }

// Looks again on each call while a component is missing, so one added later is still found; the
// warning is logged once.
bool WaypointPathAnimator::Bind() {
    if (!path_) path_ = GetComponent<WaypointPath>();
    if (!follower_) follower_ = GetComponent<PathFollower>();
    if ((!path_ || !follower_) && !warned_) {
        Log::warning("WaypointPathAnimator on \"{}\" needs a WaypointPath and a PathFollower on the same object",
                     GetGameObject().Name());
        warned_ = true;
    }
    return path_ && follower_;
}

float WaypointPathAnimator::LookAhead() const {
    const float speed = follower_ ? follower_->Speed() : 0.0f;
    // With the default settings, 40 m/s gives 8 + 40 × 0.45 = 26 m, which an 80 m loop then cuts
    // to 20 m. A negative time sum counts as zero.
    float ahead = minLookAhead + speed * std::max(lookAheadTime + velocityBias, 0.0f);
    if (path_) ahead = std::min(ahead, path_->Length() * 0.25f);
    return std::max(ahead, 0.0f);
}

// Holds the inputs that decide whether a stored pose may be reused. A new setting that affects
// PlaceTarget has to be added here too, or LateUpdate would keep restoring the old pose.
WaypointPathAnimator::Placement WaypointPathAnimator::PlacementNow(const GameObject& t, WaypointPath& path) const {
    Placement p;
    p.target = &t;
    p.pathBuild = path.BuildCount();
    p.distance = follower_->Distance();
    p.speed = follower_->Speed();
    p.velocityBias = velocityBias;
    p.minLookAhead = minLookAhead;
    p.lookAheadTime = lookAheadTime;
    p.heightOffset = heightOffset;
    return p;
}

void WaypointPathAnimator::PlaceTarget() {
    // Cleared first, so that after an early return LateUpdate does not restore an outdated pose.
    placed_ = false;
    if (!Bind()) return;
    WaypointPath& path = *path_;
    path.SetSampling(isPreSampledPath, numberOfSamples);
    GameObject* t = target.Get();
    if (!t || !follower_->Acquired() || !path.Valid()) return;
    targetDistance_ = path.Wrap(follower_->Distance() + LookAhead());
    const Vec3 tangent = path.TangentAt(targetDistance_);
    placedPosition_ = path.PointAt(targetDistance_) + Axis::Up * heightOffset;
    placedRotation_ = Rotation::LookRotation(tangent);
    t->GetTransform().SetPositionAndRotation(placedPosition_, placedRotation_);
    lastPlacement_ = PlacementNow(*t, path);
    placed_ = true;
}

void WaypointPathAnimator::FixedUpdate() {
    if (!Bind()) return;
    path_->SetSampling(isPreSampledPath, numberOfSamples);
    // Has to come before PlaceTarget, which reads the follower's distance and speed.
    follower_->StepOncePerPhysicsStep();
    PlaceTarget();
}

// The ship (the point's parent) has moved since the physics step: the point
// goes back where the step placed it, worked out again only if what the
// placement depends on has changed.
void WaypointPathAnimator::LateUpdate() {
    if (placed_ && Bind()) {
        WaypointPath& path = *path_;
        path.SetSampling(isPreSampledPath, numberOfSamples);
        GameObject* t = target.Get();
        // Valid has to run before PlacementNow: it carries out a pending rebuild, which raises the
        // build count and so makes the comparison fail.
        if (t && follower_->Acquired() && path.Valid() && PlacementNow(*t, path) == lastPlacement_) {
            t->GetTransform().SetPositionAndRotation(placedPosition_, placedRotation_);
            return;
        }
    }
    PlaceTarget();
}

}  // namespace nova

/*
 * Keeps a target object a look-ahead distance in front of the follower on a waypoint path. A
 * physics step sets the sampling, advances the follower and then places the target, so the target
 * uses the new distance; LateUpdate repeats only the placing. Bind guards both, and nothing moves
 * until path and follower are found.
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

// Looks up only what is still unset, so a component added later is found on a later call.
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
    // With the defaults and 20 m/s this gives 8 + 20 * 0.45 = 17 m, which a 60 m loop caps at 15
    // m.
    float ahead = minLookAhead + speed * std::max(lookAheadTime + velocityBias, 0.0f);
    if (path_) ahead = std::min(ahead, path_->Length() * 0.25f);
    return std::max(ahead, 0.0f);
}

void WaypointPathAnimator::PlaceTarget() {
    if (!Bind()) return;
    WaypointPath& path = *path_;
    path.SetSampling(isPreSampledPath, numberOfSamples);
    GameObject* t = target.Get();
    if (!t || !follower_->Acquired() || !path.Valid()) return;
    // The sum can pass the loop's end, so it is wrapped first.
    targetDistance_ = path.Wrap(follower_->Distance() + LookAhead());
    const Vec3 tangent = path.TangentAt(targetDistance_);
    t->GetTransform().SetPositionAndRotation(path.PointAt(targetDistance_) + Axis::Up * heightOffset,
                                             Rotation::LookRotation(tangent));
}

void WaypointPathAnimator::FixedUpdate() {
    if (!Bind()) return;
    path_->SetSampling(isPreSampledPath, numberOfSamples);
    follower_->StepOncePerPhysicsStep();
    PlaceTarget();
}

void WaypointPathAnimator::LateUpdate() { PlaceTarget(); }

}  // namespace nova

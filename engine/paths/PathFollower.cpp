#include "engine/paths/PathFollower.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/paths/WaypointPath.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
constexpr float kWindowBehind = 8.0f;      // metres searched behind the followed place
constexpr float kWindowAhead = 20.0f;      // at least this far ahead
constexpr float kRateSmoothing = 8.0f;     // per second, for speed and progress rates
constexpr float kOffPath = 25.0f;          // metres from the path that call for a global search
constexpr float kBetterByFactor = 0.5f;    // a global hit must be this much closer to win
constexpr float kGlobalCheckEvery = 0.25f; // seconds between whole-loop searches while off the path
}  // namespace

void PathFollower::Reflect(Reflector& r) {
    r("target", target);
    r("precision", precision);
    r("lerpFactor", lerpFactor);
    r("reacquireDistance", reacquireDistance);
}

void PathFollower::Awake() { path_ = GetComponent<WaypointPath>(); }

WaypointPath* PathFollower::Path() const {
    if (!path_) path_ = GetComponent<WaypointPath>();
    return path_.Get();
}

void PathFollower::FixedUpdate() { StepOncePerPhysicsStep(); }

void PathFollower::StepOncePerPhysicsStep() {
    Engine* engine = Engine::TryGet();
    const long long step = engine ? engine->Clock().physicsStepCount : -1;
    if (step >= 0 && step == lastStep_) return;
    lastStep_ = step;
    Step(Time::DeltaTime() > 0 ? Time::DeltaTime() : Time::FixedDeltaTime());
}

void PathFollower::Reset() {
    acquired_ = false;
    pathRate_ = 0;
    speed_ = 0;
}

void PathFollower::Acquire(WaypointPath& path, const Vec3& position) {
    const float n = path.NearestGlobal(position, precision);
    if (acquired_) ++reacquires_;
    distance_ = n;
    nearest_ = n;
    pathRate_ = 0;
    lastPosition_ = position;
    acquired_ = true;
}

void PathFollower::Step(float deltaTime) {
    GameObject* ship = target.Get();
    WaypointPath* path = Path();
    if (!ship || !path || !path->Refresh() || deltaTime <= 0) return;
    if (!(lastTarget_ == RefBase(ship))) {
        lastTarget_ = ship;
        Reset();
    }
    const Vec3 p = ship->GetTransform().Position();
    if (!acquired_) {
        Acquire(*path, p);
        return;
    }
    const float moved = glm::length(p - lastPosition_);
    if (moved > reacquireDistance) {
        // Put back on the track (or teleported): search the whole loop.
        Acquire(*path, p);
        return;
    }
    const float rateBlend = Mathf::Clamp01(kRateSmoothing * deltaTime);
    speed_ += (moved / deltaTime - speed_) * rateBlend;

    const float ahead = std::max(kWindowAhead, speed_ * deltaTime * 4.0f + 12.0f);
    float n = path->NearestInWindow(p, distance_ - kWindowBehind, distance_ + ahead, precision);
    const float off = glm::length(path->PointAt(n) - p);
    globalCheckIn_ -= deltaTime;
    if (off > kOffPath && globalCheckIn_ <= 0) {
        // Far from where the window expected it: take a clearly better place
        // elsewhere (looked for a few times a second, not every step).
        globalCheckIn_ = kGlobalCheckEvery;
        const float g = path->NearestGlobal(p, precision);
        if (glm::length(path->PointAt(g) - p) < off * kBetterByFactor) {
            Acquire(*path, p);
            return;
        }
    }
    const float progress = path->Delta(nearest_, n);
    nearest_ = n;
    pathRate_ = std::max(0.0f, pathRate_ + (progress / deltaTime - pathRate_) * rateBlend);

    const float error = path->Delta(distance_, n);
    float advance;
    if (lerpFactor <= 0) {
        advance = error;
    } else {
        const float predicted = pathRate_ * deltaTime;
        advance = predicted + (error - predicted) * Mathf::Clamp01(lerpFactor * deltaTime);
    }
    distance_ = path->Wrap(distance_ + std::max(advance, 0.0f));
    lastPosition_ = p;
}

}  // namespace nova

#pragma once
// Lead aiming of a computer ship's missile at the player's ship: where to fly
// so that a shot at the missile's speed meets a target moving as it did over
// the last physics step.
#include "engine/core/Math.h"

#include <cmath>

namespace nova::MissileLead {

// The flight time for a shot of squared speed `shotSpeedSqr` to meet a target
// `toTarget` away moving at `targetVelocity`; -1 when it never does (no real
// root, or the denominator vanishes against its own terms' size).
inline float FlightTime(const Vec3& toTarget, const Vec3& targetVelocity, float shotSpeedSqr) {
    const float a = glm::dot(targetVelocity, targetVelocity) - shotSpeedSqr;
    const float b = 2.0f * glm::dot(targetVelocity, toTarget);
    const float c = glm::dot(toTarget, toTarget);
    const float disc = b * b - 4.0f * a * c;
    if (!(disc > 0.0f)) return -1.0f;
    const float root = std::sqrt(disc);
    const float denominator = root - b;
    if (denominator <= 1e-5f * (root + std::fabs(b))) return -1.0f;
    return 2.0f * c / denominator;
}

// The aim point: the target's place after the flight time, or where it is now.
inline Vec3 AimPoint(const Vec3& shot, const Vec3& target, const Vec3& targetLast, float stepSeconds,
                     float shotSpeedSqr) {
    if (stepSeconds <= 0.0f) return target;
    const Vec3 velocity = (target - targetLast) / stepSeconds;
    const float t = FlightTime(target - shot, velocity, shotSpeedSqr);
    return t > 0.0f ? target + velocity * t : target;
}

}  // namespace nova::MissileLead

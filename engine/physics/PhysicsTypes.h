#pragma once
// Small value types shared by rigid bodies, colliders and queries.
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"

#include <cstdint>
#include <span>

namespace nova {

// How AddForce and its relatives treat their argument.
enum class ForceMode {
    Force,           // newtons, integrated over the step: dv = F / m * dt
    Acceleration,    // m/s^2, mass ignored: dv = a * dt
    Impulse,         // newton seconds, at once: dv = J / m
    VelocityChange,  // m/s, at once, mass ignored
};

// Axes a body may not move along or turn about (world axes). The values are bit
// flags and combine; scene files write the sum.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Discrete bodies are tested at their pose each step; continuous bodies are
// also swept along their path, so fast small bodies (shots) cannot skip a thin
// wall between two steps.
enum class CollisionDetectionMode { Discrete, Continuous };

// Whether a query reports trigger volumes.
enum class QueryTriggers { Collide, Ignore };

// Axis of a capsule.
enum class CapsuleDirection { X, Y, Z };

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

// Bounds (an axis-aligned box) comes from engine/core/Bounds.h.

}  // namespace nova

template <>
struct nova::EnumNames<nova::CollisionDetectionMode> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"Discrete", "Continuous"};
        return names;
    }
};

template <>
struct nova::EnumNames<nova::CapsuleDirection> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"X", "Y", "Z"};
        return names;
    }
};

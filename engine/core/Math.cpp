/*
 * Provides colour, scalar, vector and quaternion helpers that build on one another. Angles are
 * passed and returned in degrees and turned into radians only around the trigonometric calls.
 * Degenerate input, such as a zero-length axis or direction, mostly yields a fixed result (zero or
 * the identity rotation) instead of a division by zero. The only state kept between calls is the
 * per-thread table in Euler; SmoothDamp leaves its velocity with the caller.
 */
#include "engine/core/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace nova {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Also works for a descending range: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75. An empty
// range gives 0.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself makes the value land exactly, without overshoot or rounding
    // residue.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor, unlike truncation, brings negative input into range: -30 with length 360 gives -30 +
    // 360 = 330. The clamp catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round, from above -180 up to 180: from 350 to 10, Repeat gives 20;
    // from 10 to 350 it gives 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + delta * Clamp01(t);
}

// Moves like a critically damped spring. The caller must keep velocity between calls, as it is
// both read and updated here.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: for x = 1 it gives 1 / 2.715, about 0.3683, against
    // 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits the speed; target is then moved to
    // match the shortened distance.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the real target, which is then returned exactly. The velocity
    // becomes 0, and the deltaTime test avoids 0 / 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000; the Epsilon term keeps
    // it from vanishing near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

double RoundHalfEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST is half to even
float RoundHalfEven(float v) { return std::nearbyint(v); }
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The rounded value must fit in an
// int.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace Mathf

namespace Vector {

float Magnitude(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float SqrMagnitude(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vec3 Normalized(const Vec3& v) {
    float m = Magnitude(v);
    // Vectors too short for a reliable direction become exactly zero, which the rotation functions
    // test for with ==.
    return m > 1e-5f ? v / m : Vec3(0.0f);
}

float Distance(const Vec3& a, const Vec3& b) { return Magnitude(a - b); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float m = Magnitude(d);
    // The zero test still matters when maxDelta is negative, where d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float sq = SqrMagnitude(onNormal);
    if (sq < Mathf::Epsilon) return Vec3(0.0f);
    // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto
    // (2,0,0) gives 6 / 4 = 1.5 times it, (3,0,0).
    return onNormal * (glm::dot(v, onNormal) / sq);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    float d = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    // Positive when the cross product points to the axis's side: from X to Y about Z is +90. An
    // axis perpendicular to that product leaves the angle positive.
    return s < 0.0f ? -a : a;
}

}  // namespace Vector

namespace Rotation {
namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Vector::Normalized(axis);
    if (n == Vec3(0.0f)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

namespace {
// AngleAxis about one of the unit axes: the same quaternion without
// normalising the axis, and without the sine and cosine for a zero angle
// (most Euler rotations turn about one axis only; a negative zero keeps the
// signed zeros the full formula gives).
Quat AboutUnitAxis(float degrees, const Vec3& unitAxis) {
    if (degrees == 0.0f && !std::signbit(degrees)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unitAxis);
}

Quat EulerUncached(float x, float y, float z) {
    // The rightmost factor acts first: z, then x, then y. ToEuler relies on this order.
    return AboutUnitAxis(y, Axis::Up) * AboutUnitAxis(x, Axis::Right) * AboutUnitAxis(z, Axis::Forward);
}

// The last rotations asked for, by the bits of their three angles: spinning
// scenery turns by the same small angles every frame, and each one costs up
// to three sines and cosines. A hit returns the very quaternion computed then.
// Plain data, so each thread's table starts zeroed without a constructor.
struct EulerMemo {
    struct Entry {
        std::uint32_t x, y, z;
        // Marks a filled slot. Angles 0, 0, 0 have all-zero bits and would otherwise match an
        // untouched entry and return a zero quaternion.
        std::uint32_t used;
        float w, qx, qy, qz;
    };
    static constexpr std::size_t kSize = 256;
    Entry entries[kSize];
};

std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

Quat Euler(float x, float y, float z) {
    thread_local EulerMemo memo;
    const std::uint32_t bx = Bits(x), by = Bits(y), bz = Bits(z);
    const std::uint32_t hash = (bx * 0x9E3779B1u) ^ (by * 0x85EBCA77u) ^ (bz * 0xC2B2AE3Du);
    // The top 8 bits of the hash index the 256 slots, so kSize and the shift must change together.
    // Colliding angles simply overwrite each other, and the full bit comparison prevents a wrong
    // hit.
    EulerMemo::Entry& e = memo.entries[hash >> 24];
    if (e.used && e.x == bx && e.y == by && e.z == bz) return Quat(e.w, e.qx, e.qy, e.qz);
    const Quat q = EulerUncached(x, y, z);
    e = {bx, by, bz, 1u, q.w, q.x, q.y, q.z};
    return q;
}

Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

Vec3 ToEuler(const Quat& qIn) {
    Quat q = Normalized(qIn);
    Vec3 f = q * Axis::Forward;
    Vec3 r = q * Axis::Right;
    Vec3 u = q * Axis::Up;
    float x, y, z;
    // Near straight up or down, y and z turn about the same line and cannot be told apart, so z is
    // set to 0 and y takes the whole turn.
    if (std::fabs(f.y) > 0.99999f) {
        x = f.y < 0 ? 90.0f : -90.0f;
        z = 0.0f;
        y = std::atan2(-r.z, r.x) * Mathf::Rad2Deg;
    } else {
        x = std::asin(Mathf::Clamp(-f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        y = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        z = std::atan2(r.y, u.y) * Mathf::Rad2Deg;
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Vector::Normalized(forward);
    if (f == Vec3(0.0f)) return Quat(1, 0, 0, 0);
    Vec3 r = glm::cross(up, f);
    // Also taken for a zero up vector. The helper axis is chosen to be far from parallel to f: for
    // f = (0,1,0), the two cross products give (0,0,1), then r = (1,0,0).
    if (Vector::SqrMagnitude(r) < 1e-12f) {
        // Looking straight along up: pick any right vector.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Axis::Right : Axis::Forward, f);
        r = glm::cross(f, r);
    }
    r = Vector::Normalized(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return Normalized(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return Normalized(glm::slerp(a, b, Mathf::Clamp01(t))); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative blends along the
    // shorter arc.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalized(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                           a.z + (bb.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(glm::dot(Normalized(a), Normalized(b)));
    d = std::min(d, 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal, since 2 * acos(0.999999) is
    // about 0.0028 radians. RotateTowards then snaps to its goal.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Turns the step into a fraction of the remaining angle: 30 of 90 degrees is t = 1/3. A
    // negative step is clamped to 0 in Slerp.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Vector::Normalized(from), b = Vector::Normalized(to);
    // A zero vector has no direction to turn from or to, so the result is the identity.
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return Quat(1, 0, 0, 0);
    return Normalized(glm::rotation(a, b));
}

}  // namespace Rotation
}  // namespace nova

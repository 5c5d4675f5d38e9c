#pragma once
// Vector maths in the game's conventions: x right, y up, z forward; Euler angles
// in degrees applied z, then x, then y, read back in [0, 360). A positive x
// rotation pitches the nose down, a positive y rotation turns right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace nova {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace Axis

// Scalar helpers with the arithmetic the game expects: no NaN from degenerate
// inputs, clamped interpolation, rounding half to even.
namespace Mathf {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);           // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);    // equal ends give 0; result clamped
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);   // shortest signed difference in degrees
float LerpAngle(float a, float b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float Sign(float v);                             // 1 for zero, like the game's arithmetic
bool Approximately(float a, float b);
double RoundHalfEven(double v);
float RoundHalfEven(float v);
int RoundToInt(float v);                         // half to even
}  // namespace Mathf

namespace Vector {
float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);                  // near-zero vectors give zero
float Distance(const Vec3& a, const Vec3& b);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
float Angle(const Vec3& from, const Vec3& to);   // degrees in [0, 180]
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
}  // namespace Vector

namespace Rotation {
Quat Euler(float x, float y, float z);           // degrees, applied z then x then y
Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);                     // degrees, each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis); // zero axis gives identity
Quat LookRotation(const Vec3& forward, const Vec3& up = Axis::Up);  // zero forward gives identity
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat FromToRotation(const Vec3& from, const Vec3& to);
float Angle(const Quat& a, const Quat& b);
// Unit length; a (near) zero quaternion gives identity. Inline: the world
// poses renormalise every composed rotation, mostly ones already of unit
// length, which come back as they are (dividing by exactly 1 changes nothing).
inline Quat Normalized(const Quat& q) {
    const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (len == 1.0f) return q;
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}
}  // namespace Rotation

}  // namespace nova

#include "engine/input/TiltSource.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr float kStandardGravity = 9.80665f;  // m/s²
constexpr float kStandInFullAngle = 90.0f;    // degrees of tilt for a full stand-in value
constexpr float kDegreesPerRadian = 57.29577951f;
}  // namespace

void TiltSource::SetSensorReading(Vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) return;
    hasSensor_ = true;
    sensor_ = gravity;
}

void TiltSource::SetStandIn(float steering) {
    standIn_ = std::isfinite(steering) ? std::clamp(steering, -1.0f, 1.0f) : 0.0f;
}

void TiltSource::Reset() {
    hasSensor_ = false;
    sensor_ = Vec3(0.0f, -1.0f, 0.0f);
    standIn_ = 0.0f;
}

Vec3 TiltSource::Acceleration() const {
    if (hasSensor_) return sensor_;
    float radians = standIn_ * kStandInFullAngle / kDegreesPerRadian;
    return Vec3(std::sin(radians), -std::cos(radians), 0.0f);
}

Vec3 TiltSource::FromSensor(Vec3 device, ScreenOrientation orientation) {
    Vec3 g = -device / kStandardGravity;  // direction of gravity, device axes
    // Right edge up, a sample of (9.80665, 0, 0) makes g (-1, 0, 0); the Landscape case turns it
    // into (0, -1, 0), upright on screen.
    switch (orientation) {
        case ScreenOrientation::Portrait: return g;
        case ScreenOrientation::PortraitFlipped: return Vec3(-g.x, -g.y, g.z);
        case ScreenOrientation::Landscape: return Vec3(-g.y, g.x, g.z);         // right edge up
        case ScreenOrientation::LandscapeFlipped: return Vec3(g.y, -g.x, g.z);  // left edge up
    }
    return g;
}

float TiltSource::SidewaysAngle(Vec3 gravity) {
    if (gravity.x == 0.0f && gravity.y == 0.0f) return 0.0f;
    return std::atan2(gravity.x, -gravity.y) * kDegreesPerRadian;
}

}  // namespace nova

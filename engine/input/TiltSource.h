#pragma once
// The device's tilt as the direction of gravity, in g, aligned with the screen
// as the player sees it: x right, y up, z toward the viewer. A device held
// upright reads (0, -1, 0); lying screen-up it reads (0, 0, -1). On a device
// with an accelerometer the reading comes from the sensor; without one (the
// desktop) a stand-in steering value in [-1, 1] from keys or a gamepad stick
// tilts the device sideways by up to 90 degrees.
#include "engine/core/Math.h"

namespace nova {

enum class ScreenOrientation { Portrait, PortraitFlipped, Landscape, LandscapeFlipped };

class TiltSource {
public:
    /// A sensor reading (already screen-aligned, in g); from now on the sensor is used.
    void SetSensorReading(Vec3 gravity);
    bool HasSensor() const { return hasSensor_; }
    /// The desktop stand-in: -1 full left, +1 full right.
    void SetStandIn(float steering);
    float StandIn() const { return standIn_; }
    void Reset();

    /// The current reading (sensor, else the stand-in).
    Vec3 Acceleration() const;

    /// An accelerometer sample in SDL's convention (m/s², device axes, a device at
    /// rest reads +g upward) to our screen-aligned convention.
    static Vec3 FromSensor(Vec3 deviceMetersPerSecond2, ScreenOrientation orientation);
    /// Rotation of the device about the screen normal, in degrees; positive when
    /// turned clockwise (to the right), 0 when upright. 0 for a zero vector.
    static float SidewaysAngle(Vec3 gravity);

private:
    bool hasSensor_ = false;
    Vec3 sensor_{0.0f, -1.0f, 0.0f};
    float standIn_ = 0.0f;
};

}  // namespace nova

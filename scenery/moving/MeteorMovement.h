#pragma once
// A floating meteor: swings along one of its starting axes, along a diagonal
// of two of them, or circles in one of their planes about the place it stood
// at the start, and optionally spins a few degrees every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"

namespace nova {

class MeteorMovement : public Component {
public:
    enum class MotionAxes {
        x_AxesMotion = 0,
        y_AxesMotion = 1,
        z_AxesMotion = 2,
        xy_CrossMotion = 3,
        yz_CrossMotion = 4,
        xz_CrossMotion = 5,
        xy_CircleMotion = 6,
        yz_CircleMotion = 7,
        xz_CircleMotion = 8,
    };
    enum class MotionDirection { negative = -1, positive = 1 };

    float amplitude = 0;   // metres
    float frequency = 1;   // radians per second
    float phaseShift = 0;  // radians
    MotionAxes motionAxes = MotionAxes::x_AxesMotion;
    MotionDirection motionDirection = MotionDirection::positive;
    int motionDir = 1;
    bool changeDefaultPos = false;  // take the current position as the new centre
    bool isRotatedOn = false;
    float rotationAngle_X = 0.2f, rotationAngle_Y = 0.2f, rotationAngle_Z = 0.2f;  // degrees per frame

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    // The offset from the centre, in the starting rotation's axes, at game time `t`.
    Vec3 Offset(double t) const;
    const Vec3& DefaultPos() const { return defaultPos_; }

private:
    Vec3 defaultPos_{0.0f};
    Quat defaultRot_{1, 0, 0, 0};
};

template <>
struct EnumNames<MeteorMovement::MotionAxes> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"x_AxesMotion",    "y_AxesMotion",    "z_AxesMotion",
                                            "xy_CrossMotion",  "yz_CrossMotion",  "xz_CrossMotion",
                                            "xy_CircleMotion", "yz_CircleMotion", "xz_CircleMotion"};
        return names;
    }
};

}  // namespace nova

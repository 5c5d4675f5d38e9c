/*
 * Places its object each frame at a sine or cosine offset from a stored centre. The offset comes
 * from absolute game time, not from summed steps, so the path does not depend on the frame rate.
 * Start stores the centre and rotation that Update builds on, so spinning the object later leaves
 * its path alone.
 */
#include "scenery/moving/MeteorMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace nova {

void MeteorMovement::Reflect(Reflector& r) {
    r("amplitude", amplitude);
    r("frequency", frequency);
    r("phaseShift", phaseShift);
    r("motionAxes", motionAxes);
    r("motionDirection", motionDirection);
    r("changeDefaultPos", changeDefaultPos);
    r("isRotatedOn", isRotatedOn);
    r("rotationAngle_X", rotationAngle_X);
    r("rotationAngle_Y", rotationAngle_Y);
    r("rotationAngle_Z", rotationAngle_Z);
}

void MeteorMovement::Start() {
    defaultPos_ = GetTransform().Position();
    // Taken once, so a later change to motionDirection has no effect by itself; in Offset only
    // xy_CircleMotion uses the sign.
    motionDir = static_cast<int>(motionDirection);
    defaultRot_ = GetTransform().Rotation();
}

Vec3 MeteorMovement::Offset(double t) const {
    // Kept in double, as a float would lose fine time steps once game time grows large.
    const double phase = t * static_cast<double>(frequency) + static_cast<double>(phaseShift);
    const float s = amplitude * static_cast<float>(std::sin(phase));
    const float c = amplitude * static_cast<float>(std::cos(phase));
    switch (motionAxes) {
        case MotionAxes::x_AxesMotion: return {s, 0, 0};
        case MotionAxes::y_AxesMotion: return {0, s, 0};
        case MotionAxes::z_AxesMotion: return {0, 0, s};
        // Both axes carry the full amplitude, so a diagonal swing reaches about 1.41 times
        // amplitude from the centre.
        case MotionAxes::xy_CrossMotion: return {s, s, 0};
        case MotionAxes::yz_CrossMotion: return {0, s, s};
        case MotionAxes::xz_CrossMotion: return {s, 0, s};
        case MotionAxes::xy_CircleMotion: return {static_cast<float>(motionDir) * c, s, 0};
        case MotionAxes::yz_CircleMotion: return {0, s, c};
        case MotionAxes::xz_CircleMotion: return {c, 0, s};
    }
    return {0, 0, 0};
}

void MeteorMovement::Update() {
    Transform& t = GetTransform();
    // The flag clears itself, so one request moves the centre once, to wherever the object stands
    // now, swing included.
    if (changeDefaultPos) {
        defaultPos_ = t.Position();
        changeDefaultPos = false;
    }
    t.SetPosition(defaultPos_ + defaultRot_ * Offset(Time::GameTime()));
    if (isRotatedOn) t.Rotate({rotationAngle_X, rotationAngle_Y, rotationAngle_Z});
}

}  // namespace nova

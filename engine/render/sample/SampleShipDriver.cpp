/*
 * Moves the ship and its chase camera from two running values, t_ for the sway and z_ for the
 * distance flown.
 */
#include "engine/render/sample/SampleShipDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace nova {

void SampleShipDriver::Update() {
    float dt = Time::DeltaTime();
    t_ += dt;
    z_ += speed * dt;
    // With a length of 600, passing 240 takes off 360: 241 becomes -119. t_ runs on, so the sway
    // does not jump.
    if (z_ > roadLength * 0.4f) z_ -= roadLength * 0.6f;
    float sway = std::sin(t_ * 1.3f) * 1.2f;
    float bank = -std::cos(t_ * 1.3f) * 12.0f;
    float hover = 1.1f + std::sin(t_ * 3.1f) * 0.08f;
    Transform& t = GetTransform();
    t.SetPosition({sway, hover, z_});
    t.SetRotation(Rotation::Euler(0, 0, bank));
    // Without a camera the ship still flies.
    if (GameObject* cam = chaseCamera.Get()) {
        Vec3 eye(sway * 0.5f, 3.0f, z_ - 7.5f);
        Vec3 target(sway * 0.7f, 0.6f, z_ + 6.0f);
        cam->GetTransform().SetPosition(eye);
        cam->GetTransform().SetRotation(Rotation::LookRotation(target - eye));
    }
}

}  // namespace nova

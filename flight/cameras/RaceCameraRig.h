#pragma once
// The race camera's rig on the root of the camera template: it follows the
// player's ship (found by the tag "Player") with a short positional lag that
// grows with speed, turns after the ship's heading with a smooth delay, and
// widens the field of view with speed. Below it: "Pivot" (CameraShake) with the
// main camera and the view placeholders that CameraSwitch moves the camera to.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/cameras/DifferentCameraViews.h"

#include <vector>

namespace nova {

class Camera;
class SpaceShipController;

class RaceCameraRig : public Component {
public:
    Ref<GameObject> target;      // the followed ship; empty: the object tagged "Player"
    Ref<Camera> rigCamera;       // the main camera below "Pivot"
    std::vector<DifferentCameraViews> views;
    float followRate = 18.0f;    // 1/s: how fast the rig catches up with the ship
    float heightRate = 8.0f;     // 1/s: vertical catch-up (softens hover bobbing)
    float turnRate = 5.0f;       // 1/s: how fast the rig turns after the heading
    float pitchFollow = 0.5f;    // share of the ship's pitch the rig takes
    float speedFieldOfView = 12; // extra degrees of view at top speed

    void Reflect(Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;

    Camera* RigCamera() const;
    // Puts the rig on the target at once (after a respawn or a scene start).
    void Snap();
    // Someone (CameraSwitch) set the camera's field of view: it becomes the base.
    void ViewFieldOfViewChanged();
    float SpeedFieldOfViewBoost() const { return boost_; }

private:
    GameObject* FindTarget();
    float searchTimer_ = 0;
    bool snapped_ = false;
    float boost_ = 0;
    float writtenFov_ = -1;
    Ref<SpaceShipController> controller_;
};

}  // namespace nova

/*
 * Moves the rig after the ship once a frame, in LateUpdate: find the target, snap to it if it is
 * new, then ease position, heading and field of view toward their goals. Finding a new ship clears
 * snapped_, which makes the next step jump instead of gliding across the track. The field of view
 * is shared with other writers of the camera, so the rig remembers its last written value and its
 * own boost to tell the two apart.
 */
#include "flight/cameras/RaceCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "flight/model/SpaceShipController.h"

#include <cmath>

namespace nova {

namespace {
constexpr float kSearchInterval = 0.25f;  // seconds between looks for the ship

// The share of the remaining gap to close in dt seconds. The exponential makes the result
// independent of frame rate: rate 18 at 60 frames a second closes about 26% a frame, and two half
// steps leave the same gap as a whole one.
float Follow(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }
}  // namespace

void RaceCameraRig::Reflect(Reflector& r) {
    r("target", target);
    r("rigCamera", rigCamera);
    r("views", views);
    r("followRate", followRate);
    r("heightRate", heightRate);
    r("turnRate", turnRate);
    r("pitchFollow", pitchFollow);
    r("speedFieldOfView", speedFieldOfView);
}

void RaceCameraRig::Awake() {
    if (!rigCamera) rigCamera = GetGameObject().GetComponentInChildren<Camera>(true);
}

Camera* RaceCameraRig::RigCamera() const { return rigCamera.Get(); }

GameObject* RaceCameraRig::FindTarget() {
    if (GameObject* t = target.Get(); t && t->ActiveInHierarchy()) return t;
    // Unscaled time keeps the search going when game time is slowed or stopped. The timer starts
    // at 0, so the first search is immediate.
    searchTimer_ -= Time::UnscaledDeltaTime();
    if (searchTimer_ > 0) return nullptr;
    searchTimer_ = kSearchInterval;
    GameObject* found = GameObject::FindWithTag("Player");
    if (found && found != target.Get()) {
        target = found;
        controller_ = found->GetComponent<SpaceShipController>();
        snapped_ = false;
    }
    return found;
}

void RaceCameraRig::Snap() {
    GameObject* t = target.Get();
    if (!t) return;
    const Transform& ship = t->GetTransform();
    const Vec3 flat = Vector::Normalized(Vector::ProjectOnPlane(ship.Forward(), Axis::Up));
    GetTransform().SetPositionAndRotation(ship.Position(), Rotation::LookRotation(flat, Axis::Up));
    snapped_ = true;
}

// Needed when the new value happens to equal the last written one: the comparison in LateUpdate
// would then take it for the rig's own and subtract the boost.
void RaceCameraRig::ViewFieldOfViewChanged() { writtenFov_ = -1; }

void RaceCameraRig::LateUpdate() {
    GameObject* t = FindTarget();
    if (!t) return;
    if (!snapped_) Snap();
    const float dt = Time::DeltaTime();
    Transform& rig = GetTransform();
    const Transform& ship = t->GetTransform();

    // Position: quick in the plane, softer in height.
    const Vec3 at = rig.Position(), goal = ship.Position();
    const float k = Follow(followRate, dt);
    Vec3 next = at + (goal - at) * k;
    next.y = at.y + (goal.y - at.y) * Follow(heightRate, dt);
    // Never fall far behind (a respawn or a teleport snaps the rig).
    if (Vector::Distance(next, goal) > 25.0f) {
        Snap();
        return;
    }

    // Heading: the ship's yaw and part of its pitch, never its roll.
    const Vec3 forward = ship.Forward();
    const Vec3 flat = Vector::Normalized(Vector::ProjectOnPlane(forward, Axis::Up));
    Quat goalRotation = rig.Rotation();
    // A ship pointing straight up or down has no level heading, so the rig keeps its rotation.
    if (Vector::SqrMagnitude(flat) > 0.0f) {
        // With pitchFollow 0.5, a nose 30° up gives a rig pitch of 15°.
        const Vec3 pitched = Vector::Normalized(flat + (forward - flat) * pitchFollow);
        goalRotation = Rotation::LookRotation(Vector::SqrMagnitude(pitched) > 0 ? pitched : flat, Axis::Up);
    }
    rig.SetPositionAndRotation(next, Rotation::Slerp(rig.Rotation(), goalRotation, Follow(turnRate, dt)));

    // Field of view: the view's own plus a little more the faster the ship goes.
    Camera* cam = rigCamera.Get();
    if (!cam) return;
    float base = cam->fieldOfView;
    // If the camera still holds what the rig wrote, the boost is taken out to recover the view's
    // own value; otherwise the boost would pile up frame by frame. Any other value is a new base.
    if (writtenFov_ >= 0 && std::abs(cam->fieldOfView - writtenFov_) < 1e-4f) base -= boost_;
    float share = 0.0f;
    if (SpaceShipController* c = controller_.Get(); c && c->desiredVelocity > 0)
        share = Mathf::Clamp01(c->CurrentSpeed / c->desiredVelocity);
    // Squaring keeps the widening small at low speed: with 12 degrees at top speed, half speed
    // aims for 3.
    const float goalBoost = speedFieldOfView * share * share;
    boost_ += (goalBoost - boost_) * Follow(3.0f, dt);
    cam->fieldOfView = base + boost_;
    writtenFov_ = cam->fieldOfView;
}

}  // namespace nova

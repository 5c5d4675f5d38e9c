/*
 * Turns a finger's drag into a turn and a lift of its object. Update passes a drag on only while
 * the showcase camera rests, the first touch has moved and a ray through it hits a collider; Drag
 * then applies it and bounds the height around the one Start recorded.
 */
#include "scenery/moving/RotatingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "scenery/moving/ShowcaseCamera.h"

#include <algorithm>

namespace nova {

void RotatingObject::Reflect(Reflector& r) {
    r("sensitivityRot", sensitivityRot);
    r("sensitivitTrans", sensitivitTrans);
}

void RotatingObject::Start() { initialPos_ = GetTransform().Position(); }

void RotatingObject::Update() {
    if (!ShowcaseCamera::Resting()) return;
    const InputSystem* input = InputSystem::Current();
    if (!input || input->TouchCount() == 0) return;
    // The count check above ensures there is a first touch; further fingers are ignored.
    const Touch& touch = input->Touches().front();
    if (touch.phase != TouchPhase::Moved) return;
    Camera* camera = Camera::Main();
    PhysicsWorld* physics = PhysicsWorld::Find();
    if (!camera || !physics) return;
    const CameraRay ray = camera->ScreenPointToRay(touch.position);
    RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, camera->farClipPlane, hit)) return;
    Drag(touch.deltaPosition);
}

void RotatingObject::Drag(const Vec2& delta) {
    Transform& t = GetTransform();
    t.Rotate({0, delta.x * sensitivityRot, 0});
    // With the default sensitivity a delta.y of 10 moves it by -0.5.
    t.Translate(Axis::Up * (-delta.y * sensitivitTrans));
    Vec3 p = t.Position();
    // Bounds the world height: started at 1, it stays between 0.67 and 1.66.
    p.y = std::clamp(p.y, initialPos_.y - kMaxDeltaPosY, initialPos_.y + 2.0f * kMaxDeltaPosY);
    t.SetPosition(p);
}

}  // namespace nova

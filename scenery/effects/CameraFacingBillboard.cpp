/*
 * Each frame, after the normal updates, sizes the object by its distance from the main camera and
 * gives it the camera's orientation. The camera is looked up in Start and again on later frames
 * while none is held; until one exists the object keeps its own scale and rotation.
 */
#include "scenery/effects/CameraFacingBillboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/core/Canvas.h"

namespace nova {

void CameraFacingBillboard::Reflect(Reflector& r) {
    r("minimumDistanceScale", minimumDistanceScale);
    r("maximumDistanceScale", maximumDistanceScale);
    r("minimumDistance", minimumDistance);
    r("maximumDistance", maximumDistance);
}

void CameraFacingBillboard::Start() {
    camera_ = Camera::Main();
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && camera_) canvas->worldCamera = &camera_->GetGameObject();
}

Camera* CameraFacingBillboard::MainCamera() {
    if (!camera_) camera_ = Camera::Main();  // the race camera may come after the billboard
    return camera_.Get();
}

float CameraFacingBillboard::ScaleAt(float distanceSquared) const {
    const float near2 = minimumDistance * minimumDistance;
    const float far2 = maximumDistance * maximumDistance;
    // At 15 m with the default limits, t = (225 - 25) / (900 - 25) = 0.23, so the scale is about
    // 1.11. Plain distance would give 1.2; squaring avoids a root and holds growth back at close
    // range.
    const float t = Mathf::Clamp01(Mathf::InverseLerp(near2, far2, distanceSquared));
    return Mathf::Lerp(minimumDistanceScale, maximumDistanceScale, t);
}

void CameraFacingBillboard::LateUpdate() {
    if (RenderSystem::RunIsUnwatched()) return;  // its turn and size only show
    Camera* camera = MainCamera();
    if (!camera) return;
    Transform& t = GetTransform();
    const Transform& c = camera->GetTransform();
    const Vec3 d = t.Position() - c.Position();
    const float s = ScaleAt(glm::dot(d, d));
    t.SetLocalScale({s, s, s});
    // Takes the camera's own axes, not the direction towards it, so billboards stay parallel to
    // the picture even at its edges.
    t.SetRotation(Rotation::LookRotation(c.Forward(), c.Up()));
}

}  // namespace nova

/*
 * Describes a viewpoint and converts points between world, viewport and pixels. Cameras sign up
 * with RenderSystem while enabled, which is where Main and AllCameras look for them. BuildView
 * packs the settings, transform and image effects into a RenderCamera for drawing. The coordinate
 * methods use the same RenderCamera matrix code together with PixelRect, so picking and drawing
 * share their maths.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bloom.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenImageHook.h"

#include <algorithm>

namespace nova {

// Registers a plain pointer, which OnDisable has to take back. Without a render system both calls
// are skipped.
void Camera::OnEnable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Add(this);
}

void Camera::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

void Camera::Reflect(Reflector& r) {
    r("fieldOfView", fieldOfView);
    r("nearClipPlane", nearClipPlane);
    r("farClipPlane", farClipPlane);
    r("orthographic", orthographic);
    r("orthographicSize", orthographicSize);
    r("depth", depth);
    r("rect", rect);
    // The mask passes through an int and is written back, so the same code serves loading and
    // saving. The bits survive the trip: a full mask becomes -1 and returns unchanged.
    int mask = static_cast<int>(cullingMask);
    r("cullingMask", mask);
    cullingMask = static_cast<std::uint32_t>(mask);
    r("clearFlags", clearFlags);
    r("backgroundColor", backgroundColor);
}

// Returns the first match in list order, not the one with the highest depth. The search through
// the engine's objects runs just when there is no render system; if there is one without a match,
// the result is null.
Camera* Camera::Main() {
    RenderSystem* s = RenderSystem::Find();
    if (s) {
        for (Camera* c : s->Cameras())
            if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) return c;
        return nullptr;
    }
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->Enabled() && c->GetGameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (RenderSystem* s = RenderSystem::Find())
        for (Camera* c : s->Cameras())
            if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

// A target texture replaces the screen size. A rect of (0.5, 0, 0.5, 1) on 1280x720 gives x 640,
// width 640 and height 720. Width and height are at least 1, so Aspect and ScreenPointToRay can
// divide by them.
void Camera::PixelRect(float& x, float& y, float& w, float& h) const {
    RenderSystem* s = RenderSystem::Find();
    float sw = float(s ? s->ScreenWidth() : 1280), sh = float(s ? s->ScreenHeight() : 720);
    if (targetTexture) sw = float(targetTexture->Width()), sh = float(targetTexture->Height());
    Vec4 r = glm::clamp(rect, Vec4(0.0f), Vec4(1.0f));
    x = r.x * sw, y = r.y * sh, w = std::max(1.0f, r.z * sw), h = std::max(1.0f, r.w * sh);
}

float Camera::Aspect() const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    return w / h;
}

Mat4 Camera::ViewMatrix() const {
    RenderCamera rc;
    rc.position = GetTransform().Position();
    rc.rotation = GetTransform().Rotation();
    return rc.ViewMatrix();
}

Mat4 Camera::ProjectionMatrix() const {
    RenderCamera rc;
    rc.orthographic = orthographic;
    rc.fieldOfView = fieldOfView;
    rc.orthographicSize = orthographicSize;
    rc.nearClip = nearClipPlane;
    rc.farClip = farClipPlane;
    return rc.ProjectionMatrix(Aspect());
}

// Unprojects the pixel at both ends of the clip range, -1 and 1, and joins the two points. The
// division by w undoes the perspective. The ray therefore starts on the near plane, not at the
// camera's position.
CameraRay Camera::ScreenPointToRay(const Vec2& pixel) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    Vec2 ndc((pixel.x - x) / w * 2 - 1, (pixel.y - y) / h * 2 - 1);
    Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 n = inv * Vec4(ndc, -1, 1), f = inv * Vec4(ndc, 1, 1);
    Vec3 a = Vec3(n) / n.w, b = Vec3(f) / f.w;
    CameraRay ray;
    ray.origin = a;
    ray.direction = Vector::Normalized(b - a);
    return ray;
}

// x and y run from 0 to 1 inside the view, while z is the view-space coordinate and not a
// depth-buffer value. A w close to zero, as for a point level with a perspective camera, is
// replaced to avoid dividing by zero.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = ProjectionMatrix() * view;
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    Vec3 v = WorldToViewportPoint(world);
    return {x + v.x * w, y + v.y * h, v.z};
}

// p.z is a distance from the camera along its forward axis, so the ray's head start is subtracted
// and the rest stretched for slanted rays. With p.z 10, a start 0.3 ahead and a cosine of 0.8, t
// is 9.7 / 0.8 = 12.125.
Vec3 Camera::ScreenToWorldPoint(const Vec3& p) const {
    CameraRay ray = ScreenPointToRay({p.x, p.y});
    Vec3 forward = GetTransform().Forward();
    float along = glm::dot(ray.direction, forward);
    // Distance along the view axis, like a depth value.
    float t = std::abs(along) > 1e-6f ? (p.z - glm::dot(ray.origin - GetTransform().Position(), forward)) / along : p.z;
    return ray.GetPoint(t);
}

// The result points into post_ and hooks_ of this camera. It must be used before the next
// BuildView call, which overwrites both, and while the camera is alive.
RenderCamera Camera::BuildView() {
    RenderCamera rc;
    rc.position = GetTransform().Position();
    rc.rotation = GetTransform().Rotation();
    rc.orthographic = orthographic;
    rc.fieldOfView = fieldOfView;
    rc.orthographicSize = orthographicSize;
    rc.nearClip = nearClipPlane;
    rc.farClip = farClipPlane;
    rc.viewport = rect;
    // Depth becomes an integer in thousandths: -1 gives -1000 and 0.5 gives 500. Depths closer
    // together than 0.001 can end up equal.
    rc.depth = static_cast<int>(std::floor(depth * 1000.0f));
    rc.cullingMask = cullingMask;
    rc.clear = clearFlags;
    rc.background = backgroundColor.ToVec4();
    rc.target = targetTexture;
    // Cleared first because the Apply methods just switch effects on; otherwise a disabled or
    // removed effect would remain active.
    post_ = PostSettings{};
    hooks_.clear();
    for (const auto& c : GetGameObject().Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        // With two enabled Bloom components the later one overwrites the earlier, and the same
        // holds for BlurEffect. Hooks accumulate in component order.
        if (auto* b = dynamic_cast<Bloom*>(c.get())) b->Apply(post_.bloom);
        else if (auto* bl = dynamic_cast<BlurEffect*>(c.get())) bl->Apply(post_.blur);
        else if (auto* h = dynamic_cast<ScreenImageHook*>(c.get())) hooks_.push_back(h);
    }
    rc.post = &post_;
    // Taken after the loop, since push_back can move the vector's storage.
    rc.hooks = hooks_.data();
    rc.hookCount = static_cast<int>(hooks_.size());
    return rc;
}

}  // namespace nova

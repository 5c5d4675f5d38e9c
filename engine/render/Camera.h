#pragma once
// A camera on a scene object: it looks along the object's forward (+z) axis.
// Effects on the same object (Bloom, BlurEffect, and any component that is a
// ScreenImageHook) process its image, in component order after bloom and blur.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/RenderCamera.h"

#include <vector>

namespace nova {

class RenderTarget;
class ScreenImageHook;

template <>
struct EnumNames<ClearMode> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"Skybox", "SolidColor", "DepthOnly", "Nothing"};
        return names;
    }
};

struct CameraRay {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    Vec4 rect{0, 0, 1, 1};             // normalised viewport: x, y, width, height
    std::uint32_t cullingMask = 0xffffffffu;
    ClearMode clearFlags = ClearMode::Skybox;
    Color backgroundColor{0.02f, 0.02f, 0.05f, 1.0f};
    RenderTarget* targetTexture = nullptr;  // null: the screen

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    // The enabled camera tagged "MainCamera" (first found), or null.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();

    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // Pixel coordinates with the origin at the bottom left of the screen.
    CameraRay ScreenPointToRay(const Vec2& pixel) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;      // z = distance along the view
    Vec3 WorldToViewportPoint(const Vec3& world) const;    // x, y in 0..1 across this camera's rect
    Vec3 ScreenToWorldPoint(const Vec3& pixelAndDepth) const;

    // The frame's view for the renderer (collects the effects on this object).
    RenderCamera BuildView();

private:
    void PixelRect(float& x, float& y, float& w, float& h) const;
    PostSettings post_;
    std::vector<ScreenImageHook*> hooks_;
};

}  // namespace nova

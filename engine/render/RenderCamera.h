#pragma once
// What the renderer needs to know about one camera this frame.
#include "engine/render/PostSettings.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace nova {

class RenderTarget;
class ScreenImageHook;

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

struct RenderCamera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};  // looks along +z of this rotation
    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half the view height
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 viewport{0, 0, 1, 1};  // normalised x, y, width, height; origin bottom left
    int depth = 0;                   // lower draws first
    std::uint32_t cullingMask = 0xffffffffu;
    ClearMode clear = ClearMode::Skybox;
    glm::vec4 background{0.02f, 0.02f, 0.05f, 1.0f};
    const PostSettings* post = nullptr;
    ScreenImageHook* const* hooks = nullptr;  // screen-image effects, in order
    int hookCount = 0;
    RenderTarget* target = nullptr;  // null: the screen

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace nova

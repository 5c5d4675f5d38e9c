#include "engine/render/RenderCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace nova {

glm::mat4 RenderCamera::ViewMatrix() const {
    // Camera space is x right, y up, z forward, the same hand as the world.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(world);
}

glm::mat4 RenderCamera::ProjectionMatrix(float aspect) const {
    float n = std::max(nearClip, 1e-4f);
    float f = std::max(farClip, n + 1e-3f);
    aspect = std::max(aspect, 1e-4f);
    if (orthographic) {
        float h = std::max(orthographicSize, 1e-4f);
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, n, f);
    }
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
}

}  // namespace nova

#pragma once
#include <glm/glm.hpp>

#include <cstdint>

namespace nova {

enum class LightType { Directional, Point, Spot };

struct RenderLight {
    LightType type = LightType::Directional;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0, -1, 0};  // the way the light shines
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;            // point and spot
    float spotAngle = 30.0f;        // full cone angle, degrees
    float innerSpotAngle = 0.0f;    // full angle of the bright core; 0 = 80% of spotAngle
    std::uint32_t cullingMask = 0xffffffffu;
};

}  // namespace nova

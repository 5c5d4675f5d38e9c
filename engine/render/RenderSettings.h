#pragma once
#include <glm/glm.hpp>

namespace nova {

class Skybox;

// Scene-wide lighting and sky.
struct RenderSettings {
    glm::vec3 ambientColor{0.22f, 0.24f, 0.32f};
    float ambientIntensity = 1.0f;
    Skybox* skybox = nullptr;     // drawn by cameras that clear to the skybox
    float time = 0.0f;            // seconds, for animated shaders
};

}  // namespace nova

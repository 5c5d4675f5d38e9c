#pragma once
// Vertex formats of the geometry made every frame (particles, trails, lines).
#include <glm/glm.hpp>

#include <cstdint>

namespace nova {

struct ParticleInstance {
    glm::vec3 position;  // world space
    float size;
    std::uint32_t color;  // RGBA8
};

struct RibbonVertex {
    glm::vec3 position;  // world space, on the centre line
    glm::vec3 tangent;   // along the line
    glm::vec2 uv;
    std::uint32_t color;
    float offset;        // signed half width: the vertex moves sideways by this
};

}  // namespace nova

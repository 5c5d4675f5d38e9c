#pragma once
#include "engine/render/RenderVertex.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace nova {

class Mesh;
class Material;

enum class DrawKind : std::uint8_t { Mesh, Particles, Ribbon };

// One thing to draw with one material. The world owns nothing: meshes,
// materials and vertex data must live until the frame is drawn.
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    bool billboard = false;      // mesh turned to face the camera (keeps position and scale)
    std::uint8_t layer = 0;      // 0..31, tested against the camera's culling mask
    int subMesh = 0;
    int sortingOrder = 0;        // within a transparent queue: higher draws later
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec3 center{0.0f};      // world bounding sphere
    float radius = 0.0f;
    const ParticleInstance* particles = nullptr;
    const RibbonVertex* ribbon = nullptr;  // a triangle strip
    std::uint32_t count = 0;     // particles or ribbon vertices
    std::uint32_t streamOffset = 0;  // filled by the renderer
    bool* visibleFlag = nullptr;     // set to true when some camera draws it
};

}  // namespace nova

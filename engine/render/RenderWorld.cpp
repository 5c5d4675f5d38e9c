/*
 * Collects a frame's draw items in one vector, each tagged with its kind and given a world-space
 * bounding sphere. Mesh items derive that sphere from the mesh and matrix, while particle and
 * ribbon items take it from the caller. The returned reference lets the caller adjust the item,
 * but only until the next Add call, which may reallocate the vector.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace nova {

void RenderWorld::Clear() {
    cameras_.clear();
    lights_.clear();
    items_.clear();
}

DrawItem& RenderWorld::AddMesh(Mesh& mesh, Material& material, const glm::mat4& model, int layer, int subMesh) {
    DrawItem& d = items_.emplace_back();
    d.kind = DrawKind::Mesh;
    d.mesh = &mesh;
    d.material = &material;
    d.model = model;
    // Clamping comes before narrowing, since a layer of 300 would otherwise wrap to 44 instead of
    // becoming 31.
    d.layer = static_cast<std::uint8_t>(std::clamp(layer, 0, 31));
    d.subMesh = subMesh;
    const Bounds& b = mesh.GetBounds();
    d.center = glm::vec3(model * glm::vec4(b.Center(), 1.0f));
    float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1])),
          sz = glm::length(glm::vec3(model[2]));
    // The largest axis scale stretches the whole sphere: half extents (1, 2, 2) have length 3, so
    // scales (1, 2, 3) give radius 9.
    d.radius = glm::length(b.Extents()) * std::max({sx, sy, sz});
    return d;
}

DrawItem& RenderWorld::AddParticles(const ParticleInstance* particles, std::uint32_t count, Material& material,
                                    const glm::vec3& center, float radius, int layer) {
    DrawItem& d = items_.emplace_back();
    d.kind = DrawKind::Particles;
    d.material = &material;
    d.particles = particles;
    d.count = count;
    d.center = center;
    d.radius = radius;
    d.layer = static_cast<std::uint8_t>(std::clamp(layer, 0, 31));
    return d;
}

DrawItem& RenderWorld::AddRibbon(const RibbonVertex* strip, std::uint32_t count, Material& material,
                                 const glm::vec3& center, float radius, int layer) {
    DrawItem& d = items_.emplace_back();
    d.kind = DrawKind::Ribbon;
    d.material = &material;
    d.ribbon = strip;
    d.count = count;
    d.center = center;
    d.radius = radius;
    d.layer = static_cast<std::uint8_t>(std::clamp(layer, 0, 31));
    return d;
}

}  // namespace nova

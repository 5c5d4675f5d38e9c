#pragma once
// Everything one frame draws: cameras, lights and draw items. The scene layer
// fills it each frame (Clear keeps the capacity, so a steady scene allocates
// nothing) and the Renderer draws it.
#include "engine/render/DrawItem.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/RenderLight.h"
#include "engine/render/RenderSettings.h"

#include <vector>

namespace nova {

class RenderWorld {
public:
    void Clear();

    void AddCamera(const RenderCamera& camera) { cameras_.push_back(camera); }
    void AddLight(const RenderLight& light) { lights_.push_back(light); }
    // A mesh with one material; bounds come from the mesh and the matrix.
    DrawItem& AddMesh(Mesh& mesh, Material& material, const glm::mat4& model, int layer = 0, int subMesh = 0);
    DrawItem& AddParticles(const ParticleInstance* particles, std::uint32_t count, Material& material,
                           const glm::vec3& center, float radius, int layer = 0);
    DrawItem& AddRibbon(const RibbonVertex* strip, std::uint32_t count, Material& material, const glm::vec3& center,
                        float radius, int layer = 0);

    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }
    std::vector<RenderCamera>& Cameras() { return cameras_; }
    const std::vector<RenderLight>& Lights() const { return lights_; }
    std::vector<DrawItem>& Items() { return items_; }
    const std::vector<DrawItem>& Items() const { return items_; }

private:
    std::vector<RenderCamera> cameras_;
    std::vector<RenderLight> lights_;
    std::vector<DrawItem> items_;
    RenderSettings settings_;
};

}  // namespace nova

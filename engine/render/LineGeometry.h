#pragma once
// A polyline drawn as a camera-facing strip: points in world or local space,
// width and colour from the first point to the last, texture stretched once
// along the line or tiled every 1/textureScale units.
#include "engine/render/Gradient.h"
#include "engine/render/RenderVertex.h"

#include <glm/glm.hpp>

#include <vector>

namespace nova {

enum class LineTextureMode { Stretch, Tile };

struct LineSettings {
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    ColorGradient color{glm::vec4(1.0f)};
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float textureScale = 1.0f;  // Tile: repeats per world unit; Stretch: repeats over the line
};

class LineGeometry {
public:
    LineSettings& Settings() { return settings_; }
    const LineSettings& Settings() const { return settings_; }
    void SetPositionCount(int n);
    int PositionCount() const { return static_cast<int>(settings_.positions.size()); }
    // Out-of-range indices are ignored (reads give zero).
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;

    // Rebuilds the strip; `localToWorld` places local-space points.
    void Build(const glm::mat4& localToWorld);
    const std::vector<RibbonVertex>& Strip() const { return strip_; }
    glm::vec3 BoundsCenter() const { return center_; }
    float BoundsRadius() const { return radius_; }

private:
    LineSettings settings_;
    std::vector<RibbonVertex> strip_;
    std::vector<glm::vec3> world_;
    glm::vec3 center_{0.0f};
    float radius_ = 0.0f;
};

}  // namespace nova

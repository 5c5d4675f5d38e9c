/*
 * Wraps a LineGeometry as a renderer component: the setters write into its settings, and Submit
 * builds the strip and adds it to the render world. Colours are held twice, as the two reflected
 * fields and as the gradient that is drawn, and SetColors keeps them in step.
 */
#pragma once
// A polyline through its positions (world space, or the object's space when
// useWorldSpace is false), drawn as a camera-facing strip.
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace nova {

class LineRenderer : public Renderer {
public:
    void Reflect(Reflector& r) override;
    void OnEnable() override;

    int PositionCount() const { return line_.PositionCount(); }
    void SetPositionCount(int n) { line_.SetPositionCount(n); }
    void SetPosition(int index, const Vec3& p) { line_.SetPosition(index, p); }
    Vec3 GetPosition(int index) const { return line_.GetPosition(index); }
    // Replaces the whole list, so the position count becomes points.size().
    void SetPositions(const std::vector<Vec3>& points) { line_.Settings().positions = points; }
    bool UseWorldSpace() const { return line_.Settings().useWorldSpace; }
    void SetUseWorldSpace(bool on) { line_.Settings().useWorldSpace = on; }
    void SetWidths(float start, float end);
    void SetColors(const Color& start, const Color& end);
    void SetTextureScale(float scale) { line_.Settings().textureScale = scale; }
    void SetTextureMode(LineTextureMode mode) { line_.Settings().textureMode = mode; }
    void SetLoop(bool loop) { line_.Settings().loop = loop; }
    // Gives access to the settings past the setters; widths written this way skip the clamp to 0
    // in SetWidths.
    LineGeometry& Geometry() { return line_; }

    void Submit(RenderSystem& system, RenderWorld& world, float gameTime) override;

private:
    LineGeometry line_;
    Color startColor_{1, 1, 1, 1}, endColor_{1, 1, 1, 1};
};

}  // namespace nova

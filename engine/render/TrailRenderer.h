#pragma once
// Leaves a ribbon behind the object: `time` seconds long (game time), width and
// colour from the object (start) to the oldest point (end).
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailGeometry.h"

namespace nova {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    void Reflect(Reflector& r) override;
    void OnEnable() override;

    float Time() const { return trail_.Settings().time; }
    void SetTime(float seconds) { trail_.Settings().time = std::max(0.0f, seconds); }
    float StartWidth() const { return trail_.Settings().startWidth; }
    float EndWidth() const { return trail_.Settings().endWidth; }
    void SetWidths(float start, float end);
    void SetColors(const Color& start, const Color& end);
    bool Emitting() const { return trail_.Settings().emitting; }
    void SetEmitting(bool on) { trail_.Settings().emitting = on; }
    void Clear() { trail_.Clear(); }
    int PointCount() const { return trail_.PointCount(); }
    TrailGeometry& Geometry() { return trail_; }

    void Submit(RenderSystem& system, RenderWorld& world, float gameTime) override;
    // Headless: the trail keeps its points (so it has its length when drawn
    // later) but builds no geometry.
    void AdvanceUndrawn(float gameTime);

private:
    TrailGeometry trail_;
    Color startColor_{1, 1, 1, 1}, endColor_{1, 1, 1, 0};
};

}  // namespace nova

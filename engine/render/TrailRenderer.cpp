/*
 * Feeds the object's position into a trail and hands the resulting ribbon to the render world as a
 * draw item. The colours live twice, as two reflected fields and as the gradient in the trail's
 * settings, and SetColors keeps them in step.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"

namespace nova {

TrailRenderer::TrailRenderer() { SetColors(startColor_, endColor_); }

void TrailRenderer::Reflect(Reflector& r) {
    TrailSettings& s = trail_.Settings();
    r("time", s.time);
    r("startWidth", s.startWidth);
    r("endWidth", s.endWidth);
    r("minVertexDistance", s.minVertexDistance);
    r("emitting", s.emitting);
    r("startColor", startColor_);
    r("endColor", endColor_);
    r("sortingOrder", sortingOrder);
}

void TrailRenderer::OnEnable() {
    // Reflect writes startColor_ and endColor_ but not the gradient, so it is rebuilt here; a
    // gradient set directly through Geometry() is replaced.
    SetColors(startColor_, endColor_);
    Renderer::OnEnable();
}

void TrailRenderer::SetWidths(float start, float end) {
    trail_.Settings().startWidth = std::max(0.0f, start);
    trail_.Settings().endWidth = std::max(0.0f, end);
}

void TrailRenderer::SetColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
    trail_.Settings().color = ColorGradient::Linear(start.ToVec4(), end.ToVec4());
}

void TrailRenderer::AdvanceUndrawn(float gameTime) { trail_.Update(gameTime, GetTransform().Position(), false); }

void TrailRenderer::Submit(RenderSystem&, RenderWorld& world, float gameTime) {
    // Has to come before Strip(), since this call rebuilds the strip read below.
    trail_.Update(gameTime, GetTransform().Position());
    const auto& strip = trail_.Strip();
    if (strip.empty()) return;
    Material* m = SlotOr(0, RenderSystem::DefaultLineMaterial());
    DrawItem& d = world.AddRibbon(strip.data(), static_cast<std::uint32_t>(strip.size()), *m, trail_.BoundsCenter(),
                                  trail_.BoundsRadius(), GetGameObject().Layer());
    d.sortingOrder = sortingOrder;
    // A pointer to this renderer's own flag, so the renderer must outlive the item.
    d.visibleFlag = &visible_;
}

}  // namespace nova

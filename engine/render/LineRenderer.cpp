/*
 * Takes line settings from reflected data and setters, and rebuilds the strip from the current
 * transform at each Submit, so edits need no rebuild call of their own.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"

namespace nova {

void LineRenderer::Reflect(Reflector& r) {
    LineSettings& s = line_.Settings();
    r("positions", s.positions);
    r("useWorldSpace", s.useWorldSpace);
    r("loop", s.loop);
    r("startWidth", s.startWidth);
    r("endWidth", s.endWidth);
    r("textureScale", s.textureScale);
    r("startColor", startColor_);
    r("endColor", endColor_);
    r("sortingOrder", sortingOrder);
}

void LineRenderer::OnEnable() {
    // Reflect handles the two colour fields but not the gradient that Build reads, so the gradient
    // is made from them here.
    SetColors(startColor_, endColor_);
    Renderer::OnEnable();
}

void LineRenderer::SetWidths(float start, float end) {
    line_.Settings().startWidth = std::max(0.0f, start);
    line_.Settings().endWidth = std::max(0.0f, end);
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
    // This replaces the whole gradient, including one set through Geometry().
    line_.Settings().color = ColorGradient::Linear(start.ToVec4(), end.ToVec4());
}

void LineRenderer::Submit(RenderSystem&, RenderWorld& world, float) {
    line_.Build(GetTransform().LocalToWorldMatrix());
    const auto& strip = line_.Strip();
    // Fewer than two points leave the strip empty, so no item is added.
    if (strip.empty()) return;
    Material* m = SlotOr(0, RenderSystem::DefaultLineMaterial());
    DrawItem& d = world.AddRibbon(strip.data(), static_cast<std::uint32_t>(strip.size()), *m, line_.BoundsCenter(),
                                  line_.BoundsRadius(), GetGameObject().Layer());
    d.sortingOrder = sortingOrder;
    // The item points at this renderer's own flag, so the renderer must live as long as the item
    // is used.
    d.visibleFlag = &visible_;
}

}  // namespace nova

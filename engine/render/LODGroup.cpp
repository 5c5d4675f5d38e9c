/*
 * Registers the group with the render system while it is enabled, and shows at most one level by
 * switching a visibility flag on the renderers it lists.
 */
#include "engine/render/LODGroup.h"

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <array>

namespace nova {

void LODGroup::OnEnable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Add(this);
}

void LODGroup::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
    // Apply may have left some of these hidden, and a disabled group no longer gets the chance to
    // show them again.
    for (LODLevel& l : levels)
        for (auto& r : l.renderers)
            if (Renderer* p = r.Get()) p->SetLodVisible(true);
}

int LODGroup::Apply(float relativeHeight) {
    std::array<float, 8> heights{};
    int n = static_cast<int>(std::min<std::size_t>(levels.size(), heights.size()));
    for (int i = 0; i < n; ++i) heights[static_cast<std::size_t>(i)] = levels[static_cast<std::size_t>(i)].screenRelativeHeight;
    current_ = QualitySettings::SelectLod(heights.data(), n, relativeHeight);
    // An index of -1 matches no level, so all listed renderers are hidden.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        for (auto& r : levels[static_cast<std::size_t>(i)].renderers)
            if (Renderer* p = r.Get()) p->SetLodVisible(i == current_);
    return current_;
}

}  // namespace nova

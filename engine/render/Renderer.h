#pragma once
// Base of every component that draws: mesh, trail, line and sprite renderers.
// Materials: SharedMaterials are what the renderer was given and may be shared
// with other renderers; GetMaterial(i) gives this renderer its own copy of slot
// i on first use (so its texture offset or colour changes touch nobody else).
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace nova {

class RenderSystem;
class RenderWorld;

class Renderer : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of slot `index` (made on first call; null when the slot is empty).
    Material* GetMaterial(int index = 0);
    std::vector<Material*> GetMaterials();
    // Puts `m` into slot 0 as this renderer's own material (not copied).
    void SetMaterial(std::shared_ptr<Material> m);

    int sortingOrder = 0;
    // Drawn by some camera in the last frame (headless: enabled and active).
    bool IsVisible() const;
    // Levels of detail hide renderers without disabling them.
    void SetLodVisible(bool v) { lodVisible_ = v; }
    bool LodVisible() const { return lodVisible_; }

    // Called by the render system at the render stage.
    virtual void Submit(RenderSystem& system, RenderWorld& world, float gameTime) = 0;
    void ResetVisibility() { visible_ = false; }

protected:
    // The material for slot i, or `fallback` when empty.
    Material* SlotOr(std::size_t i, const std::shared_ptr<Material>& fallback) const;
    bool visible_ = false;
    bool lodVisible_ = true;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;

private:
    friend class RenderSystem;
    int renderSlot_ = -1;  // places in the render system's lists while enabled
    int trailSlot_ = -1;
};

}  // namespace nova

/*
 * Manages a component's material slots and its registration with the render system while enabled.
 * Each slot in materials_ has a flag at the same index in owned_, telling whether this renderer
 * may change that material freely. GetMaterial turns a shared slot into an owned one by cloning
 * it, and the shared setters clear the flag again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace nova {

void Renderer::OnEnable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Add(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
    visible_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

Material* Renderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    auto i = static_cast<std::size_t>(index);
    if (!materials_[i]) return nullptr;
    // The clone replaces the slot's entry, so SharedMaterials returns it too from then on, and
    // later calls give the same pointer.
    if (!owned_[i]) {
        materials_[i] = materials_[i]->Clone();
        owned_[i] = true;
    }
    return materials_[i].get();
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(GetMaterial(i));
    return out;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // This must follow SetSharedMaterial, which ensures slot 0 exists but marks it as shared.
    owned_[0] = true;
}

bool Renderer::IsVisible() const {
    RenderSystem* s = RenderSystem::Find();
    if (!s || !s->HasGraphics()) return IsActiveAndEnabled() && lodVisible_;
    return visible_;
}

Material* Renderer::SlotOr(std::size_t i, const std::shared_ptr<Material>& fallback) const {
    if (i < materials_.size() && materials_[i]) return materials_[i].get();
    return fallback.get();
}

}  // namespace nova

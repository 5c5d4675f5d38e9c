/*
 * Turns a sprite into one draw item per Submit: a shared unit quad, scaled to the sprite's world
 * size, with a private copy of the slot's material. Awake loads the sprite by name unless one was
 * already set, and Submit adds nothing while there is no sprite or texture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace nova {

namespace {
Mesh& UnitQuad() {
    static std::shared_ptr<Mesh> quad = Primitives::Quad(1.0f);
    return *quad;
}
}  // namespace

void SpriteRenderer::Reflect(Reflector& r) {
    r("sprite", spriteName);
    r("color", color);
    r("billboard", billboard);
    r("sortingOrder", sortingOrder);
}

void SpriteRenderer::Awake() {
    if (!sprite_ && !spriteName.empty()) {
        sprite_ = SpriteImage::Load(spriteName);
        if (!sprite_) Log::error("SpriteRenderer on '{}': sprite '{}' not found", GetGameObject().Name(), spriteName);
    }
}

void SpriteRenderer::Submit(RenderSystem&, RenderWorld& world, float) {
    if (!sprite_ || !sprite_->texture) return;
    Material* base = SlotOr(0, RenderSystem::DefaultSpriteMaterial());
    // The copy keeps this sprite's texture and colour out of the shared base material. It is made
    // anew when the base's shader changes.
    if (!own_ || own_->GetShader() != base->GetShader()) own_ = base->Clone();
    own_->SetTexture("_MainTex", sprite_->texture);
    glm::vec4 st = sprite_->ScaleOffset();
    own_->SetTextureScale("_MainTex", {st.x, st.y});
    own_->SetTextureOffset("_MainTex", {st.z, st.w});
    own_->SetColor("_Color", color.ToVec4());
    own_->SetRenderQueue(base->RenderQueue());
    glm::vec2 size = sprite_->WorldSize();
    // Moves the pivot onto the object's origin: size (2, 1) with pivot (0, 0) shifts the quad by
    // (1, 0.5).
    glm::vec2 pivotShift = (glm::vec2(0.5f) - sprite_->pivot) * size;
    // Read from right to left: the quad is scaled first, so the shift is in the object's local
    // units, not in fractions of the quad.
    Mat4 model = GetTransform().LocalToWorldMatrix() * glm::translate(Mat4(1.0f), Vec3(pivotShift, 0.0f)) *
                 glm::scale(Mat4(1.0f), Vec3(size, 1.0f));
    DrawItem& d = world.AddMesh(UnitQuad(), *own_, model, GetGameObject().Layer());
    d.sortingOrder = sortingOrder;
    d.billboard = billboard;
    // The item holds a pointer into this renderer, so the renderer must outlive the item's use.
    d.visibleFlag = &visible_;
}

}  // namespace nova

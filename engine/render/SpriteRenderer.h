#pragma once
// Draws a sprite as a quad in the object's xy plane (facing -z), or turned to
// the camera when `billboard` is set. Transparent; sortingOrder orders sprites
// in the same render queue (higher draws later, on top).
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteImage.h"

#include <memory>
#include <string>

namespace nova {

class SpriteRenderer : public Renderer {
public:
    Color color{1, 1, 1, 1};
    bool billboard = false;
    std::string spriteName;  // scene files: loaded at creation

    void Awake() override;
    void Reflect(Reflector& r) override;

    const std::shared_ptr<SpriteImage>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<SpriteImage> sprite) { sprite_ = std::move(sprite); }

    void Submit(RenderSystem& system, RenderWorld& world, float gameTime) override;

private:
    std::shared_ptr<SpriteImage> sprite_;
    std::shared_ptr<Material> own_;  // this renderer's copy with the sprite's texture
};

}  // namespace nova

/*
 * Describes a part of a texture in the three forms a renderer needs: pixels, world units and UV
 * scale and offset. WorldSize and ScaleOffset both start from PixelRect, so an empty rect means
 * the whole texture in each.
 */
#include "engine/render/SpriteImage.h"

#include "engine/render/TextureLibrary.h"

#include <algorithm>

namespace nova {

std::shared_ptr<SpriteImage> SpriteImage::Load(const std::string& name, float pixelsPerUnit) {
    auto t = TextureLibrary::Get(name);
    if (!t) return nullptr;
    auto s = std::make_shared<SpriteImage>();
    s->name = name;
    s->texture = t;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

glm::vec4 SpriteImage::PixelRect() const {
    if (rect.z > 0 && rect.w > 0) return rect;
    return {0, 0, texture ? float(texture->Width()) : 1.0f, texture ? float(texture->Height()) : 1.0f};
}

glm::vec2 SpriteImage::WorldSize() const {
    glm::vec4 r = PixelRect();
    // The lower bound avoids a division by zero. A 200 x 100 part at 100 pixels per unit is 2 x 1
    // units.
    float ppu = std::max(pixelsPerUnit, 1e-3f);
    return {r.z / ppu, r.w / ppu};
}

// On a 200 x 100 texture, rect (50, 20, 100, 40) gives scale (0.5, 0.4) and offset (0.25, 0.4).
glm::vec4 SpriteImage::ScaleOffset() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {1, 1, 0, 0};
    glm::vec4 r = PixelRect();
    float w = float(texture->Width()), h = float(texture->Height());
    // Texture t = 0 is the image's bottom row.
    return {r.z / w, r.w / h, r.x / w, 1.0f - (r.y + r.w) / h};
}

}  // namespace nova

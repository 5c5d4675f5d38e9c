#pragma once
// A picture for sprite renderers: a texture, the part of it to show (pixels
// from the image's top-left corner), the pivot inside that part (0..1 from the
// bottom left) and how many pixels make one world unit.
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace nova {

struct SpriteImage {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0, 0, 0, 0};   // x, y, width, height in pixels; empty = whole texture
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // By resource name through TextureLibrary ("textures/marker.png", "procedural:dot"). Null when missing.
    static std::shared_ptr<SpriteImage> Load(const std::string& name, float pixelsPerUnit = 100.0f);
    glm::vec4 PixelRect() const;   // rect, or the whole texture
    glm::vec2 WorldSize() const;   // in units
    glm::vec4 ScaleOffset() const; // for "_MainTex_ST"
};

}  // namespace nova

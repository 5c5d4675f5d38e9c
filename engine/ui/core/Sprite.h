#pragma once
// A picture for images: a texture and the part of it to draw.
#include "engine/core/Math.h"
#include "engine/ui/core/UiTexture.h"

#include <memory>
#include <string>

namespace nova {

struct Sprite {
    std::string name;
    std::shared_ptr<UiTexture> texture;
    Vec2 uvMin{0, 1};  // lower-left corner (v counts from the top row)
    Vec2 uvMax{1, 0};  // upper-right corner
    Vec2 size{1, 1};   // pixels

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<UiTexture> texture);
};

}  // namespace nova

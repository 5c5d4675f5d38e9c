#pragma once
// Sprites by name: content/textures/NAME.png, loaded once, or made in code.
#include "engine/ui/core/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace nova {

class SpriteLibrary {
public:
    static SpriteLibrary& Global();
    // Null (logged once per name) when the picture cannot be loaded.
    std::shared_ptr<Sprite> Get(const std::string& name);
    void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    // A picture made in code, painted the first time `Get` asks for it: a
    // headless race never pays for the menu's artwork.
    using Painter = std::function<std::shared_ptr<Sprite>()>;
    void RegisterPainter(const std::string& name, Painter paint);
    // A solid RGBA picture drawn in code (w x h, rows top first).
    static std::shared_ptr<Sprite> MakeSprite(const std::string& name, int width, int height,
                                              std::vector<std::uint8_t> rgba);
    // Registers a white picture whose alpha is `alpha(x, y)` at the pixel
    // centres (y down), clamped to 0..1: a shape tinted by its image's colour.
    // Painted on first use, so `alpha` is kept: it must own what it captures.
    static void RegisterMask(const std::string& name, int width, int height,
                             std::function<float(float, float)> alpha);

private:
    std::unordered_map<std::string, std::shared_ptr<Sprite>> cache_;
    std::unordered_map<std::string, Painter> painters_;
};

}  // namespace nova

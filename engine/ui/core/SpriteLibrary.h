#pragma once
// Sprites by name: content/textures/NAME.png, loaded once, or made in code.
#include "engine/ui/core/Sprite.h"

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
    // A solid RGBA picture drawn in code (w x h, rows top first).
    static std::shared_ptr<Sprite> MakeSprite(const std::string& name, int width, int height,
                                              std::vector<std::uint8_t> rgba);

private:
    std::unordered_map<std::string, std::shared_ptr<Sprite>> cache_;
};

}  // namespace nova

#pragma once
// Textures by name, loaded once: "procedural:<name>" for the textures made in
// code (white, black, road, hull, dot, noise, checker) or a PNG path relative
// to the content folder ("textures/flash.png"). Paths that leave the content
// folder are refused.
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace nova {

class TextureLibrary {
public:
    // Null (logged once) when the name is unknown or the file is missing or damaged.
    static std::shared_ptr<Texture> Get(const std::string& name);
    static void Clear();
};

}  // namespace nova

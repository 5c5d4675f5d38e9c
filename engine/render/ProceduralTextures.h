#pragma once
// Textures made in code: no files needed for the sample, tests and effects.
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace nova {

class ProceduralTextures {
public:
    static std::shared_ptr<Texture> Solid(const glm::vec4& colour);
    static std::shared_ptr<Texture> Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b);
    // Horizontal bands from `left` to `right`.
    static std::shared_ptr<Texture> Gradient(int width, int height, const glm::vec4& left, const glm::vec4& right);
    // Dark surface with glowing edge lines and dashed centre line; v runs along the road.
    static std::shared_ptr<Texture> Road(int size = 256);
    // Round spot fading to transparent at the rim: particles, glows.
    static std::shared_ptr<Texture> SoftDot(int size = 64);
    // Tileable value noise in [lo, hi] grey.
    static std::shared_ptr<Texture> Noise(int size, float lo, float hi, std::uint32_t seed = 1);
    // Hull panels for the ship.
    static std::shared_ptr<Texture> HullPanels(int size = 128);
};

}  // namespace nova

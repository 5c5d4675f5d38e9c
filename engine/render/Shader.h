#pragma once
// A shader: GLSL ES 3.0 sources, the keywords it reacts to, its properties with
// default values and its default render state. Programs are compiled on first
// use, one per combination of enabled keywords.
#include "engine/render/BlendMode.h"
#include "engine/render/PixelLighting.h"
#include "engine/render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nova {

enum class PropertyType { Float, Vector, Texture };

struct ShaderPropertyDefault {
    std::string name;
    PropertyType type = PropertyType::Vector;
    glm::vec4 value{1.0f};         // floats use x
    bool blackTexture = false;     // textures default to white unless set
};

// Render queues: lower draws first. Transparent queues (> 2500) sort back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
inline constexpr int FirstTransparent = 2501;
}  // namespace RenderQueue

struct ShaderDesc {
    std::string name;
    std::string vertex, fragment;
    std::vector<std::string> keywords;
    std::vector<ShaderPropertyDefault> properties;
    int renderQueue = RenderQueue::Geometry;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
    // Reads the frame's lights: compiled once per number of directional and
    // local lights (NOVA_DIR_LIGHTS, NOVA_LOCAL_LIGHTS), so its light loops
    // have fixed lengths.
    bool lit = false;
};

class Shader {
public:
    explicit Shader(ShaderDesc desc);
    static std::shared_ptr<Shader> Create(ShaderDesc desc) { return std::make_shared<Shader>(std::move(desc)); }

    const std::string& Name() const { return desc_.name; }
    const ShaderDesc& Desc() const { return desc_; }

    // Bit i is keyword i of this shader.
    std::uint32_t KeywordMask(const std::vector<std::string>& names) const;
    std::uint32_t GlobalKeywordMask() const;
    // What a material leaves at the white default: shaders that know it
    // (NOVA_PLAIN: no main texture, NOVA_MASK: a mask texture is set) skip
    // those look-ups.
    // kScenery: the material is marked as scenery (lit per vertex at
    // PixelLighting::ExceptScenery); kGlossy: its highlight is tight enough to
    // lie between vertices (there kept per pixel).
    enum TextureUse : std::uint32_t { kMainTexture = 1, kMaskTexture = 2, kScenery = 4, kGlossy = 8 };
    // The program for the global keywords plus `localMask` (and, for a lit
    // shader, the current light counts and where it lights) and the textures
    // the material sets (TextureUse bits); null if it does not compile.
    ShaderProgram* Program(std::uint32_t localMask, std::uint32_t textures = kMainTexture);

    // The lights the renderer gives the camera it is drawing (at most 2 and 4).
    static void SetLightCounts(int directional, int local);
    // Where lit shaders light per pixel; elsewhere they light once per vertex
    // (NOVA_VERTEX_LIGHTING).
    static void SetPixelLighting(PixelLighting where);

private:
    ShaderDesc desc_;
    bool textureVariants_ = false;  // its sources react to NOVA_PLAIN and NOVA_MASK
    mutable std::uint32_t globalVersion_ = 0;
    mutable std::uint32_t globalMask_ = 0;
    std::vector<std::pair<std::uint64_t, std::unique_ptr<ShaderProgram>>> variants_;
};

}  // namespace nova

/*
 * Builds shader programs on demand and keeps one per variant. Program combines the enabled
 * keywords, the light setup and the material's texture use into a key, returns the stored program
 * for it or compiles a new one. Light counts and the pixel lighting mode are shared by all
 * shaders, so they have to be set before Program is called for a draw.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderKeywords.h"

#include <algorithm>
#include <string>

namespace nova {

// Keywords are bits of a 32-bit mask, hence the limit. Only the fragment source is searched, and
// finding NOVA_PLAIN enables the NOVA_MASK variant too.
Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)) {
    if (desc_.keywords.size() > 32) {
        Log::warning("Shader '{}': only the first 32 keywords are used", desc_.name);
        desc_.keywords.resize(32);
    }
    textureVariants_ = desc_.fragment.find("NOVA_PLAIN") != std::string::npos;
}

// Names this shader does not declare are ignored. With keywords A, B, C, the names C and A give
// binary 101, or 5; the same mask means something else to another shader.
std::uint32_t Shader::KeywordMask(const std::vector<std::string>& names) const {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < desc_.keywords.size(); ++i)
        for (const std::string& n : names)
            if (n == desc_.keywords[i]) mask |= 1u << i;
    return mask;
}

std::uint32_t Shader::GlobalKeywordMask() const {
    // The names are compared again only after the global keyword version has changed.
    if (globalVersion_ != ShaderKeywords::Version()) {
        globalMask_ = KeywordMask(ShaderKeywords::Enabled());
        globalVersion_ = ShaderKeywords::Version();
    }
    return globalMask_;
}

namespace {
int gDirectionalLights = 0, gLocalLights = 0;
PixelLighting gPixelLighting = PixelLighting::All;
}  // namespace

void Shader::SetPixelLighting(PixelLighting where) { gPixelLighting = where; }

// The limits also keep the packed light number in Program unambiguous: local stays below 8 and the
// largest value is 2 * 8 + 4 + 1 = 21.
void Shader::SetLightCounts(int directional, int local) {
    gDirectionalLights = std::clamp(directional, 0, 2);
    gLocalLights = std::clamp(local, 0, 4);
}

ShaderProgram* Shader::Program(std::uint32_t localMask, std::uint32_t textures) {
    const std::uint32_t mask = GlobalKeywordMask() | localMask;
    const bool sceneryPerVertex = gPixelLighting == PixelLighting::ExceptScenery && (textures & kScenery);
    const bool vertexLit = desc_.lit && (gPixelLighting == PixelLighting::None || sceneryPerVertex);
    const bool plain = textureVariants_ && !(textures & kMainTexture);
    const bool masked = textureVariants_ && (textures & kMaskTexture);
    const std::uint64_t lights = desc_.lit ? std::uint64_t(gDirectionalLights * 8 + gLocalLights + 1) : 0;
    // Bits 0-31 hold keywords, 32-39 lights, 40-43 the flags. Each define added below depends on
    // something in this key; a define without its own bit would let two variants share one
    // program.
    const std::uint64_t key = mask | lights << 32 | std::uint64_t(vertexLit) << 40 | std::uint64_t(masked) << 41 | std::uint64_t(plain) << 42 |
                              std::uint64_t(vertexLit && sceneryPerVertex && (textures & kGlossy)) << 43;
    for (auto& [k, p] : variants_)
        if (k == key) return p.get();
    std::string defines;
    for (std::size_t i = 0; i < desc_.keywords.size(); ++i)
        if (mask & (1u << i)) defines += "#define " + desc_.keywords[i] + " 1\n";
    if (desc_.lit)
        defines += "#define NOVA_DIR_LIGHTS " + std::to_string(gDirectionalLights) + "\n#define NOVA_LOCAL_LIGHTS " +
                   std::to_string(gLocalLights) + "\n";
    if (vertexLit) defines += "#define NOVA_VERTEX_LIGHTING 1\n";
    if (vertexLit && sceneryPerVertex && (textures & kGlossy)) defines += "#define NOVA_PIXEL_HIGHLIGHT 1\n";
    if (masked) defines += "#define NOVA_MASK 1\n";
    if (plain) defines += "#define NOVA_PLAIN 1\n";
    auto program = ShaderProgram::Build(desc_.name, desc_.vertex, desc_.fragment, defines);
    // A failed build is stored as null too, so it is not compiled again on every call. Returned
    // pointers survive growth of the vector because each program is held by its own unique_ptr.
    variants_.emplace_back(key, std::move(program));
    return variants_.back().second.get();
}

}  // namespace nova

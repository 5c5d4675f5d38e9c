/*
 * Picks the compiled variant of a shader from a bit mask of its keywords. The mask joins the
 * global keywords with the caller's local bits, and each mask is built once and then kept.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderKeywords.h"

namespace nova {

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)) {
    // A mask has 32 bits, and shifting 1u by 32 or more would be undefined.
    if (desc_.keywords.size() > 32) {
        Log::warning("Shader '{}': only the first 32 keywords are used", desc_.name);
        desc_.keywords.resize(32);
    }
}

std::uint32_t Shader::KeywordMask(const std::vector<std::string>& names) const {
    std::uint32_t mask = 0;
    // With keywords A, B, C, the names C and A give binary 101, or 5. Names the shader does not
    // declare are ignored.
    for (std::size_t i = 0; i < desc_.keywords.size(); ++i)
        for (const std::string& n : names)
            if (n == desc_.keywords[i]) mask |= 1u << i;
    return mask;
}

std::uint32_t Shader::GlobalKeywordMask() const {
    if (globalVersion_ != ShaderKeywords::Version()) {
        globalMask_ = KeywordMask(ShaderKeywords::Enabled());
        globalVersion_ = ShaderKeywords::Version();
    }
    return globalMask_;
}

ShaderProgram* Shader::Program(std::uint32_t localMask) {
    std::uint32_t mask = GlobalKeywordMask() | localMask;
    for (auto& [m, p] : variants_)
        if (m == mask) return p.get();
    std::string defines;
    for (std::size_t i = 0; i < desc_.keywords.size(); ++i)
        if (mask & (1u << i)) defines += "#define " + desc_.keywords[i] + " 1\n";
    auto program = ShaderProgram::Build(desc_.name, desc_.vertex, desc_.fragment, defines);
    // A null program is stored as well, so a variant that failed is not recompiled on each call.
    variants_.emplace_back(mask, std::move(program));
    return variants_.back().second.get();
}

}  // namespace nova

/*
 * Holds a shader, its property values and render state, and turns the values into GL calls for a
 * draw. Values sit in a list searched by property id; setters add missing entries, getters return
 * a default instead. Keywords are kept by name and the shader turns them into a bit mask, so the
 * mask is computed again whenever the keywords or the shader change. For a draw, Program picks the
 * shader variant and Apply fills the uniforms of that program, which must already be in use.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/GpuState.h"
#include "engine/render/ShaderProperty.h"

#include <algorithm>
#include <atomic>

namespace nova {

namespace {
// Atomic, so materials created on several threads still get different ids; counting starts at 1.
std::uint32_t NextMaterialId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)), id_(NextMaterialId()) {
    // Other methods use shader_ without a check, so a null one is replaced here by a shader with
    // empty sources.
    if (!shader_) {
        Log::error("Material '{}': no shader given", name_);
        shader_ = Shader::Create(ShaderDesc{"missing", "", "", {}, {}, RenderQueue::Geometry});
    }
    const ShaderDesc& d = shader_->Desc();
    blend_ = d.blend;
    cull_ = d.cull;
    zWrite_ = d.zWrite;
    zTest_ = d.zTest;
    AddDefaults();
}

// A copy has its own values and a new id but shares the shader and the textures. Each copy adds to
// the name: "rock" becomes "rock (Instance)".
Material::Material(const Material& o)
    : shader_(o.shader_), name_(o.name_ + " (Instance)"), properties_(o.properties_), keywords_(o.keywords_),
      keywordMask_(o.keywordMask_), renderQueue_(o.renderQueue_), blend_(o.blend_), cull_(o.cull_),
      zWrite_(o.zWrite_), zTest_(o.zTest_), scenery_(o.scenery_), id_(NextMaterialId()) {}

void Material::AddDefaults() {
    for (const ShaderPropertyDefault& p : shader_->Desc().properties) {
        int id = ShaderProperty::Id(p.name);
        // Values already present win over the shader's defaults, so SetShader can call this
        // without losing them.
        if (Find(id)) continue;
        MaterialProperty& mp = FindOrAdd(id, p.type);
        mp.value = p.value;
        if (p.type == PropertyType::Texture) mp.texture = p.blackTexture ? Texture::Black() : Texture::White();
    }
}

// Null is ignored, so shader_ stays set. Blend, cull and depth settings stay as they are.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    shader_ = std::move(shader);
    keywordMask_ = shader_->KeywordMask(keywords_);
    AddDefaults();
}

MaterialProperty* Material::Find(int id) {
    for (MaterialProperty& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}
const MaterialProperty* Material::Find(int id) const {
    for (const MaterialProperty& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}
const MaterialProperty* Material::Find(std::string_view name) const { return Find(ShaderProperty::Id(name)); }

// The reference points into the vector, so it is good only until the next property is added. An
// existing entry takes the new type but keeps its value, texture and scale.
MaterialProperty& Material::FindOrAdd(int id, PropertyType type) {
    if (MaterialProperty* p = Find(id)) {
        p->type = type;
        return *p;
    }
    properties_.push_back(MaterialProperty{id, type, glm::vec4(0.0f), nullptr, {1, 1, 0, 0}});
    return properties_.back();
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

void Material::SetFloat(int id, float v) { FindOrAdd(id, PropertyType::Float).value = glm::vec4(v, 0, 0, 0); }

float Material::GetFloat(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->value.x : 0.0f;
}

void Material::SetVector(int id, const glm::vec4& v) { FindOrAdd(id, PropertyType::Vector).value = v; }

glm::vec4 Material::GetVector(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->value : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    MaterialProperty& p = FindOrAdd(ShaderProperty::Id(name), PropertyType::Texture);
    p.texture = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& o) {
    // Works before a texture is set: the new entry has a null texture, which Apply draws as white.
    // scaleOffset holds the scale in x and y, the offset in z and w.
    MaterialProperty& p = FindOrAdd(ShaderProperty::Id(name), PropertyType::Texture);
    p.scaleOffset.z = o.x;
    p.scaleOffset.w = o.y;
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& s) {
    MaterialProperty& p = FindOrAdd(ShaderProperty::Id(name), PropertyType::Texture);
    p.scaleOffset.x = s.x;
    p.scaleOffset.y = s.y;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? glm::vec2(p->scaleOffset.z, p->scaleOffset.w) : glm::vec2(0.0f);
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p ? glm::vec2(p->scaleOffset.x, p->scaleOffset.y) : glm::vec2(1.0f);
}

// Either sign is enough: a late queue, or a blend mode other than opaque even in an early queue.
bool Material::IsTransparent() const {
    return RenderQueue() >= RenderQueue::FirstTransparent || blend_ != BlendMode::Opaque;
}

void Material::EnableKeyword(std::string_view k) {
    // Each keyword is stored once, so DisableKeyword needs to erase only one entry.
    if (IsKeywordEnabled(k)) return;
    keywords_.emplace_back(k);
    keywordMask_ = shader_->KeywordMask(keywords_);
}

void Material::DisableKeyword(std::string_view k) {
    auto it = std::find(keywords_.begin(), keywords_.end(), k);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    keywordMask_ = shader_->KeywordMask(keywords_);
}

bool Material::IsKeywordEnabled(std::string_view k) const {
    return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

// From a glossiness of 0.5 (a highlight power of 52) the highlight is narrower
// than the space between the vertices of a broad surface; below it the
// vertices catch it well enough.
bool Material::Glossy(int glossinessId) const {
    const MaterialProperty* p = Find(glossinessId);
    return p && p->value.x >= 0.5f;
}

ShaderProgram* Material::Program() const {
    // A texture left white is not read: most materials have no mask, glows
    // and walls no texture at all.
    static const int mainId = ShaderProperty::Id("_MainTex"), maskId = ShaderProperty::Id("_MaskTex"),
                     glossId = ShaderProperty::Id("_Glossiness");
    // Compares pointers with the shared white texture, so another texture that happens to be all
    // white counts as set.
    auto set = [this](int id) {
        const MaterialProperty* p = Find(id);
        return p && p->texture && p->texture != Texture::White();
    };
    return shader_->Program(keywordMask_, (set(mainId) ? Shader::kMainTexture : 0u) |
                                              (set(maskId) ? Shader::kMaskTexture : 0u) |
                                              (scenery_ ? Shader::kScenery : 0u) | (Glossy(glossId) ? Shader::kGlossy : 0u));
}

// Walks the program's uniforms, not the material's properties, and falls back to a default where
// the material has no value, since a program keeps what the last material wrote. glUniform calls
// go to the program in use, and this method does not bind it.
void Material::Apply(ShaderProgram& program) const {
    RenderStats& stats = Gpu().Stats();
    for (const ShaderProgram::Uniform& u : program.MaterialUniforms()) {
        const MaterialProperty* p = Find(u.property);
        if (u.unit >= 0) {
            Texture* t = p && p->texture ? p->texture.get() : Texture::White().get();
            Gpu().BindTexture(u.unit, t->Handle(), u.type == GL_SAMPLER_CUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
            continue;
        }
        ++stats.uniformUploads;
        if (u.isScaleOffset) {
            // No entry means scale 1 and offset 0, which leaves the texture coordinates unchanged.
            glm::vec4 st = p ? p->scaleOffset : glm::vec4(1, 1, 0, 0);
            glUniform4f(u.location, st.x, st.y, st.z, st.w);
            continue;
        }
        glm::vec4 v = p ? p->value : glm::vec4(0.0f);
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
            // Integers are stored as floats and lose any fraction here: 2.9 is sent as 2.
            case GL_INT: glUniform1i(u.location, static_cast<int>(v.x)); break;
            default: break;
        }
    }
}

}  // namespace nova


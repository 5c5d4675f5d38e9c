#pragma once
// A shader plus named property values ("_MainTex", "_TintColor", "_MainAlpha",
// ...), per-texture scale and offset, render queue and render state.
// Copying (Clone) makes an independent instance: renderers clone their shared
// material on first write so one object's changes never reach another.
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

// value serves floats (in x), vectors and colours, while texture and scaleOffset serve texture
// properties, with scale in xy and offset in zw.
struct MaterialProperty {
    int id = -1;
    PropertyType type = PropertyType::Vector;
    glm::vec4 value{0.0f};
    std::shared_ptr<Texture> texture;
    glm::vec4 scaleOffset{1, 1, 0, 0};
};

class Material {
public:
    Material(std::shared_ptr<Shader> shader, std::string name = "material");
    Material(const Material& other);
    // With assignment deleted, a material keeps its id for life, and copies come only from the
    // copy constructor or Clone.
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = "material") {
        return std::make_shared<Material>(std::move(shader), std::move(name));
    }
    // Textures are shared with the original, so a change to a texture's contents shows in both.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    // Keeps the values of properties the new shader shares.
    void SetShader(std::shared_ptr<Shader> shader);
    std::uint32_t Id() const { return id_; }

    bool HasProperty(std::string_view name) const;
    // Resolves the name on each call; code that sets a value often can keep the id and use the int
    // overload.
    void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::Id(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const glm::vec4& c) { SetVector(ShaderProperty::Id(name), c); }
    // Colours are stored as plain vectors, so GetVector reads them as well.
    glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }
    void SetVector(int id, const glm::vec4& v);
    void SetVector(std::string_view name, const glm::vec4& v) { SetVector(ShaderProperty::Id(name), v); }
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    glm::vec2 GetTextureScale(std::string_view name) const;
    // "_MainTex" and "_Color" shortcuts.
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    glm::vec2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& o) { SetTextureOffset("_MainTex", o); }

    // -1 means the shader's queue.
    int RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->Desc().renderQueue; }
    // Any negative value goes back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool IsTransparent() const;
    BlendMode Blend() const { return blend_; }
    // Leaves the queue override and ZWrite alone; MaterialDesc::Build sets those separately when
    // it turns blending on.
    void SetBlend(BlendMode mode) { blend_ = mode; }
    CullMode Cull() const { return cull_; }
    void SetCull(CullMode mode) { cull_ = mode; }
    bool ZWrite() const { return zWrite_; }
    void SetZWrite(bool on) { zWrite_ = on; }
    bool ZTest() const { return zTest_; }

    // Scenery (a road, rocks, planets: broad surfaces mostly seen from afar)
    // is lit per vertex where the quality level lights only the rest per pixel.
    bool IsScenery() const { return scenery_; }
    void SetScenery(bool on) { scenery_ = on; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    const std::vector<MaterialProperty>& Properties() const { return properties_; }

    // Renderer side: the program for the current keywords (null if it failed)
    // and uploading this material's values into it.
    ShaderProgram* Program() const;
    // Leaves the material unchanged but alters GL texture bindings and the current program's
    // uniforms.
    void Apply(ShaderProgram& program) const;

private:
    MaterialProperty* Find(int id);
    const MaterialProperty* Find(int id) const;
    const MaterialProperty* Find(std::string_view name) const;
    MaterialProperty& FindOrAdd(int id, PropertyType type);
    bool Glossy(int glossinessId) const;
    void AddDefaults();

    std::shared_ptr<Shader> shader_;
    std::string name_;
    std::vector<MaterialProperty> properties_;
    std::vector<std::string> keywords_;
    std::uint32_t keywordMask_ = 0;
    int renderQueue_ = -1;
    BlendMode blend_;
    CullMode cull_;
    bool zWrite_, zTest_;
    bool scenery_ = false;
    std::uint32_t id_;
};

}  // namespace nova

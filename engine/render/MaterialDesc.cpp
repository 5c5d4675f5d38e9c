/*
 * Turns a plain description into a Material. Key() writes the fields into a string, Shared() uses
 * that string to give equal descriptions the same material, and Build() makes a new one from a
 * built-in shader and the fields. A shared material may have several holders, so clone it before
 * changing it for one of them.
 */
#include "engine/render/MaterialDesc.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/TextureLibrary.h"

#include <fmt/format.h>

#include <unordered_map>

namespace nova {

void MaterialDesc::Reflect(Reflector& r) {
    r("shader", shader);
    r("texture", texture);
    r("maskTexture", maskTexture);
    r("tiling", tiling);
    r("offset", offset);
    r("color", color);
    r("tintColor", tintColor);
    r("emission", emission);
    r("glossiness", glossiness);
    r("mainAlpha", mainAlpha);
    r("renderQueue", renderQueue);
    r("blend", blend);
}

// A field left out here would let two different descriptions share one material, so a new field
// has to join this string too.
std::string MaterialDesc::Key() const {
    auto c = [](const Color& k) { return fmt::format("{},{},{},{}", k.r, k.g, k.b, k.a); };
    return fmt::format("{}|{}|{}|{},{}|{},{}|{}|{}|{}|{}|{}|{}|{}", shader, texture, maskTexture, tiling.x, tiling.y,
                       offset.x, offset.y, c(color), c(tintColor), c(emission), glossiness, mainAlpha, renderQueue,
                       static_cast<int>(blend));
}

std::shared_ptr<Material> MaterialDesc::Shared() const {
    // Weak pointers let a material go once its last holder drops it; the next request then fails
    // to lock and builds it anew.
    static std::unordered_map<std::string, std::weak_ptr<Material>> cache;
    std::string key = Key();
    if (auto m = cache[key].lock()) return m;
    auto m = Build(shader + " " + texture);
    cache[key] = m;
    return m;
}

std::shared_ptr<Material> MaterialDesc::Build(const std::string& name) const {
    std::shared_ptr<Shader> s = BuiltinShaders::Find(shader);
    if (!s) {
        Log::warning("Material '{}': using Nova/Standard instead of '{}'", name, shader);
        s = BuiltinShaders::Standard();
    }
    auto m = Material::Create(s, name);
    // An empty name or a failed lookup leaves the shader's default texture in place.
    if (!texture.empty())
        if (auto t = TextureLibrary::Get(texture)) m->SetTexture("_MainTex", t);
    if (!maskTexture.empty())
        if (auto t = TextureLibrary::Get(maskTexture)) m->SetTexture("_MaskTex", t);
    m->SetTextureScale("_MainTex", tiling);
    m->SetTextureOffset("_MainTex", offset);
    m->SetColor("_Color", color.ToVec4());
    m->SetColor("_TintColor", tintColor.ToVec4());
    m->SetColor("_EmissionColor", emission.ToVec4());
    m->SetFloat("_Glossiness", glossiness);
    m->SetFloat("_MainAlpha", mainAlpha);
    // An explicit queue wins: with Additive, 10 stays 10, while -1 gives RenderQueue::Transparent.
    if (renderQueue >= 0) m->SetRenderQueue(renderQueue);
    else if (blend == MaterialBlend::AlphaBlend || blend == MaterialBlend::Additive) m->SetRenderQueue(RenderQueue::Transparent);
    switch (blend) {
        case MaterialBlend::Default: break;
        case MaterialBlend::Opaque: m->SetBlend(BlendMode::Opaque); break;
        // Without depth writes, a blended surface does not block things drawn later behind it.
        case MaterialBlend::AlphaBlend: m->SetBlend(BlendMode::AlphaBlend), m->SetZWrite(false); break;
        case MaterialBlend::Additive: m->SetBlend(BlendMode::Additive), m->SetZWrite(false); break;
    }
    return m;
}

}  // namespace nova

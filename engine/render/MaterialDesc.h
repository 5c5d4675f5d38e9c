#pragma once
// A material as scene files write it:
//   { "shader": "Nova/Standard", "texture": "procedural:road", "tiling": [1, 50],
//     "offset": [0, 0], "color": [1,1,1,1], "emission": [0,0,0,1], "glossiness": 0.3,
//     "renderQueue": -1, "blend": "Opaque" }
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/BlendMode.h"

#include <memory>
#include <string>

namespace nova {

class Material;

enum class MaterialBlend { Default, Opaque, AlphaBlend, Additive };

template <>
struct EnumNames<MaterialBlend> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"Default", "Opaque", "AlphaBlend", "Additive"};
        return names;
    }
};

struct MaterialDesc {
    std::string shader = "Nova/Standard";
    std::string texture;
    std::string maskTexture;
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    Color color{1, 1, 1, 1};
    Color tintColor{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    float glossiness = 0.3f;
    float mainAlpha = 1.0f;
    int renderQueue = -1;
    MaterialBlend blend = MaterialBlend::Default;

    void Reflect(Reflector& r);
    // Unknown shaders fall back to "Nova/Standard" (logged).
    std::shared_ptr<Material> Build(const std::string& name) const;
    // One material for all equal descriptions, as objects share a material
    // asset; renderers copy it when they change it (Renderer::GetMaterial).
    std::shared_ptr<Material> Shared() const;
    std::string Key() const;
};

}  // namespace nova

#pragma once
// The overlay an effect lays over a ship's hull: drawn as a second pass over
// the hull, or (IsFirstMaterial) in place of the hull's own material.
#include "engine/core/Component.h"
#include "engine/render/MaterialDesc.h"

#include <memory>

namespace nova {

class Material;

class MeshMaterialEffect : public Component {
public:
    MaterialDesc materialDesc;  // scene files: "Material"
    bool IsFirstMaterial = false;

    void Reflect(Reflector& r) override;
    // The overlay material, shared by every copy of the effect.
    std::shared_ptr<Material> OverlayMaterial() const;
};

}  // namespace nova

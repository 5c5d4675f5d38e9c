/*
 * Binds the overlay's two scene settings and hands out the material its description shares; it
 * draws nothing itself.
 */
#include "scenery/effects/MeshMaterialEffect.h"

#include "engine/core/Reflector.h"
#include "engine/render/Material.h"

namespace nova {

void MeshMaterialEffect::Reflect(Reflector& r) {
    r("Material", materialDesc);
    r("IsFirstMaterial", IsFirstMaterial);
}

std::shared_ptr<Material> MeshMaterialEffect::OverlayMaterial() const { return materialDesc.Shared(); }

}  // namespace nova

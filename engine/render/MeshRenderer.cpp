/*
 * Turns the mesh of the neighbouring MeshFilter into draw items, one per material slot. Awake
 * fills the slots from the scene descriptions, and Submit reads them to add items to the render
 * world.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>

namespace nova {

void MeshRenderer::Reflect(Reflector& r) {
    r("materials", materialDescs);
    r("sortingOrder", sortingOrder);
}

void MeshRenderer::Awake() {
    // Materials set from code before Awake take precedence over the descriptions.
    if (!materials_.empty() || materialDescs.empty()) return;
    std::vector<std::shared_ptr<Material>> mats;
    for (const MaterialDesc& d : materialDescs) mats.push_back(d.Shared());
    SetSharedMaterials(std::move(mats));
}

void MeshRenderer::Submit(RenderSystem&, RenderWorld& world, float) {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->Indices().empty()) return;
    Mesh& mesh = *filter->mesh;
    const Mat4 model = GetTransform().LocalToWorldMatrix();
    const int layer = GetGameObject().Layer();
    const int subs = std::max(1, mesh.SubMeshCount());
    // Without materials one item is still tried, using the default. Submeshes beyond the material
    // count get no item.
    std::size_t count = std::max<std::size_t>(1, materials_.size());
    for (std::size_t i = 0; i < count; ++i) {
        Material* m = SlotOr(i, RenderSystem::DefaultMaterial());
        if (!m) continue;
        // Three materials on two submeshes draw parts 0, 1 and 1.
        DrawItem& d = world.AddMesh(mesh, *m, model, layer, std::min(static_cast<int>(i), subs - 1));
        d.sortingOrder = sortingOrder;
        // The item points at the live flag, so this renderer must outlive the item's use of it.
        d.visibleFlag = &visible_;
    }
}

}  // namespace nova

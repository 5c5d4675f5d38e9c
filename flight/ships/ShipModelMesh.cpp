/*
 * Looks up the hull name from the object's data when the component wakes and puts the shared mesh
 * into its MeshFilter.
 */
#include "flight/ships/ShipModelMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/render/MeshFilter.h"
#include "flight/ships/ShipMeshes.h"

namespace nova {

void ShipModelMesh::Reflect(Reflector& r) { r("mesh", mesh); }

void ShipModelMesh::Awake() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    // A template may leave the filter out.
    if (!filter) filter = GetGameObject().AddComponent<MeshFilter>();
    auto hull = ShipMeshes::Get(mesh);
    // A wrong name leaves the filter's mesh as it was.
    if (!hull) {
        Log::error("ShipModelMesh on '{}': no ship hull named '{}'", GetGameObject().Name(), mesh);
        return;
    }
    filter->mesh = hull;
}

}  // namespace nova

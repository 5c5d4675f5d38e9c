/*
 * Gives its object a rock mesh and a solid-coloured material in Awake, adding the filter and
 * renderer where they are missing. RockMesh builds a shape on first use and keeps it in a static
 * table, so rocks of one shape hold the same mesh and an edit to it would show on all of them.
 */
#include "scenery/moving/MeteorRock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scenery/track/TrackMaterials.h"
#include "scenery/track/TrackPrimitives.h"
#include "scenery/track/TrackVisual.h"

#include <array>
#include <memory>

namespace nova {

namespace {

std::shared_ptr<Mesh> RockMesh(int shape) {
    static std::array<std::shared_ptr<Mesh>, MeteorRock::kShapes> meshes;
    // The caller must pass 0 to kShapes - 1; Awake sees to that before calling.
    std::shared_ptr<Mesh>& mesh = meshes[static_cast<std::size_t>(shape)];
    if (mesh) return mesh;
    // Only the last argument depends on the shape: 31, 48, 65 and 82 for shapes 0 to 3.
    const TrackMeshData data =
        TrackPrimitives::Sphere(1.0f, 14, 10, {1, 1, 1, 1}, 0.35f, 31u + 17u * static_cast<std::uint32_t>(shape));
    std::vector<MeshVertex> vertices;
    vertices.reserve(data.vertices.size());
    for (const TrackVertex& v : data.vertices) vertices.push_back({v.position, v.normal, v.uv, PackColor(v.color)});
    mesh = std::make_shared<Mesh>();
    mesh->SetName("MeteorRock_" + std::to_string(shape));
    mesh->SetGeometry(std::move(vertices), data.indices);
    return mesh;
}

}  // namespace

void MeteorRock::Reflect(Reflector& r) {
    r("shape", shape);
    r("color", color);
}

void MeteorRock::Awake() {
    // Not just -1 but any value out of range is replaced by a random pick, which the field then
    // keeps.
    if (shape < 0 || shape >= kShapes) shape = Random::Range(0, kShapes);
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = GetGameObject().AddComponent<MeshFilter>();
    filter->mesh = RockMesh(shape);
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = GetGameObject().AddComponent<MeshRenderer>();
    TrackVisual look;
    look.look = TrackLook::Solid;
    look.color = color;
    renderer->SetSharedMaterial(TrackMaterials::For(look));
}

}  // namespace nova

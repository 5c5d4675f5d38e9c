/*
 * Turns plain track mesh data and a filled-in TrackVisual into drawing components on an object,
 * and adds the directional light. The visual is read during the call, so its look, colours and
 * scroll speed must be set beforehand.
 */
#include "scenery/track/TrackAttachments.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scenery/track/ScrollingTexture.h"
#include "scenery/track/TrackMaterials.h"
#include "scenery/track/TrackMeshData.h"
#include "scenery/track/TrackShape.h"
#include "scenery/track/TrackVisual.h"

namespace nova {

void TrackAttachments::AddRenderer(GameObject& object, const TrackVisual& visual, const TrackMeshData& data) {
    // An empty mesh adds no component at all, so callers may pass optional parts unchecked.
    if (data.Empty()) return;
    std::vector<MeshVertex> vertices;
    vertices.reserve(data.vertices.size());
    for (const TrackVertex& v : data.vertices) vertices.push_back({v.position, v.normal, v.uv, PackColor(v.color)});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(object.Name());
    mesh->SetGeometry(std::move(vertices), data.indices);
    object.AddComponent<MeshFilter>()->mesh = std::move(mesh);
    object.AddComponent<MeshRenderer>()->SetSharedMaterial(TrackMaterials::For(visual));
    // Zero speed means a still texture, and the object then gets no per-frame scrolling component;
    // a negative speed still adds one.
    if (visual.scrollSpeed != 0) object.AddComponent<ScrollingTexture>()->speed = visual.scrollSpeed;
}

void TrackAttachments::AddLight(GameObject& object, const Color& color, float intensity) {
    auto* light = object.AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = color;
    light->intensity = intensity;
}

}  // namespace nova

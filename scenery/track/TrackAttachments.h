#pragma once
// Gives track objects their drawing parts from the plain data the builder
// made: mesh renderers from a mesh and its TrackVisual, and the light. (Colliders come from
// TrackColliders: the render and physics headers cannot share a file.)
#include "engine/core/Math.h"

namespace nova {

class GameObject;
class TrackVisual;
struct TrackMeshData;

class TrackAttachments {
public:
    static void AddRenderer(GameObject& object, const TrackVisual& visual, const TrackMeshData& data);
    static void AddLight(GameObject& object, const Color& color, float intensity);
};

}  // namespace nova

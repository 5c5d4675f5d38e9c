#pragma once
// Gives track objects their engine parts from the plain data the builder
// made: physics colliders from TrackShape, mesh renderers from TrackVisual,
// the light. Parts whose engine module is not linked are skipped.
#include "engine/core/Math.h"

namespace nova {

class GameObject;
class TrackShape;
class TrackVisual;

class TrackAttachments {
public:
    static void AddCollider(GameObject& object, const TrackShape& shape);
    static void AddRenderer(GameObject& object, const TrackVisual& visual);
    static void AddLight(GameObject& object, const Color& color, float intensity);
};

}  // namespace nova

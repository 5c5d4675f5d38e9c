/*
 * Maps the plain shape data onto the matching engine collider, one case per kind, and copies only
 * the fields that the case uses.
 */
#include "scenery/track/TrackColliders.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "scenery/track/TrackShape.h"

namespace nova {

// The shape is read once, at the time of the call, so it has to be complete by then; later changes
// to it do not reach the collider.
void TrackColliders::Add(GameObject& object, const TrackShape& shape) {
    switch (shape.kind) {
        case TrackShapeKind::Box: {
            auto* c = object.AddComponent<BoxCollider>();
            c->size = shape.size;
            c->center = shape.center;
            c->isTrigger = shape.isTrigger;
            break;
        }
        case TrackShapeKind::Sphere: {
            auto* c = object.AddComponent<SphereCollider>();
            c->radius = shape.radius;
            c->isTrigger = shape.isTrigger;
            break;
        }
        // Friction is passed on for meshes alone, which is how the walls get their zero.
        case TrackShapeKind::Mesh: {
            auto* c = object.AddComponent<MeshCollider>();
            c->isTrigger = shape.isTrigger;
            c->friction = shape.friction;
            c->SetMesh(shape.vertices, shape.triangles);
            break;
        }
    }
}

}  // namespace nova

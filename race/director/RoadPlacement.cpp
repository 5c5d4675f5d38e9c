/*
 * Casts one ray against the road layer and, on a hit, writes the object's rotation and then its
 * position.
 */
#include "race/director/RoadPlacement.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace nova {

bool RoadPlacement::PlaceOnRoad(Transform& object, const Vec3& down, float length, float lift) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return false;
    RaycastHit hit;
    if (!world->Raycast(object.Position(), down, length, hit, Layers::GetMask({"Road"}), QueryTriggers::Ignore))
        return false;
    // Turned before the move, so that Up() in the lift below is already the road's normal.
    object.SetRotation(Rotation::FromToRotation(object.Up(), hit.normal) * object.Rotation());
    object.SetPosition(hit.point + object.Up() * lift);
    return true;
}

}  // namespace nova

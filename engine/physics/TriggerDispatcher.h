#pragma once
// Bullet's collision dispatcher with trigger pairs decided by our own
// overlap test (ShapeOverlap). A trigger needs only "overlapping or not", but
// Bullet would build a contact manifold for it and, for a volume that holds
// another shape deep inside (a computer ship's fire sight around the other
// ships), run its penetration-depth solver every step. Spheres against a
// static triangle mesh are looked up in the mesh's triangle grid. Pairs with
// other shapes (hulls, boxes or capsules against meshes) go to Bullet as
// before.
//
// Solid pairs go to Bullet, except one kind of step it would spend for
// nothing: a body made of spheres (a ship's hull) against a static triangle
// mesh (the road, the walls) while the pair holds no contact point and no
// triangle comes near enough to make one. Bullet would walk the mesh's tree
// for each sphere and find nothing to add; the pair is passed over for that
// step, and the mesh's triangle grid answers "nothing near" instead.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAlignedObjectArray.h>

namespace nova {

class ContactTracker;

class TriggerDispatcher final : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* configuration, ContactTracker& tracker);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // Tests the trigger pair itself and reports overlapping colliders to the
    // tracker; false when a shape is one left to Bullet.
    bool DecideTriggerPair(btBroadphasePair& pair, const btCollisionObject& o0, const btCollisionObject& o1);
    // Spheres (shots) against a static triangle mesh (the road, the walls), by
    // the mesh's triangle grid; false when the pair is not of that kind.
    bool DecideAgainstMesh(btBroadphasePair& pair, const btCollisionObject& mesh, const btCollisionObject& other);
    // Whether Bullet's pass over this solid pair would find nothing: spheres
    // far from every triangle of a mesh, no contact point kept.
    bool NothingNearMesh(btBroadphasePair& pair, const btCollisionObject& mesh, const btCollisionObject& other);
    void DropAlgorithm(btBroadphasePair& pair);

    ContactTracker& tracker_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;  // scratch, kept between calls
};

}  // namespace nova

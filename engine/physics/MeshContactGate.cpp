#include "engine/physics/MeshContactGate.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsObjectInfo.h"
#include "engine/physics/TriangleGrid.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace nova {
namespace {

// How far past an object's bounds a triangle still counts as near: twice the
// distance at which Bullet keeps contact points for the pair (the smaller of
// the two shapes' thresholds, a few centimetres for a ship), plus the mesh's
// margin and a centimetre.
btScalar Reach(const btCollisionShape& mesh, const btCollisionShape& other) {
    const btScalar keep = std::min(mesh.getContactBreakingThreshold(gContactBreakingThreshold),
                                   other.getContactBreakingThreshold(gContactBreakingThreshold));
    return 2 * keep + mesh.getMargin() + btScalar(0.01);
}

const PhysicsObjectInfo* InfoOf(const btBroadphaseProxy* proxy) {
    auto* o = proxy ? static_cast<const btCollisionObject*>(proxy->m_clientObject) : nullptr;
    return o ? static_cast<const PhysicsObjectInfo*>(o->getUserPointer()) : nullptr;
}

}  // namespace

void MeshContactGate::Install(btCollisionDispatcher& dispatcher) { dispatcher.setNearCallback(&NearCallback); }

void MeshContactGate::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
    if (Apart(pair)) {
        ++passedOver_;
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool MeshContactGate::Apart(const btBroadphasePair& pair) {
    const PhysicsObjectInfo* i0 = InfoOf(pair.m_pProxy0);
    const PhysicsObjectInfo* i1 = InfoOf(pair.m_pProxy1);
    if (!i0 || !i1) return false;
    const btBroadphaseProxy* meshProxy = pair.m_pProxy0;
    const btBroadphaseProxy* otherProxy = pair.m_pProxy1;
    const MeshCollider* mesh = i0->placedMesh;
    if (!mesh || i1->placedMesh) {
        if (!i1->placedMesh || i0->placedMesh) return false;  // two meshes: Bullet's own business
        mesh = i1->placedMesh;
        std::swap(meshProxy, otherProxy);
    }
    const TriangleGrid* grid = mesh->Grid();
    if (!grid) return false;
    // Bullet's first pass over a new pair makes its algorithm and manifolds:
    // they are made when Bullet alone would make them, so the solver meets the
    // manifolds in the same order.
    if (!pair.m_algorithm) return false;
    static btManifoldArray manifolds;  // kept: no heap after the first steps
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) return false;
    auto* meshObject = static_cast<const btCollisionObject*>(meshProxy->m_clientObject);
    auto* other = static_cast<const btCollisionObject*>(otherProxy->m_clientObject);
    btVector3 lo, hi;
    other->getCollisionShape()->getAabb(other->getWorldTransform(), lo, hi);
    const btVector3 half = (hi - lo) * btScalar(0.5);
    const btScalar reach = Reach(*meshObject->getCollisionShape(), *other->getCollisionShape());
    const btTransform toMesh = meshObject->getWorldTransform().inverse();
    const btTransform box(toMesh.getBasis(), toMesh * ((lo + hi) * btScalar(0.5)));
    btVector3 meshLo, meshHi;
    btTransformAabb(half, reach, box, meshLo, meshHi);
    return !grid->AnyNear(meshLo, meshHi);
}

}  // namespace nova

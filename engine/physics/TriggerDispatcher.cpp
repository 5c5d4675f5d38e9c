#include "engine/physics/TriggerDispatcher.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsObjectInfo.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/TriangleGrid.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <array>

namespace nova {
namespace {

// One collider's shape and world pose within a pair's object.
struct Part {
    Collider* collider;
    const btCollisionShape* shape;
    btTransform pose;
};

// The parts of one side: the object's own shape, or each child of a body's
// compound shape. False when a shape is one ShapeOverlap does not handle or
// there are more parts than kept here.
template <std::size_t N>
bool PartsOf(const btCollisionObject& o, std::array<Part, N>& parts, int& count) {
    const btCollisionShape* shape = o.getCollisionShape();
    count = 0;
    if (!shape->isCompound()) {
        if (!ShapeOverlap::Handles(*shape)) return false;
        auto* collider = PhysicsWorld::ColliderOf(&o, -1);
        if (!collider) return false;
        parts[0] = {collider, shape, o.getWorldTransform()};
        count = 1;
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    if (compound.getNumChildShapes() > static_cast<int>(N)) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        auto* collider = static_cast<Collider*>(child->getUserPointer());
        if (!ShapeOverlap::Handles(*child) || !collider) return false;
        parts[static_cast<std::size_t>(count++)] = {collider, child,
                                                    o.getWorldTransform() * compound.getChildTransform(i)};
    }
    return true;
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration, ContactTracker& tracker)
    : btCollisionDispatcher(configuration), tracker_(tracker) {
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* i0 = static_cast<const PhysicsObjectInfo*>(o0->getUserPointer());
    auto* i1 = static_cast<const PhysicsObjectInfo*>(o1->getUserPointer());
    const bool trigger = i0 && i1 && (i0->trigger || i1->trigger);
    if (trigger && dispatcher.needsCollision(o0, o1) && self.DecideTriggerPair(pair, *o0, *o1)) return;
    if (!trigger && (self.NothingNearMesh(pair, *o0, *o1) || self.NothingNearMesh(pair, *o1, *o0))) return;
    defaultNearCallback(pair, dispatcher, info);
}

void TriggerDispatcher::DropAlgorithm(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    // Decided by Bullet until a shape changed: its manifold goes with it.
    pair.m_algorithm->~btCollisionAlgorithm();
    freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

bool TriggerDispatcher::DecideTriggerPair(btBroadphasePair& pair, const btCollisionObject& o0,
                                          const btCollisionObject& o1) {
    if (DecideAgainstMesh(pair, o0, o1) || DecideAgainstMesh(pair, o1, o0)) return true;
    std::array<Part, 8> a, b;
    int na = 0, nb = 0;
    if (!PartsOf(o0, a, na) || !PartsOf(o1, b, nb)) return false;
    DropAlgorithm(pair);
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j) {
            const Part& p = a[static_cast<std::size_t>(i)];
            const Part& q = b[static_cast<std::size_t>(j)];
            // Parts of a body meet another object only where their own layers do.
            if (!PhysicsWorld::CollidersMeet(*p.collider, *q.collider)) continue;
            if (ShapeOverlap::Test(*p.shape, p.pose, *q.shape, q.pose) == ShapeOverlap::Result::Overlapping)
                tracker_.AddOverlap(p.collider, q.collider);
        }
    return true;
}

bool TriggerDispatcher::DecideAgainstMesh(btBroadphasePair& pair, const btCollisionObject& mesh,
                                          const btCollisionObject& other) {
    if (mesh.getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    // Only a MeshCollider builds a triangle mesh shape.
    auto* meshCollider = static_cast<const MeshCollider*>(PhysicsWorld::ColliderOf(&mesh, -1));
    const TriangleGrid* grid = meshCollider ? meshCollider->Grid() : nullptr;
    std::array<Part, 8> parts;
    int n = 0;
    if (!grid || !PartsOf(other, parts, n)) return false;
    for (int i = 0; i < n; ++i)
        if (parts[static_cast<std::size_t>(i)].shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    DropAlgorithm(pair);
    auto* meshSide = const_cast<MeshCollider*>(meshCollider);
    for (int i = 0; i < n; ++i) {
        const Part& p = parts[static_cast<std::size_t>(i)];
        if (!PhysicsWorld::CollidersMeet(*p.collider, *meshSide)) continue;
        const btVector3 local = mesh.getWorldTransform().invXform(p.pose.getOrigin());
        if (grid->SphereTouches(local, static_cast<const btSphereShape*>(p.shape)->getRadius()))
            tracker_.AddOverlap(p.collider, meshSide);
    }
    return true;
}

bool TriggerDispatcher::NothingNearMesh(btBroadphasePair& pair, const btCollisionObject& mesh,
                                        const btCollisionObject& other) {
    const btCollisionShape* meshShape = mesh.getCollisionShape();
    if (meshShape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    // The first pass makes Bullet's algorithm; a body's pairs are made afresh
    // whenever its parts change (it rejoins the world).
    const btCollisionShape* shape = other.getCollisionShape();
    if (!pair.m_algorithm || !shape->isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    const int n = compound.getNumChildShapes();
    if (n == 0) return false;
    for (int i = 0; i < n; ++i)
        if (compound.getChildShape(i)->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    // Each part has its algorithm and manifold (Bullet makes a part's again
    // when it comes back into the mesh's bounds), none holding a point.
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    if (manifolds_.size() != n) return false;
    for (int m = 0; m < manifolds_.size(); ++m)
        if (manifolds_[m]->getNumContacts() > 0) return false;
    auto* meshCollider = static_cast<const MeshCollider*>(PhysicsWorld::ColliderOf(&mesh, -1));
    const TriangleGrid* grid = meshCollider ? meshCollider->Grid() : nullptr;
    const btBroadphaseProxy* meshProxy = mesh.getBroadphaseHandle();
    if (!grid || !meshProxy) return false;
    // The mesh's broadphase bounds: its shape's, grown by Bullet's contact threshold.
    const btVector3 shrink(btScalar(0.05), btScalar(0.05), btScalar(0.05));
    const btVector3 meshLo = meshProxy->m_aabbMin + shrink, meshHi = meshProxy->m_aabbMax - shrink;
    // Bullet makes a point within a sphere's radius, the mesh's margin and the
    // pair's contact threshold (a fiftieth of the body's size, or Bullet's
    // default); this looks a few centimetres further.
    const btScalar threshold = std::max(shape->getContactBreakingThreshold(gContactBreakingThreshold),
                                        gContactBreakingThreshold);
    const btScalar reach = meshShape->getMargin() + threshold + btScalar(0.03);
    const btTransform& bodyPose = other.getWorldTransform();
    const btTransform& meshPose = mesh.getWorldTransform();
    for (int i = 0; i < n; ++i) {
        const btScalar radius = static_cast<const btSphereShape*>(compound.getChildShape(i))->getRadius();
        const btVector3 c = bodyPose * compound.getChildTransform(i).getOrigin();
        // A part that leaves the mesh's bounds has its algorithm dropped by Bullet.
        const btScalar r = radius * btScalar(0.9);
        if (!TestAabbAgainstAabb2(c - btVector3(r, r, r), c + btVector3(r, r, r), meshLo, meshHi)) return false;
        if (grid->SphereTouches(meshPose.invXform(c), radius + reach)) return false;
    }
    return true;
}

}  // namespace nova

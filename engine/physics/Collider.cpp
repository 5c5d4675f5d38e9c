/*
 * Ties a collider's life to the physics world: enabling registers it with the world if there is
 * one, and disabling or destroying removes it from the world it joined.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace nova {

Collider::Collider() = default;

Collider::~Collider() {
    // A collider still registered here would leave the world with a dangling pointer.
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Reflect(Reflector& r) {
    r("isTrigger", isTrigger);
    r("center", center);
    r("friction", friction);
}

Bounds Collider::GetBounds() const {
    const Transform& t = GetTransform();
    // Without a shape the bounds shrink to a single point, the transformed center.
    if (!shape_) {
        Vec3 p = t.TransformPoint(center);
        return {p, p};
    }
    btTransform world = PhysicsWorld::ShapeWorldTransform(*this);
    btVector3 lo, hi;
    shape_->getAabb(world, lo, hi);
    return {FromBt(lo), FromBt(hi)};
}

}  // namespace nova

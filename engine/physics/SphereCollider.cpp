/*
 * Builds and resizes a Bullet sphere whose radius comes from Key both times, so a new shape and a
 * resized one match for the same scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflector.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
float Largest(const Vec3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("radius", radius);
}

Collider::ShapeKey SphereCollider::Key(const Vec3& scale) const {
    // The floor of 1e-4 keeps a zero radius or scale from giving an empty sphere; radius -0.5 with
    // scale (1, -3, 2) gives 1.5.
    return {std::max(std::fabs(radius) * Largest(scale), 1e-4f), 0.0f, 0.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale, bool) {
    return std::make_unique<btSphereShape>(Key(scale)[0]);
}

bool SphereCollider::ResizeShape(btCollisionShape& shape, const Vec3& scale) {
    static_cast<btSphereShape&>(shape).setUnscaledRadius(Key(scale)[0]);
    return true;
}

}  // namespace nova

/*
 * Turns radius, height and axis into a Bullet capsule that follows the object's scale. Key does
 * the scaling. CreateShape picks the Bullet class for the axis and remembers the axis. ResizeShape
 * changes the shape in place only while that axis stays the same.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Reflector.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace nova {

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("radius", radius);
    r("height", height);
    r("direction", direction);
}

// key: radius, length of the straight part, axis.
Collider::ShapeKey CapsuleCollider::Key(const Vec3& scale) const {
    int axis = std::clamp(static_cast<int>(direction), 0, 2);
    float along = std::fabs(scale[axis]);
    // The caps stay round, so the radius takes the larger of the two cross-axis scales. Radius 0.5
    // and height 2 along Y at scale (1, 3, 2) give radius 1 and a straight part of 6 - 2 = 4.
    float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    float r = std::max(std::fabs(radius) * across, 1e-4f);
    float straight = std::max(0.0f, std::fabs(height) * along - 2.0f * r);
    return {r, straight, static_cast<float>(axis), 0.0f};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale, bool) {
    ShapeKey k = Key(scale);
    builtDirection_ = static_cast<int>(k[2]);
    switch (builtDirection_) {
        case 0: return std::make_unique<btCapsuleShapeX>(k[0], k[1]);
        case 2: return std::make_unique<btCapsuleShapeZ>(k[0], k[1]);
        default: return std::make_unique<btCapsuleShape>(k[0], k[1]);
    }
}

bool CapsuleCollider::ResizeShape(btCollisionShape& shape, const Vec3& scale) {
    ShapeKey k = Key(scale);
    if (static_cast<int>(k[2]) != builtDirection_) return false;
    auto& capsule = static_cast<btCapsuleShape&>(shape);
    // A capsule's margin is its radius; set it past the capsule's own override.
    capsule.btConvexInternalShape::setMargin(k[0]);
    btVector3 dims(k[0], k[0], k[0]);
    // Bullet keeps half the straight length on the capsule's axis.
    dims[builtDirection_] = 0.5f * k[1];
    capsule.setImplicitShapeDimensions(dims);
    return true;
}

}  // namespace nova

#pragma once
#include "engine/physics/Collider.h"

namespace nova {

// The radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void Reflect(Reflector& r) override;

protected:
    ShapeKey Key(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;
    bool ResizeShape(btCollisionShape& shape, const Vec3& scale) override;
};

}  // namespace nova

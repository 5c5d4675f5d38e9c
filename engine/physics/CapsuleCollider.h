#pragma once
#include "engine/physics/Collider.h"

namespace nova {

// A capsule along one of the object's axes; height is the full length, caps
// included (a height below 2 * radius gives a sphere).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

    void Reflect(Reflector& r) override;

protected:
    ShapeKey Key(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;
    bool ResizeShape(btCollisionShape& shape, const Vec3& scale) override;

private:
    int builtDirection_ = -1;
};

}  // namespace nova

#pragma once
#include "engine/physics/Collider.h"

namespace nova {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  // full edge lengths in the object's frame

    void Reflect(Reflector& r) override;

protected:
    ShapeKey Key(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;
    bool ResizeShape(btCollisionShape& shape, const Vec3& scale) override;
};

}  // namespace nova

#pragma once
// The mesh a MeshRenderer on the same object draws. Scene files name a
// built-in shape: "Box", "Sphere", "Plane", "Cylinder", "Cone", "Quad", "Ship",
// sized by `size` (Plane: x by z; Cylinder and Cone: diameter x, height y).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace nova {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::string shape;
    Vec3 size{1, 1, 1};
    Vec2 tiles{1, 1};  // Plane: texture repeats

    void Awake() override;
    void Reflect(Reflector& r) override;
    // A mesh for a built-in shape name; null (logged) for an unknown name.
    static std::shared_ptr<Mesh> MakeShape(const std::string& shape, const Vec3& size, const Vec2& tiles);
    // The same, one mesh for all equal requests (scene files share them).
    static std::shared_ptr<Mesh> SharedShape(const std::string& shape, const Vec3& size, const Vec2& tiles);
};

}  // namespace nova

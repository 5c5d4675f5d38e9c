#pragma once
// Ready-made meshes. All are centred on the origin unless noted.
#include "engine/render/MeshBuilder.h"

#include <memory>

namespace nova {

class Primitives {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // In the xz plane facing +y; `tiles` repeats the texture.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float length = 10.0f, int divisionsX = 1,
                                       int divisionsZ = 1, const glm::vec2& tiles = glm::vec2(1.0f));
    // Along y, from -height/2 to +height/2. A top radius of 0 makes a cone.
    static std::shared_ptr<Mesh> Cylinder(float radiusBottom = 0.5f, float radiusTop = 0.5f, float height = 1.0f,
                                          int segments = 24, bool caps = true);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A unit quad in the xy plane facing -z (towards a camera looking along +z): sprites.
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);
    // A small hover ship: hull, cockpit, two wings and engine pods; nose along +z.
    static std::shared_ptr<Mesh> Ship();

    // The same shapes added to a builder (to merge several into one mesh).
    static void AddBox(MeshBuilder& b, const glm::vec3& center, const glm::vec3& size);
    static void AddSphere(MeshBuilder& b, const glm::vec3& center, const glm::vec3& radii, int segments, int rings);
    static void AddCylinder(MeshBuilder& b, float radiusBottom, float radiusTop, float height, int segments,
                            bool caps);
};

}  // namespace nova

#pragma once
// The shape a track object was given by the track builder, kept as plain data
// next to the physics collider made from it: a box, a sphere or a triangle
// mesh (in the object's frame), solid or a trigger volume.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace nova {

enum class TrackShapeKind { Box, Sphere, Mesh };

class TrackShape : public Component {
public:
    TrackShapeKind kind = TrackShapeKind::Box;
    bool isTrigger = false;
    float friction = 0.6f;  // mesh: how much the surface grips (0 for walls)
    Vec3 size{1.0f};     // box: full edge lengths
    Vec3 center{0.0f};   // box: the middle, in the object's frame
    float radius = 0.5f; // sphere
    std::vector<Vec3> vertices;      // mesh
    std::vector<int> triangles;      // mesh: three indices each

    void Reflect(Reflector& r) override;
    // Whether a world point lies inside a box or sphere shape.
    bool Contains(const Vec3& worldPoint) const;
};

}  // namespace nova

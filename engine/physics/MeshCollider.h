#pragma once
// A collider from a list of vertices and triangles (three vertex indices each),
// in the object's frame. Convex: the convex hull of the vertices. Otherwise a
// triangle mesh, for static geometry such as a track built at load time (a
// triangle mesh on a body is replaced by its hull, with a warning). Triangle
// meshes collide on their surface only and are hit from both sides.
#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

class btTriangleIndexVertexArray;

namespace nova {

class TriangleGrid;

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    bool convex = false;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    // Replaces the mesh; takes effect at once when the collider is in the world.
    void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);

    void Reflect(Reflector& r) override;

protected:
    ShapeKey Key(const Vec3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;

private:
    friend class PhysicsQueries;
    friend class TriggerDispatcher;
    // The triangle mesh's grid for short rays, made on first use (null for a
    // hull or an empty mesh).
    const TriangleGrid* Grid() const;

    int revision_ = 0;
    mutable std::unique_ptr<TriangleGrid> grid_;
    bool triangleMesh_ = false;  // the current shape is the baked triangle mesh
    std::vector<float> bakedVertices_;  // scaled copies Bullet's mesh points into
    std::vector<int> bakedTriangles_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
};

}  // namespace nova

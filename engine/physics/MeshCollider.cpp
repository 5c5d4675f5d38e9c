/*
 * Turns a vertex and triangle list into a Bullet shape, either a convex hull or a static triangle
 * mesh. SetMesh stores new data and has the world rebuild the collider. CreateShape bakes scaled
 * copies into members, which Bullet's mesh then reads in place, and Grid builds its ray grid from
 * the same copies. The collider must therefore outlive a triangle mesh shape it has handed out.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleGrid.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>

namespace nova {

// Defined here because the header only forward-declares the types held by the unique_ptr members.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++revision_;
    if (PhysicsWorld* w = World()) w->RebuildCollider(*this);
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r("convex", convex);
    r("vertices", vertices);
    r("triangles", triangles);
}

// With revision 3, convex set, 8 vertices and 36 indices, the last part is 6 + 1 + 0.044 = 7.044.
Collider::ShapeKey MeshCollider::Key(const Vec3& scale) const {
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z),
            static_cast<float>(revision_) * 2.0f + (convex ? 1.0f : 0.0f) +
                static_cast<float>(vertices.size() + triangles.size()) * 1e-3f};
}

namespace {
constexpr float kGridCell = 4.0f;  // metres, the cells of the ray grid
}

const TriangleGrid* MeshCollider::Grid() const {
    if (!triangleMesh_) return nullptr;
    // Made from the scaled copies, so the grid shares the coordinates of Bullet's mesh.
    if (!grid_) grid_ = std::make_unique<TriangleGrid>(bakedVertices_, bakedTriangles_, kGridCell);
    return grid_.get();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale, bool forBody) {
    const std::string& name = GetGameObject().Name();
    // Cleared before the early returns, so after a failed build Grid gives null and not a grid of
    // the former mesh.
    grid_.reset();
    triangleMesh_ = false;
    if (vertices.empty()) {
        // An empty mesh is a normal state while a track is being built in code.
        if (!triangles.empty())
            Log::error("MeshCollider on '{}': {} triangle indices but no vertices; it collides with nothing", name,
                       triangles.size());
        return nullptr;
    }
    bakedVertices_.clear();
    bakedVertices_.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) {
        Vec3 s = v * scale;
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) {
            Log::error("MeshCollider on '{}': a vertex is not a finite number; it collides with nothing", name);
            return nullptr;
        }
        bakedVertices_.insert(bakedVertices_.end(), {s.x, s.y, s.z});
    }
    if (convex || forBody) {
        if (!convex)
            Log::warning("MeshCollider on '{}': a triangle mesh cannot belong to a body; its convex hull is used", name);
        // Bullet's hull copies the points, so unlike the triangle mesh it does not need
        // bakedVertices_ afterwards.
        auto hull = std::make_unique<btConvexHullShape>(bakedVertices_.data(), static_cast<int>(vertices.size()),
                                                        static_cast<int>(3 * sizeof(float)));
        hull->setMargin(0.01f);
        return hull;
    }
    if (triangles.empty() || triangles.size() % 3 != 0) {
        Log::error("MeshCollider on '{}': {} triangle indices, expected a non-zero multiple of 3; it collides with nothing",
                   name, triangles.size());
        return nullptr;
    }
    // Bullet does not check indices itself; one out of range would make it read outside the vertex
    // array.
    for (int index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Log::error("MeshCollider on '{}': triangle index {} outside the {} vertices; it collides with nothing", name,
                       index, vertices.size());
            return nullptr;
        }
    // Copied before the interface is made, because the interface keeps raw pointers into both
    // baked arrays. The public lists can then change without disturbing the shape. 36 indices give
    // 12 triangles.
    bakedTriangles_ = triangles;
    meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(bakedTriangles_.size() / 3), bakedTriangles_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), bakedVertices_.data(), static_cast<int>(3 * sizeof(float)));
    triangleMesh_ = true;
    return std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true);
}

}  // namespace nova

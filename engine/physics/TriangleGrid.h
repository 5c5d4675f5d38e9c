#pragma once
// A uniform grid over the triangles of a static mesh, for short rays: a
// hovering ship's thruster rays are under a metre long, and finding the two or
// three triangles under them in a grid cell is far cheaper than walking the
// mesh's bounding-volume tree from the top for each ray.
//
// Works in the mesh's own frame. Triangles are hit from both sides, like the
// triangle meshes they mirror; the normal returned faces the ray's start.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <LinearMath/btVector3.h>

namespace nova {

class TriangleGrid {
public:
    struct Hit {
        float fraction = 1.0f;  // along from -> to
        btVector3 normal{0, 1, 0};
        int triangle = -1;
    };

    // vertices: x, y, z per vertex; triangles: three vertex indices each.
    TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& triangles, float cellSize);

    float CellSize() const { return cell_; }
    // The nearest triangle crossed between from and to closer than
    // `hit.fraction` (set it to 1 for the whole segment). False when none is.
    bool Raycast(const btVector3& from, const btVector3& to, Hit& hit) const;

private:
    struct Cell {
        std::uint32_t first = 0, count = 0;
    };
    static std::uint64_t Key(int x, int y, int z);
    int CellOf(float v) const;
    bool TestTriangle(int triangle, const btVector3& from, const btVector3& to, Hit& hit) const;

    float cell_;
    std::vector<btVector3> points_;
    std::vector<int> triangles_;
    struct Plane {
        btVector3 normal;  // (v1 - v0) × (v2 - v0), not normalised
        btScalar offset;   // v0 · normal
    };
    std::vector<Plane> planes_;  // one per triangle
    std::vector<std::uint32_t> entries_;  // triangle numbers, grouped by cell
    std::unordered_map<std::uint64_t, Cell> cells_;
};

}  // namespace nova

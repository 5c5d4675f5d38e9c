#pragma once
// A uniform grid over the triangles of a static mesh, for short rays: a
// hovering ship's thruster rays are under a metre long, and finding the two or
// three triangles under them in a grid cell is far cheaper than walking the
// mesh's bounding-volume tree from the top for each ray.
//
// Works in the mesh's own frame. Triangles are hit from both sides, like the
// triangle meshes they mirror; the normal returned faces the ray's start.
//
// A cell lists, with each triangle, the triangle's bounds grown a little past
// the edge tolerance of the ray test: a ray whose bounds miss them cannot hit
// the triangle, so most of a cell's triangles (the road's neighbours beside the
// ray) cost a bounds check. The triangles that remain are tested in the same
// order as without the check, so the hit found is the same.
#include <cstdint>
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
    // (Rays up to two cells long look in every cell of their bounds; longer
    // ones, a beam across the track say, walk the cells along the ray in order
    // and stop at the cell where the nearest hit so far lies.)
    bool Raycast(const btVector3& from, const btVector3& to, Hit& hit) const;
    // Whether some triangle comes within `radius` of `center` (a sphere
    // touching the mesh, from either side).
    bool SphereTouches(const btVector3& center, float radius) const;

    // The point of triangle abc nearest to p.
    static btVector3 ClosestPoint(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c);

private:
    struct Triangle {
        btVector3 v0, v1, v2;
        btVector3 normal;    // (v1 - v0) × (v2 - v0), not normalised
        btVector3 unit;      // the same, normalised (zero when degenerate)
        btScalar offset;     // v0 · normal
        btScalar tolerance;  // of the edge tests: normal.length2() * -0.0001
    };
    // One triangle of one cell, with the triangle's grown bounds.
    struct Entry {
        float lo[3], hi[3];
        std::uint32_t triangle;
    };
    struct Cell {
        std::uint64_t key = kEmpty;
        std::uint32_t first = 0, count = 0;
    };
    static constexpr std::uint64_t kEmpty = ~0ull;

    static std::uint64_t Key(int x, int y, int z);
    std::uint64_t Slot(std::uint64_t key) const;
    int CellOf(float v) const;
    const Cell* FindCell(std::uint64_t key) const;
    bool RaycastAlong(const btVector3& from, const btVector3& to, Hit& hit) const;
    bool TestTriangle(const Triangle& t, std::uint32_t index, const btVector3& from, const btVector3& to,
                      Hit& hit) const;
    // Calls visit(triangle index) for each cell entry whose grown bounds meet
    // the box lo-hi, cell by cell, each cell's in triangle order, until visit
    // returns true (then true).
    template <typename Visit>
    bool VisitNear(const btVector3& lo, const btVector3& hi, Visit&& visit) const {
        const float lx = lo.x(), ly = lo.y(), lz = lo.z(), hx = hi.x(), hy = hi.y(), hz = hi.z();
        const int x0 = CellOf(lx), x1 = CellOf(hx), y0 = CellOf(ly), y1 = CellOf(hy), z0 = CellOf(lz),
                  z1 = CellOf(hz);
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                for (int z = z0; z <= z1; ++z) {
                    const Cell* cell = FindCell(Key(x, y, z));
                    if (!cell) continue;
                    const Entry* e = entries_.data() + cell->first;
                    for (const Entry* end = e + cell->count; e != end; ++e) {
                        if (e->lo[0] > hx || e->hi[0] < lx || e->lo[1] > hy || e->hi[1] < ly || e->lo[2] > hz ||
                            e->hi[2] < lz)
                            continue;
                        if (visit(e->triangle)) return true;
                    }
                }
        return false;
    }

    float cell_;
    std::vector<Triangle> triangles_;
    std::vector<Entry> entries_;  // grouped by cell, each cell's in triangle order
    std::vector<Cell> cells_;     // open addressing, a power of two long
    std::uint64_t cellMask_ = 0;
    int slotShift_ = 60;  // 64 - log2(cells_.size())
};

}  // namespace nova

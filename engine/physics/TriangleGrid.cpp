/*
 * Sorts a mesh's triangles into cubic cells, then answers ray queries by testing just the
 * triangles listed in the cells that the segment's bounding box covers. The constructor does all
 * the building: points, a run of triangle numbers per cell in one shared array, and a plane per
 * triangle. Raycast then only reads that data and narrows the caller's hit as nearer triangles
 * turn up. Its cost grows with the volume of the segment's box, so it suits segments about as long
 * as a cell.
 */
#include "engine/physics/TriangleGrid.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {

// Whether a triangle meets an axis-aligned box (centre c, half size h): the
// separating-axis test over the box's axes, the triangle's normal and the
// nine edge cross products.
bool TriangleMeetsBox(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& centre,
                      const btVector3& h) {
    // With the box centre moved to the origin, the box covers the range -r to r on any axis, so
    // one radius describes it.
    const btVector3 v[3] = {a - centre, b - centre, c - centre};
    const btVector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    auto separated = [&](const btVector3& axis) {
        const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
        const btScalar r = h.x() * std::fabs(axis.x()) + h.y() * std::fabs(axis.y()) + h.z() * std::fabs(axis.z());
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        if (separated(axis)) return false;
        for (int k = 0; k < 3; ++k) {
            const btVector3 cross = axis.cross(e[k]);
            // An edge parallel to the box axis gives a cross product near zero, which has no
            // usable direction, so it is skipped.
            if (cross.length2() > 1e-12f && separated(cross)) return false;
        }
    }
    const btVector3 n = e[0].cross(e[1]);
    return !(n.length2() > 1e-12f && separated(n));
}

}  // namespace

TriangleGrid::TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& triangles, float cellSize)
    : cell_(cellSize > 0 ? cellSize : 1.0f), triangles_(triangles) {
    points_.reserve(vertices.size() / 3);
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        points_.emplace_back(vertices[i], vertices[i + 1], vertices[i + 2]);
    // Two passes: count the triangles of each cell, then fill the cells' runs.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs;
    const int count = static_cast<int>(triangles_.size() / 3);
    for (int t = 0; t < count; ++t) {
        btVector3 lo = points_[static_cast<std::size_t>(triangles_[3 * t])], hi = lo;
        for (int k = 1; k < 3; ++k) {
            lo.setMin(points_[static_cast<std::size_t>(triangles_[3 * t + k])]);
            hi.setMax(points_[static_cast<std::size_t>(triangles_[3 * t + k])]);
        }
        const btVector3& a = points_[static_cast<std::size_t>(triangles_[3 * t])];
        const btVector3& b = points_[static_cast<std::size_t>(triangles_[3 * t + 1])];
        const btVector3& c = points_[static_cast<std::size_t>(triangles_[3 * t + 2])];
        // A cell takes the triangle only if the triangle really passes through
        // it (slightly grown, so a ray along a cell face finds it either side).
        const btVector3 half(0.5f * cell_ + 1e-3f, 0.5f * cell_ + 1e-3f, 0.5f * cell_ + 1e-3f);
        // The triangle's bounding box gives the candidate cells; the exact test then drops those
        // that a slanted triangle misses. With a cell size of 2, x from -0.5 to 3 covers cells -1
        // to 1.
        for (int x = CellOf(lo.x()); x <= CellOf(hi.x()); ++x)
            for (int y = CellOf(lo.y()); y <= CellOf(hi.y()); ++y)
                for (int z = CellOf(lo.z()); z <= CellOf(hi.z()); ++z) {
                    const btVector3 centre((x + 0.5f) * cell_, (y + 0.5f) * cell_, (z + 0.5f) * cell_);
                    if (TriangleMeetsBox(a, b, c, centre, half))
                        pairs.emplace_back(Key(x, y, z), static_cast<std::uint32_t>(t));
                }
    }
    planes_.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        const btVector3& v0 = points_[static_cast<std::size_t>(triangles_[3 * t])];
        const btVector3 n = (points_[static_cast<std::size_t>(triangles_[3 * t + 1])] - v0)
                                .cross(points_[static_cast<std::size_t>(triangles_[3 * t + 2])] - v0);
        // A triangle without area gets a zero normal here. TestTriangle then finds both ends at
        // distance 0 and rejects it, so it needs no special case.
        planes_.push_back({n, v0.dot(n)});
    }
    // Sorting by key brings each cell's triangles together, so a cell needs just a start and a
    // count. The pairs (7,2), (3,0), (7,1) give the entries 0, 1, 2, with cell 3 as {0, 1} and
    // cell 7 as {1, 2}.
    std::sort(pairs.begin(), pairs.end());
    entries_.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i == 0 || pairs[i].first != pairs[i - 1].first)
            cells_[pairs[i].first] = Cell{static_cast<std::uint32_t>(entries_.size()), 0};
        ++cells_[pairs[i].first].count;
        entries_.push_back(pairs[i].second);
    }
}

// Packs the low 21 bits of each coordinate into one number; -1 becomes 0x1fffff. Coordinates from
// -1048576 to 1048575 stay distinct. Beyond that, cells can share a key, which adds triangles to
// test but no false hits, since TestTriangle checks the geometry.
std::uint64_t TriangleGrid::Key(int x, int y, int z) {
    auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1fffffu); };
    return part(x) << 42 | part(y) << 21 | part(z);
}

// Rounds down rather than towards zero, so cell 0 doesn't cover both sides of the origin: with a
// cell size of 2, -0.5 falls in cell -1 and 0.5 in cell 0.
int TriangleGrid::CellOf(float v) const { return static_cast<int>(std::floor(v / cell_)); }

bool TriangleGrid::Raycast(const btVector3& from, const btVector3& to, Hit& hit) const {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    bool found = false;
    for (int x = CellOf(lo.x()); x <= CellOf(hi.x()); ++x)
        for (int y = CellOf(lo.y()); y <= CellOf(hi.y()); ++y)
            for (int z = CellOf(lo.z()); z <= CellOf(hi.z()); ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end()) continue;
                // Cells aren't visited in order of distance, so the search goes on after a hit. A
                // triangle listed in several cells is tested again, but can't beat its own
                // fraction.
                for (std::uint32_t i = 0; i < it->second.count; ++i)
                    found |= TestTriangle(static_cast<int>(entries_[it->second.first + i]), from, to, hit);
            }
    return found;
}

// The same test, tolerances and normal as the triangle meshes' own ray test,
// so a ray finds what it would have found there.
bool TriangleGrid::TestTriangle(int triangle, const btVector3& from, const btVector3& to, Hit& hit) const {
    const Plane& p = planes_[static_cast<std::size_t>(triangle)];
    // Distances of both ends from the plane, scaled by the normal's length. The scale cancels in
    // the fraction: a = 3 and b = -1 put the crossing at 3 / 4 = 0.75 of the way.
    const btScalar a = p.normal.dot(from) - p.offset;
    const btScalar b = p.normal.dot(to) - p.offset;
    // An end exactly on the plane counts as a miss too, which also keeps a - b from being zero
    // below.
    if (a * b >= 0) return false;  // both ends on one side
    btVector3 normal = p.normal;
    const btVector3& v0 = points_[static_cast<std::size_t>(triangles_[3 * triangle])];
    const btVector3& v1 = points_[static_cast<std::size_t>(triangles_[3 * triangle + 1])];
    const btVector3& v2 = points_[static_cast<std::size_t>(triangles_[3 * triangle + 2])];
    const btScalar fraction = a / (a - b);
    // Written as a negation so that a NaN fraction is rejected as well.
    if (!(fraction < hit.fraction)) return false;
    // The edge products below grow with the square of the normal's length, so the tolerance does
    // too. Being slightly negative, it accepts points just outside an edge, so a ray can't slip
    // between two triangles that share one.
    const btScalar tolerance = normal.length2() * btScalar(-0.0001);
    btVector3 point;
    point.setInterpolate3(from, to, fraction);
    const btVector3 p0 = v0 - point, p1 = v1 - point;
    if (p0.cross(p1).dot(normal) < tolerance) return false;
    const btVector3 p2 = v2 - point;
    if (p1.cross(p2).dot(normal) < tolerance) return false;
    if (p2.cross(p0).dot(normal) < tolerance) return false;
    normal.normalize();
    hit.fraction = fraction;
    hit.normal = a <= 0 ? -normal : normal;
    hit.triangle = triangle;
    return true;
}

}  // namespace nova

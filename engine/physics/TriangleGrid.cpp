#include "engine/physics/TriangleGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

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
    : cell_(cellSize > 0 ? cellSize : 1.0f) {
    std::vector<btVector3> points;
    points.reserve(vertices.size() / 3);
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) points.emplace_back(vertices[i], vertices[i + 1], vertices[i + 2]);
    const int count = static_cast<int>(triangles.size() / 3);
    triangles_.reserve(static_cast<std::size_t>(count));
    // Two passes: count the triangles of each cell, then fill the cells' runs.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs;
    std::vector<Entry> bounds;  // per triangle
    bounds.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        const btVector3& a = points[static_cast<std::size_t>(triangles[3 * t])];
        const btVector3& b = points[static_cast<std::size_t>(triangles[3 * t + 1])];
        const btVector3& c = points[static_cast<std::size_t>(triangles[3 * t + 2])];
        Triangle tri;
        tri.v0 = a;
        tri.v1 = b;
        tri.v2 = c;
        tri.normal = (b - a).cross(c - a);
        tri.offset = a.dot(tri.normal);
        tri.tolerance = tri.normal.length2() * btScalar(-0.0001);
        tri.unit = tri.normal;
        if (tri.unit.length2() > 0)
            tri.unit.normalize();
        else
            tri.unit.setZero();
        triangles_.push_back(tri);

        btVector3 lo = a, hi = a;
        lo.setMin(b);
        lo.setMin(c);
        hi.setMax(b);
        hi.setMax(c);
        // The ray test takes points a hair outside the edges (its tolerance
        // reaches about 2e-4 of the triangle's size past them); the bounds
        // reach well past that and past the rounding of the hit point.
        const btVector3 size = hi - lo;
        btScalar largest = 0;
        for (int k = 0; k < 3; ++k) largest = std::max({largest, std::fabs(lo[k]), std::fabs(hi[k])});
        const btScalar grow = btScalar(1e-3) * std::max({size.x(), size.y(), size.z()}) + btScalar(1e-5) * largest +
                              btScalar(1e-4);
        Entry e;
        for (int k = 0; k < 3; ++k) {
            e.lo[k] = lo[k] - grow;
            e.hi[k] = hi[k] + grow;
        }
        e.triangle = static_cast<std::uint32_t>(t);
        bounds.push_back(e);

        // A cell takes the triangle only if the triangle really passes through
        // it (slightly grown, so a ray along a cell face finds it either side;
        // the cells beyond a face that the triangle only touches too).
        const float reach = 1e-3f;
        const btVector3 half(0.5f * cell_ + reach, 0.5f * cell_ + reach, 0.5f * cell_ + reach);
        const int x0 = CellOf(lo.x() - reach), x1 = CellOf(hi.x() + reach), y0 = CellOf(lo.y() - reach),
                  y1 = CellOf(hi.y() + reach), z0 = CellOf(lo.z() - reach), z1 = CellOf(hi.z() + reach);
        if (x0 == x1 && y0 == y1 && z0 == z1) {
            // Inside one cell (grown): it passes through that one.
            pairs.emplace_back(Key(x0, y0, z0), static_cast<std::uint32_t>(t));
            continue;
        }
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                for (int z = z0; z <= z1; ++z) {
                    const btVector3 centre((x + 0.5f) * cell_, (y + 0.5f) * cell_, (z + 0.5f) * cell_);
                    if (TriangleMeetsBox(a, b, c, centre, half))
                        pairs.emplace_back(Key(x, y, z), static_cast<std::uint32_t>(t));
                }
    }
    std::sort(pairs.begin(), pairs.end());
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (i == 0 || pairs[i].first != pairs[i - 1].first) ++distinct;
    std::size_t slots = 16;
    while (slots < 2 * distinct) slots *= 2;
    cells_.assign(slots, Cell{});
    cellMask_ = slots - 1;
    slotShift_ = 64 - std::countr_zero(slots);
    entries_.reserve(pairs.size());
    Cell* current = nullptr;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i == 0 || pairs[i].first != pairs[i - 1].first) {
            std::uint64_t slot = Slot(pairs[i].first) & cellMask_;
            while (cells_[slot].key != kEmpty) slot = (slot + 1) & cellMask_;
            current = &cells_[slot];
            current->key = pairs[i].first;
            current->first = static_cast<std::uint32_t>(entries_.size());
        }
        ++current->count;
        entries_.push_back(bounds[pairs[i].second]);
    }
}

// Packs the low 21 bits of each coordinate into one number; -1 becomes 0x1fffff. Coordinates from
// -1048576 to 1048575 stay distinct. Beyond that, cells can share a key, which adds triangles to
// test but no false hits, since TestTriangle checks the geometry.
std::uint64_t TriangleGrid::Key(int x, int y, int z) {
    auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1fffffu); };
    return part(x) << 42 | part(y) << 21 | part(z);
}

// The product's top bits, which every bit of the key reaches (its low bits
// leave out the cell's x, and a long flat road then piles into a few slots).
std::uint64_t TriangleGrid::Slot(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> slotShift_; }

int TriangleGrid::CellOf(float v) const {
    // floor(v / cell_) without the library call (the queries take it six times a ray).
    const float q = v / cell_;
    const int i = static_cast<int>(q);
    return i - (q < static_cast<float>(i) ? 1 : 0);
}

const TriangleGrid::Cell* TriangleGrid::FindCell(std::uint64_t key) const {
    for (std::uint64_t slot = Slot(key) & cellMask_;; slot = (slot + 1) & cellMask_) {
        const Cell& c = cells_[slot];
        if (c.key == key) return &c;
        if (c.key == kEmpty) return nullptr;
    }
}

bool TriangleGrid::Raycast(const btVector3& from, const btVector3& to, Hit& hit) const {
    if ((to - from).length2() > 4 * cell_ * cell_) return RaycastAlong(from, to, hit);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    bool found = false;
    VisitNear(lo, hi, [&](std::uint32_t index) {
        found |= TestTriangle(triangles_[index], index, from, to, hit);
        return false;
    });
    return found;
}

// The cells along the ray, nearest first. A triangle hit at a point is listed
// in the cell holding the point (cells take what comes within a millimetre of
// them, which covers the rounding of the walk at a cell's corner), so once the
// nearest hit so far lies within the cells walked, no later cell holds a
// nearer one. In each cell only the triangles whose bounds meet the ray's
// stretch through that cell are tested.
bool TriangleGrid::RaycastAlong(const btVector3& from, const btVector3& to, Hit& hit) const {
    const btVector3 d = to - from;
    int cell[3], step[3];
    float next[3], delta[3];  // fraction at which the ray enters the next cell on each axis; per cell
    btScalar largest = 0;
    for (int k = 0; k < 3; ++k) {
        largest = std::max({largest, std::fabs(from[k]), std::fabs(to[k])});
        cell[k] = CellOf(from[k]);
        if (d[k] > 0) {
            step[k] = 1;
            next[k] = (static_cast<float>(cell[k] + 1) * cell_ - from[k]) / d[k];
            delta[k] = cell_ / d[k];
        } else if (d[k] < 0) {
            step[k] = -1;
            next[k] = (static_cast<float>(cell[k]) * cell_ - from[k]) / d[k];
            delta[k] = -cell_ / d[k];
        } else {
            step[k] = 0;
            next[k] = delta[k] = std::numeric_limits<float>::infinity();
        }
    }
    // Past the rounding of the stretch's ends (and a millimetre more).
    const float margin = 2e-3f + 2e-5f * largest;
    bool found = false;
    float enter = 0;
    while (enter <= 1.0f && !(hit.fraction <= enter)) {
        const float leave = std::min({next[0], next[1], next[2], 1.0f});
        if (const Cell* c = FindCell(Key(cell[0], cell[1], cell[2]))) {
            btVector3 a = from + d * enter, b = from + d * leave;
            btVector3 lo = a, hi = a;
            lo.setMin(b);
            hi.setMax(b);
            const float lx = lo.x() - margin, ly = lo.y() - margin, lz = lo.z() - margin;
            const float hx = hi.x() + margin, hy = hi.y() + margin, hz = hi.z() + margin;
            const Entry* e = entries_.data() + c->first;
            for (const Entry* end = e + c->count; e != end; ++e) {
                if (e->lo[0] > hx || e->hi[0] < lx || e->lo[1] > hy || e->hi[1] < ly || e->lo[2] > hz || e->hi[2] < lz)
                    continue;
                found |= TestTriangle(triangles_[e->triangle], e->triangle, from, to, hit);
            }
        }
        if (hit.fraction <= leave) break;
        const int axis = next[0] <= next[1] ? (next[0] <= next[2] ? 0 : 2) : (next[1] <= next[2] ? 1 : 2);
        cell[axis] += step[axis];
        enter = next[axis];
        next[axis] += delta[axis];
    }
    return found;
}

// The same test, tolerances and normal as the triangle meshes' own ray test,
// so a ray finds what it would have found there.
bool TriangleGrid::TestTriangle(const Triangle& t, std::uint32_t index, const btVector3& from, const btVector3& to,
                                Hit& hit) const {
    const btScalar a = t.normal.dot(from) - t.offset;
    const btScalar b = t.normal.dot(to) - t.offset;
    if (a * b >= 0) return false;  // both ends on one side
    const btScalar fraction = a / (a - b);
    if (!(fraction < hit.fraction)) return false;
    btVector3 point;
    point.setInterpolate3(from, to, fraction);
    const btVector3 p0 = t.v0 - point, p1 = t.v1 - point;
    if (p0.cross(p1).dot(t.normal) < t.tolerance) return false;
    const btVector3 p2 = t.v2 - point;
    if (p1.cross(p2).dot(t.normal) < t.tolerance) return false;
    if (p2.cross(p0).dot(t.normal) < t.tolerance) return false;
    hit.fraction = fraction;
    hit.normal = a <= 0 ? -t.unit : t.unit;
    hit.triangle = static_cast<int>(index);
    return true;
}

btVector3 TriangleGrid::ClosestPoint(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = va + vb + vc;
    if (!(std::fabs(denom) > 0)) return a;
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

bool TriangleGrid::SphereTouches(const btVector3& center, float radius) const {
    const btVector3 reach(radius, radius, radius);
    const float radius2 = radius * radius;
    return VisitNear(center - reach, center + reach, [&](std::uint32_t index) {
        const Triangle& t = triangles_[index];
        return (ClosestPoint(center, t.v0, t.v1, t.v2) - center).length2() <= radius2;
    });
}

}  // namespace nova

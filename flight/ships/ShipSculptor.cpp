/*
 * Models hulls from simple solids: lofted bodies, wings, fins, barrels, boxes and nozzle discs.
 * Each call adds triangles to the mesh builder of one part, and Build joins the three builders
 * into one mesh. Flat faces go through Tri, which gives them their own vertices and turns them to
 * face an outward hint, so shapes can list corners in either direction and be mirrored. Loft and
 * the barrel mantle share vertices instead, to look smooth.
 */
#include "flight/ships/ShipSculptor.h"

#include <cmath>

namespace nova {

namespace {
constexpr float kPi = 3.14159265358979f;

// Projects along the axis the normal leans to most, so textures are not smeared on steep faces. At
// 0.6 per unit a texture repeats about every 1.67 units.
glm::vec2 PlanarUv(glm::vec3 p, glm::vec3 n) {
    const glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return {p.x * 0.6f, p.z * 0.6f};
    if (a.x >= a.z) return {p.z * 0.6f, p.y * 0.6f};
    return {p.x * 0.6f, p.y * 0.6f};
}

glm::vec3 Mirror(glm::vec3 p) { return {-p.x, p.y, p.z}; }
}  // namespace

// The sign of the dot product with outward is what counts, so the hint need not be unit length.
// For a = (0,0,0), b = (1,0,0), c = (0,0,1) the normal is (0,-1,0); with outward up, b and c swap
// and the normal flips.
void ShipSculptor::Tri(Part part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec4 colour) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Triangles without area have no normal and would divide by zero. Shapes rely on this where a
    // ring or edge shrinks to nothing.
    if (len < 1e-9f) return;
    n /= len;
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    MeshBuilder& m = parts_[part];
    const auto i0 = m.AddVertex(a, n, PlanarUv(a, n), colour);
    const auto i1 = m.AddVertex(b, n, PlanarUv(b, n), colour);
    const auto i2 = m.AddVertex(c, n, PlanarUv(c, n), colour);
    m.AddTriangle(i0, i1, i2);
}

// The corners must go round the edge in order, since the quad is split along a to c.
void ShipSculptor::Quad(Part part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
                        glm::vec4 colour) {
    Tri(part, a, b, c, outward, colour);
    Tri(part, a, c, d, outward, colour);
}

// Skins a row of rings that must be ordered along z. roundness shapes the cross-section: 2 gives
// an ellipse, 4 raises the 0.707 at 45 degrees to 0.841, which is boxier. It must be above 0.
void ShipSculptor::Loft(Part part, const std::vector<Ring>& rings, int sides, glm::vec4 top, glm::vec4 belly,
                        float roundness) {
    if (rings.size() < 2 || sides < 3) return;
    // Twice the asked sides, shared vertices and normals across the faces: a
    // smooth hull whose outline stays what the rings say.
    const int n = 2 * sides;
    auto point = [&](const Ring& r, int i) {
        // The double modulo wraps -1 to n - 1, as the normals ask for the point before the first.
        const float a = 2.0f * kPi * static_cast<float>(((i % n) + n) % n) / static_cast<float>(n);
        const float c = std::cos(a), s = std::sin(a);
        const float e = 2.0f / roundness;
        // pow of a negative base with a fractional exponent is NaN, so the sign is put back
        // afterwards.
        const float x = r.halfWidth * std::copysign(std::pow(std::abs(c), e), c);
        float y = r.halfHeight * std::copysign(std::pow(std::abs(s), e), s);
        if (y < 0) y *= r.bellyScale;
        return glm::vec3(x, r.centerY + y, r.z);
    };
    MeshBuilder& m = parts_[part];
    const std::size_t count = rings.size();
    std::vector<std::uint32_t> ids(count * static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < count; ++k) {
        const Ring& r = rings[k];
        // The end rings have one neighbour and use themselves as the other, so the slope there is
        // one-sided.
        const Ring& before = rings[k == 0 ? 0 : k - 1];
        const Ring& after = rings[std::min(k + 1, count - 1)];
        for (int i = 0; i < n; ++i) {
            const glm::vec3 p = point(r, i);
            const glm::vec3 around = point(r, i + 1) - point(r, i - 1);
            const glm::vec3 along = point(after, i) - point(before, i);
            glm::vec3 normal = glm::cross(around, along);
            glm::vec3 out = p - glm::vec3(0, r.centerY, r.z);
            if (glm::dot(normal, out) < 0) normal = -normal;
            const float len = glm::length(normal);
            // On a ring shrunk to a point, around is zero and so is the cross product; up is used
            // then.
            normal = len > 1e-9f ? normal / len : glm::vec3(0, 1, 0);
            ids[k * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] =
                m.AddVertex(p, normal, PlanarUv(p, normal), p.y >= r.centerY ? top : belly);
        }
    }
    auto id = [&](std::size_t k, int i) { return ids[k * static_cast<std::size_t>(n) + static_cast<std::size_t>(((i % n) + n) % n)]; };
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const glm::vec3 axis(0, 0.5f * (rings[k].centerY + rings[k + 1].centerY), 0.5f * (rings[k].z + rings[k + 1].z));
        for (int i = 0; i < n; ++i) {
            glm::vec3 out = 0.25f * (point(rings[k], i) + point(rings[k], i + 1) + point(rings[k + 1], i) +
                                     point(rings[k + 1], i + 1)) - axis;
            out.z = 0;
            m.AddTriangleFacing(id(k, i), id(k, i + 1), id(k + 1, i + 1), out);
            m.AddTriangleFacing(id(k, i), id(k + 1, i + 1), id(k + 1, i), out);
        }
    }
    // A fan with vertices of its own, so the rim stays a hard edge against the smooth skin. On a
    // point-sized ring Tri drops it entirely.
    auto cap = [&](const Ring& r, float dir) {
        const glm::vec3 centre(0, r.centerY, r.z);
        for (int i = 0; i < n; ++i) Tri(part, centre, point(r, i), point(r, i + 1), {0, 0, dir}, belly);
    };
    // The rings may run nose to tail or the other way; the end with the larger z faces forward.
    cap(rings.front(), rings.front().z > rings.back().z ? 1.0f : -1.0f);
    cap(rings.back(), rings.front().z > rings.back().z ? -1.0f : 1.0f);
}

// The outline is a ring of corners seen from above, fanned from their average, so that point must
// see each edge. rise lifts by the distance from the middle: 0.2 at x = 1.5 adds 0.3, the same on
// both sides.
void ShipSculptor::Wing(Part part, const std::vector<WingPoint>& outline, float y, glm::vec4 top, glm::vec4 bottom,
                        bool mirror, float rise) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    glm::vec3 centre(0.0f);
    float centreHalf = 0;
    for (const WingPoint& p : outline) {
        centre += glm::vec3(p.x, y + rise * std::abs(p.x), p.z);
        centreHalf += p.halfThickness;
    }
    centre /= static_cast<float>(n);
    centreHalf /= static_cast<float>(n);
    auto up = [&](const WingPoint& p) { return glm::vec3(p.x, y + rise * std::abs(p.x) + p.halfThickness, p.z); };
    auto down = [&](const WingPoint& p) { return glm::vec3(p.x, y + rise * std::abs(p.x) - p.halfThickness, p.z); };
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
        auto m = [&](glm::vec3 v) { return side ? Mirror(v) : v; };
        const glm::vec3 c = m(centre);
        const glm::vec3 cu = c + glm::vec3(0, centreHalf, 0), cd = c - glm::vec3(0, centreHalf, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const WingPoint& p = outline[i];
            const WingPoint& q = outline[(i + 1) % n];
            Tri(part, cu, m(up(p)), m(up(q)), {0, 1, 0}, top);
            Tri(part, cd, m(down(p)), m(down(q)), {0, -1, 0}, bottom);
            glm::vec3 out = 0.5f * (m(up(p)) + m(up(q))) - c;
            out.y = 0;
            // Where both corners have no thickness, the rim collapses and Tri drops it, which
            // leaves a sharp edge.
            Quad(part, m(up(p)), m(up(q)), m(down(q)), m(down(p)), out, bottom);
        }
    }
}

void ShipSculptor::Fin(Part part, const std::vector<glm::vec2>& outlineZY, float x, float halfThickness,
                       glm::vec4 colour, bool mirror) {
    const std::size_t n = outlineZY.size();
    if (n < 3) return;
    glm::vec2 centre(0.0f);
    for (const glm::vec2& p : outlineZY) centre += p;
    centre /= static_cast<float>(n);
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
        const float fx = side ? -x : x;
        // The outline holds z in x and height in y, hence the swap.
        auto at = [&](glm::vec2 p, float dx) { return glm::vec3(fx + dx, p.y, p.x); };
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 p = outlineZY[i], q = outlineZY[(i + 1) % n];
            Tri(part, at(centre, halfThickness), at(p, halfThickness), at(q, halfThickness), {1, 0, 0}, colour);
            Tri(part, at(centre, -halfThickness), at(p, -halfThickness), at(q, -halfThickness), {-1, 0, 0}, colour);
            const glm::vec2 mid = 0.5f * (p + q) - centre;
            Quad(part, at(p, halfThickness), at(q, halfThickness), at(q, -halfThickness), at(p, -halfThickness),
                 {0, mid.y, mid.x}, colour);
        }
    }
}

// Only x and y of axisPoint count; the ends come from z0 and z1. segments must be at least 3 for a
// closed body.
void ShipSculptor::Barrel(Part part, glm::vec3 axisPoint, float z0, float z1, float r0, float r1, int segments,
                          glm::vec4 colour, bool mirror) {
    MeshBuilder& m = parts_[part];
    // Tilts the normals towards the narrow end: 0.3 to 0.2 over a length of 1 gives 0.1 along z,
    // and with z1 below z0 the sign turns too. A length near 0 is replaced to avoid a division by
    // zero.
    const float slope = (r0 - r1) / (std::abs(z1 - z0) > 1e-6f ? (z1 - z0) : 1e-6f);
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
        const glm::vec3 c = side ? Mirror(axisPoint) : axisPoint;
        auto dir = [&](int i) {
            const float a = 2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
            return glm::vec3(std::cos(a), std::sin(a), 0);
        };
        auto p = [&](int i, float z, float r) { return glm::vec3(c.x, c.y, z) + r * dir(i); };
        // The mantle smooth (normals from the cone), the end discs flat.
        std::vector<std::uint32_t> ring0, ring1;
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 normal = glm::normalize(dir(i) + glm::vec3(0, 0, slope));
            ring0.push_back(m.AddVertex(p(i, z0, r0), normal, PlanarUv(p(i, z0, r0), normal), colour));
            ring1.push_back(m.AddVertex(p(i, z1, r1), normal, PlanarUv(p(i, z1, r1), normal), colour));
        }
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % segments;
            const glm::vec3 out = dir(i) + dir(j);
            m.AddTriangleFacing(ring0[static_cast<std::size_t>(i)], ring0[static_cast<std::size_t>(j)],
                      ring1[static_cast<std::size_t>(j)], out);
            m.AddTriangleFacing(ring0[static_cast<std::size_t>(i)], ring1[static_cast<std::size_t>(j)],
                      ring1[static_cast<std::size_t>(i)], out);
            const glm::vec3 a = p(i, z0, r0), b = p(i + 1, z0, r0), d = p(i, z1, r1), e = p(i + 1, z1, r1);
            // Each end disc faces away from the other end, whichever of z0 and z1 is larger.
            Tri(part, glm::vec3(c.x, c.y, z0), a, b, {0, 0, z0 < z1 ? -1.0f : 1.0f}, colour);
            Tri(part, glm::vec3(c.x, c.y, z1), d, e, {0, 0, z0 < z1 ? 1.0f : -1.0f}, colour);
        }
    }
}

void ShipSculptor::Box(Part part, glm::vec3 center, glm::vec3 size, glm::vec4 colour, bool mirror) {
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
        const glm::vec3 c = side ? Mirror(center) : center;
        const glm::vec3 h = 0.5f * size;
        auto v = [&](float x, float y, float z) { return c + glm::vec3(x * h.x, y * h.y, z * h.z); };
        Quad(part, v(-1, 1, -1), v(1, 1, -1), v(1, 1, 1), v(-1, 1, 1), {0, 1, 0}, colour);
        Quad(part, v(-1, -1, -1), v(1, -1, -1), v(1, -1, 1), v(-1, -1, 1), {0, -1, 0}, colour);
        Quad(part, v(1, -1, -1), v(1, 1, -1), v(1, 1, 1), v(1, -1, 1), {1, 0, 0}, colour);
        Quad(part, v(-1, -1, -1), v(-1, 1, -1), v(-1, 1, 1), v(-1, -1, 1), {-1, 0, 0}, colour);
        Quad(part, v(-1, -1, 1), v(1, -1, 1), v(1, 1, 1), v(-1, 1, 1), {0, 0, 1}, colour);
        Quad(part, v(-1, -1, -1), v(1, -1, -1), v(1, 1, -1), v(-1, 1, -1), {0, 0, -1}, colour);
    }
}

// A flat disc that goes into the Glow part whatever it is fitted to, and faces -z, the tail side.
// It has no second face towards the nose.
void ShipSculptor::Nozzle(glm::vec3 center, float radius, int segments, glm::vec4 colour, bool mirror) {
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
        const glm::vec3 c = side ? Mirror(center) : center;
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
            Tri(Glow, c, c + glm::vec3(radius * std::cos(a0), radius * std::sin(a0), 0),
                c + glm::vec3(radius * std::cos(a1), radius * std::sin(a1), 0), {0, 0, -1}, colour);
        }
    }
}

// The order fixes the submesh numbers that materials go by: hull 0, glow 1, canopy 2. The parts
// themselves are left unchanged, so Build can be called again.
std::shared_ptr<Mesh> ShipSculptor::Build(const std::string& name) const {
    MeshBuilder all;
    all.Append(parts_[Hull]);
    all.BeginSubMesh();
    all.Append(parts_[Glow]);
    all.BeginSubMesh();
    all.Append(parts_[Canopy]);
    return all.Build(name);
}

}  // namespace nova

/*
 * Builds small meshes as plain data and keeps no state between calls, so equal arguments give
 * equal meshes. Boxes and arches come from one box helper, while planets and their clouds start
 * from the smooth sphere and only recolour its vertices. The random-looking detail is hashed from
 * the seed, which is why a planet and a cloud shell made with the same seed show matching bands.
 * Faces are wound to their normals by Quad, or in the sphere by a pass over the finished
 * triangles.
 */
#include "scenery/track/TrackPrimitives.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
// Gives each of the six faces its own four vertices, because a corner shared between faces could
// hold only one normal and the edges would shade round.
void AddBox(TrackMeshData& m, const Vec3& c, const Vec3& size, const Vec4& color) {
    const Vec3 h = 0.5f * size;
    const Vec3 axes[3] = {Axis::Right, Axis::Up, Axis::Forward};
    for (int a = 0; a < 3; ++a) {
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 n = axes[a] * s;
            // The next two axes in cyclic order span the face: for Right they are Up and Forward.
            // Both signs of n use the same corners, since Quad picks the winding from n.
            const Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const float hn = h[a], hu = h[(a + 1) % 3], hv = h[(a + 2) % 3];
            const Vec3 o = c + n * hn;
            const auto p0 = m.Add(o - u * hu - v * hv, n, {0, 0}, color);
            const auto p1 = m.Add(o + u * hu - v * hv, n, {1, 0}, color);
            const auto p2 = m.Add(o - u * hu + v * hv, n, {0, 1}, color);
            const auto p3 = m.Add(o + u * hu + v * hv, n, {1, 1}, color);
            m.Quad(p0, p1, p2, p3, n);
        }
    }
}

// Mixes the bits of x and maps the low 24 of them to 0 to 1, both ends included. A float holds 24
// bits exactly, so the conversion does not round.
float Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

TrackMeshData TrackPrimitives::Box(const Vec3& size, const Vec4& color) {
    TrackMeshData m;
    AddBox(m, Vec3(0.0f), size, color);
    return m;
}

TrackMeshData TrackPrimitives::Sphere(float radius, int segments, int rings, const Vec4& color, float roughness,
                                      std::uint32_t seed) {
    TrackMeshData m;
    // Fewer than three segments or two rings would enclose no volume, and zero would divide by
    // zero below.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // A few random bumps, smooth over the sphere.
    Vec3 bumps[6];
    // A seed uses 18 hash inputs in a row and the next seed starts 31 further on, so neighbouring
    // seeds share none. Subtracting 0.5 lets the directions point to both sides of each axis.
    for (int i = 0; i < 6; ++i)
        bumps[i] = Vector::Normalized(Vec3(Hash(seed * 31u + static_cast<std::uint32_t>(i) * 3u) - 0.5f,
                                           Hash(seed * 31u + static_cast<std::uint32_t>(i) * 3u + 1u) - 0.5f,
                                           Hash(seed * 31u + static_cast<std::uint32_t>(i) * 3u + 2u) - 0.5f));
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::Pi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first position with u = 1 instead of 0; sharing the vertices
        // would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
            float k = 1.0f;
            // A bump acts only where the dot product with its direction passes 0.6, about 53
            // degrees around it, and starts from zero there, so it leaves no step. At its centre
            // with roughness 1 it adds 0.35 * 0.4 * 2.5 = 0.35 to the radius factor.
            for (const Vec3& b : bumps) k += roughness * 0.35f * (glm::dot(n, b) > 0.6f ? glm::dot(n, b) - 0.6f : 0.0f) * 2.5f;
            k -= roughness * 0.15f;
            m.Add(n * radius * k, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings}, color);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * row + s);
            const auto b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(row);
            const auto d = c + 1;
            m.Triangle(a, c, b);
            m.Triangle(b, c, d);
        }
    // Wind every triangle to face outward.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        auto& i0 = m.indices[t];
        auto& i1 = m.indices[t + 1];
        auto& i2 = m.indices[t + 2];
        const Vec3 n = glm::cross(m.vertices[i1].position - m.vertices[i0].position,
                                  m.vertices[i2].position - m.vertices[i0].position);
        // The sum of the corners points away from the origin, so a negative dot product means the
        // triangle faces inward.
        if (glm::dot(n, m.vertices[i0].position + m.vertices[i1].position + m.vertices[i2].position) < 0)
            std::swap(i1, i2);
    }
    if (roughness > 0) {
        // Flat-ish shading for rocks: normals from the displaced surface.
        for (auto& v : m.vertices) v.normal = Vec3(0.0f);
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            auto& a = m.vertices[m.indices[t]];
            auto& b = m.vertices[m.indices[t + 1]];
            auto& c = m.vertices[m.indices[t + 2]];
            // Left unnormalized on purpose of weighting: its length is twice the triangle's area,
            // so large triangles count for more in the summed normal.
            const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += n;
            b.normal += n;
            c.normal += n;
        }
        for (auto& v : m.vertices) v.normal = Vector::Normalized(v.normal);
    }
    return m;
}

// The planets' surface: cloud bands that swirl with longitude and a few
// storms, 0 (clear) to 1 (bright), the same for a planet and its clouds.
static float PlanetPattern(const Vec3& n, std::uint32_t seed) {
    const float phase = 6.283f * Hash(seed * 7u + 1u);
    // The clamp keeps rounding just past 1 from turning asin into NaN.
    const float lat = std::asin(std::clamp(n.y, -1.0f, 1.0f)), lon = std::atan2(n.x, n.z);
    // Longitude enters only in whole multiples, so the pattern meets itself where atan2 jumps from
    // pi to -pi. The bands alone stay within 0.5 plus or minus 0.46.
    float b = 0.5f + 0.32f * std::sin(lat * 9.0f + 1.4f * std::sin(lon * 2.0f + phase)) +
              0.14f * std::sin(lat * 23.0f + lon);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // The three storms use offsets 0 to 12 from seed * 13, so the next seed's storms start on
        // fresh inputs.
        const std::uint32_t k = seed * 13u + i * 5u;
        const float slon = 6.283f * Hash(k), slat = 1.1f * (Hash(k + 1u) - 0.5f);
        const Vec3 centre{std::cos(slat) * std::sin(slon), std::sin(slat), std::cos(slat) * std::cos(slon)};
        // Angular distance in units of the storm's own radius, 0.16 to 0.28 radians, so 1 is its
        // rim.
        const float d = std::acos(std::clamp(glm::dot(n, centre), -1.0f, 1.0f)) / (0.16f + 0.12f * Hash(k + 2u));
        // The first storm brightens and the other two darken; the change falls to zero at the rim,
        // so no edge shows.
        if (d < 1.0f) b += (i == 0 ? 0.6f : -0.45f) * (1.0f - d * d);
    }
    return std::clamp(b, 0.0f, 1.0f);
}

TrackMeshData TrackPrimitives::Planet(float radius, std::uint32_t seed) {
    TrackMeshData m = Sphere(radius, 64, 40, {1, 1, 1, 1});
    for (TrackVertex& v : m.vertices) {
        // The smooth sphere's normals are unit directions from the centre, which is what the
        // pattern expects. Brightness runs from 0.55 to 1.1.
        const float b = 0.55f + 0.55f * PlanetPattern(v.normal, seed);
        v.color = {b, b * 0.97f, b * 0.93f, 1.0f};
    }
    return m;
}

TrackMeshData TrackPrimitives::PlanetClouds(float radius, std::uint32_t seed) {
    TrackMeshData m = Sphere(radius * 1.012f, 64, 40, {1, 1, 1, 1});
    for (TrackVertex& v : m.vertices) {
        const float b = PlanetPattern(v.normal, seed);
        // Squaring thins out the middle tones: 0.5 drops to 0.25 while 1 stays 1.
        v.color = {b * b, b * b, b * b, 1.0f};
    }
    return m;
}

TrackMeshData TrackPrimitives::Ring(float inner, float outer, int segments, const Vec4& color) {
    TrackMeshData m;
    segments = std::max(segments, 8);
    for (float side : {1.0f, -1.0f}) {
        const Vec3 n = Axis::Up * side;
        // The second side's indices start after the first side's vertices, which cannot be shared
        // because their normals are opposite.
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir{std::sin(a), 0, std::cos(a)};
            m.Add(dir * inner, n, {0, static_cast<float>(s) / segments}, color);
            m.Add(dir * outer, n, {1, static_cast<float>(s) / segments}, Vec4(Vec3(color) * 0.6f, color.a * 0.5f));
        }
        for (int s = 0; s < segments; ++s) {
            const auto a = base + static_cast<std::uint32_t>(s * 2);
            m.Quad(a, a + 1, a + 2, a + 3, n);
        }
    }
    return m;
}

TrackMeshData TrackPrimitives::Pad(float width, float length, const Vec4& color) {
    TrackMeshData m;
    const float hw = 0.5f * width, hl = 0.5f * length;
    const auto a = m.Add({-hw, 0, -hl}, Axis::Up, {0, 0}, color);
    const auto b = m.Add({hw, 0, -hl}, Axis::Up, {1, 0}, color);
    // v grows with length over width, so the arrows keep their proportions: a pad 4 wide and 12
    // long repeats the tile 3 times. The lower limit avoids dividing by a zero width.
    const auto c = m.Add({-hw, 0, hl}, Axis::Up, {0, length / std::max(width, 0.1f)}, color);
    const auto d = m.Add({hw, 0, hl}, Axis::Up, {1, length / std::max(width, 0.1f)}, color);
    m.Quad(a, b, c, d, Axis::Up);
    return m;
}

TrackMeshData TrackPrimitives::Arch(float width, float height, float thickness, const Vec4& color) {
    TrackMeshData m;
    const float hw = 0.5f * width;
    // The pillars stand on y = 0 outside the road, so the full width stays free: width 10 and
    // thickness 1 put their centres at x = -5.5 and 5.5. The beam is then 12 long and lies inside
    // the height, leaving height - thickness to pass under.
    AddBox(m, {-hw - thickness * 0.5f, 0.5f * height, 0}, {thickness, height, thickness}, color);
    AddBox(m, {hw + thickness * 0.5f, 0.5f * height, 0}, {thickness, height, thickness}, color);
    AddBox(m, {0, height - thickness * 0.5f, 0}, {width + 2 * thickness, thickness, thickness}, color);
    return m;
}

}  // namespace nova

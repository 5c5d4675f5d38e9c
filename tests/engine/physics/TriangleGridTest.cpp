// The triangle grid against the plain test of every triangle, with the same
// arithmetic: for every ray the same nearest fraction to the bit, the same
// normal, and the same triangle unless two triangles are hit at exactly that
// fraction. Rays include ones through points a hair outside an edge, which the
// edge tolerance still takes, and ones along cell faces.
#include "engine/core/Random.h"
#include "engine/physics/TriangleGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nova::test {
namespace {

struct Mesh {
    std::vector<float> vertices;
    std::vector<int> triangles;
    btVector3 Point(int t, int k) const {
        const std::size_t i = 3 * static_cast<std::size_t>(triangles[static_cast<std::size_t>(3 * t + k)]);
        return {vertices[i], vertices[i + 1], vertices[i + 2]};
    }
    int Count() const { return static_cast<int>(triangles.size() / 3); }
};

// A bumpy sheet of n x n quads of `step` metres with a few slivers and a steep
// wall laid over it. (The slivers stay short: near a needle's sharp corner the
// edge tolerance takes points up to 2e-4 of its length away, and the grid's
// cells reach only a millimetre past their faces.)
Mesh Sheet(int n, float step, const btVector3& at) {
    Mesh m;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            m.vertices.push_back(at.x() + x * step);
            m.vertices.push_back(at.y() + std::sin(x * 1.3f) * std::cos(z * 0.7f) * 0.6f);
            m.vertices.push_back(at.z() + z * step);
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
        }
    auto add = [&m](const btVector3& p) {
        m.vertices.insert(m.vertices.end(), {p.x(), p.y(), p.z()});
        return static_cast<int>(m.vertices.size() / 3 - 1);
    };
    const float span = n * step;
    // Slivers: needle-thin triangles over the sheet.
    for (int i = 0; i < 12; ++i) {
        const float x = at.x() + span * (0.05f + 0.07f * static_cast<float>(i));
        const float z = at.z() + span * (0.1f + 0.07f * static_cast<float>(i));
        const int a = add({x, at.y() + 0.2f, z});
        const int b = add({x + 4.0f, at.y() + 0.25f, z + 0.01f});
        const int c = add({x + 4.0f, at.y() + 0.2f, z + 0.012f});
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
    // A wall standing up through the middle.
    const int w0 = add({at.x() + span * 0.5f, at.y() - 2, at.z()});
    const int w1 = add({at.x() + span * 0.5f, at.y() + 3, at.z()});
    const int w2 = add({at.x() + span * 0.5f, at.y() - 2, at.z() + span});
    m.triangles.insert(m.triangles.end(), {w0, w1, w2});
    return m;
}

// Every triangle tested as the ray test of the triangle meshes does it.
struct Reference {
    float fraction = 1.0f;
    std::vector<std::pair<int, btVector3>> nearest;  // every triangle hit at exactly `fraction`, with its normal
};

Reference EveryTriangle(const Mesh& m, const btVector3& from, const btVector3& to, float limit) {
    Reference r;
    r.fraction = limit;
    for (int t = 0; t < m.Count(); ++t) {
        const btVector3 v0 = m.Point(t, 0), v1 = m.Point(t, 1), v2 = m.Point(t, 2);
        btVector3 normal = (v1 - v0).cross(v2 - v0);
        const btScalar offset = v0.dot(normal);
        const btScalar a = normal.dot(from) - offset, b = normal.dot(to) - offset;
        if (a * b >= 0) continue;
        const btScalar fraction = a / (a - b);
        if (fraction > r.fraction || (fraction == r.fraction && r.nearest.empty())) continue;
        const btScalar tolerance = normal.length2() * btScalar(-0.0001);
        btVector3 point;
        point.setInterpolate3(from, to, fraction);
        const btVector3 p0 = v0 - point, p1 = v1 - point, p2 = v2 - point;
        if (p0.cross(p1).dot(normal) < tolerance || p1.cross(p2).dot(normal) < tolerance ||
            p2.cross(p0).dot(normal) < tolerance)
            continue;
        normal.normalize();
        if (fraction < r.fraction) r.nearest.clear();
        r.fraction = fraction;
        r.nearest.emplace_back(t, a <= 0 ? -normal : normal);
    }
    return r;
}

struct Ray {
    btVector3 from, to;
};

class TriangleGridTest : public ::testing::TestWithParam<btVector3> {};

// Near the origin and as far out as a track's far end.
INSTANTIATE_TEST_SUITE_P(Placements, TriangleGridTest,
                         ::testing::Values(btVector3(-20.0f, 0.0f, -20.0f), btVector3(830.0f, 41.0f, -1260.0f)));

TEST_P(TriangleGridTest, FindsExactlyWhatTestingEveryTriangleFinds) {
    const float cell = 4.0f;
    const btVector3 lo = GetParam();
    const Mesh mesh = Sheet(24, 1.7f, lo);
    const TriangleGrid grid(mesh.vertices, mesh.triangles, cell);
    Random::Seed(11);
    std::vector<Ray> rays;
    const float span = 24 * 1.7f;
    auto r = [](float a, float b) { return Random::Range(a, b); };
    // Hover-like rays: short, mostly down.
    for (int i = 0; i < 3000; ++i) {
        const btVector3 from = lo + btVector3(r(0, span), r(-0.5f, 1.5f), r(0, span));
        const btVector3 dir = btVector3(r(-0.3f, 0.3f), -1.0f, r(-0.3f, 0.3f)).normalized();
        rays.push_back({from, from + dir * r(0.3f, 1.6f)});
    }
    // Any direction, up to two cells long.
    for (int i = 0; i < 1500; ++i) {
        const btVector3 from = lo + btVector3(r(-1, span + 1), r(-2.5f, 3.5f), r(-1, span + 1));
        const btVector3 dir = btVector3(r(-1, 1), r(-1, 1), r(-1, 1)).normalized();
        rays.push_back({from, from + dir * r(0.1f, 2 * cell)});
    }
    // Straight down through points a hair outside an edge or a corner of a
    // triangle (inside the edge tolerance, or just past it), slivers included.
    for (int i = 0; i < 3000; ++i) {
        const int t = Random::Range(0, mesh.Count());
        const int k = Random::Range(0, 3);
        const btVector3 a = mesh.Point(t, k), b = mesh.Point(t, (k + 1) % 3), c = mesh.Point(t, (k + 2) % 3);
        const btVector3 n = (b - a).cross(c - a);
        if (n.length2() < 1e-12f || std::fabs(n.normalized().y()) < 0.2f) continue;
        btVector3 out = (b - a).cross(n).normalized();  // in the plane, away from c
        if (out.dot(c - a) > 0) out = -out;
        const float along = i % 5 == 0 ? 0.0f : r(0, 1);  // sometimes at the corner itself
        const btVector3 on = a + (b - a) * along;
        const float size = (b - a).length();
        const btVector3 p = on + out * (size * r(0.0f, 3e-4f));
        rays.push_back({p + btVector3(0, 0.4f, 0), p - btVector3(0, 0.5f, 0)});
    }
    // Along cell faces.
    for (int i = 0; i < 500; ++i) {
        const float x = std::floor((lo.x() + r(0, span)) / cell) * cell;
        const btVector3 from(x, lo.y() + r(0.5f, 1.5f), lo.z() + r(0, span));
        rays.push_back({from, from + btVector3(0, -1.6f, r(-0.5f, 0.5f))});
    }
    // Longer than two cells (beams): walked cell by cell along the ray. Any
    // direction from anywhere around the sheet, flat along an axis, and in a
    // cell face's plane.
    const std::size_t firstLong = rays.size();
    for (int i = 0; i < 1500; ++i) {
        const btVector3 from = lo + btVector3(r(-6, span + 6), r(-3.0f, 4.0f), r(-6, span + 6));
        const btVector3 dir = btVector3(r(-1, 1), r(-1, 0.4f), r(-1, 1)).normalized();
        rays.push_back({from, from + dir * r(2 * cell + 0.1f, 70.0f)});
    }
    for (int i = 0; i < 300; ++i) {
        const btVector3 from = lo + btVector3(r(-2, 2), r(-0.6f, 0.6f), r(0, span));
        rays.push_back({from, from + (i % 2 ? btVector3(span + 4, 0, 0) : btVector3(span + 4, -0.3f, 0))});
    }
    for (int i = 0; i < 300; ++i) {
        const float x = std::floor((lo.x() + r(0, span)) / cell) * cell;
        const btVector3 from(x, lo.y() + r(-0.5f, 1.0f), lo.z() - 3);
        rays.push_back({from, from + btVector3(0, r(-1.0f, 0.3f), span + 6)});
    }

    int hits = 0, edgeHits = 0, longHits = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const Ray& ray = rays[i];
        const float limit = i % 7 == 0 ? 0.6f : 1.0f;  // a nearer hit already known
        const Reference expected = EveryTriangle(mesh, ray.from, ray.to, limit);
        TriangleGrid::Hit hit;
        hit.fraction = limit;
        const bool found = grid.Raycast(ray.from, ray.to, hit);
        ASSERT_EQ(found, !expected.nearest.empty()) << "ray " << i;
        if (!found) {
            EXPECT_EQ(hit.fraction, limit) << "ray " << i;
            continue;
        }
        ++hits;
        if (i >= 4500 && i < 7500) ++edgeHits;
        if (i >= firstLong) ++longHits;
        EXPECT_EQ(hit.fraction, expected.fraction) << "ray " << i;
        auto same = std::find_if(expected.nearest.begin(), expected.nearest.end(),
                                 [&](const auto& e) { return e.first == hit.triangle; });
        ASSERT_NE(same, expected.nearest.end()) << "ray " << i << " triangle " << hit.triangle;
        EXPECT_EQ(hit.normal.x(), same->second.x()) << "ray " << i;
        EXPECT_EQ(hit.normal.y(), same->second.y()) << "ray " << i;
        EXPECT_EQ(hit.normal.z(), same->second.z()) << "ray " << i;
    }
    EXPECT_GT(hits, 2500);
    EXPECT_GT(edgeHits, 1000);  // the tolerance zone is really exercised
    EXPECT_GT(longHits, 700);
}

}  // namespace
}  // namespace nova::test

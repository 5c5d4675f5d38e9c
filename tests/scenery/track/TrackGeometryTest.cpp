#include "TrackTestSupport.h"

#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackGeometry.h"
#include "scenery/track/TrackTextures.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

Vec3 FaceNormal(const TrackMeshData& m, std::size_t t) {
    const Vec3& a = m.vertices[m.indices[t]].position;
    const Vec3& b = m.vertices[m.indices[t + 1]].position;
    const Vec3& c = m.vertices[m.indices[t + 2]].position;
    return glm::cross(b - a, c - a);
}

TEST(TrackGeometry, MeshesFaceTheRightWayAndTexturesWrapSeamlessly) {
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        TrackGeometry g(curve, t);
        const auto& frames = g.Frames();
        ASSERT_GT(frames.size(), 100u);
        // Rungs are evenly spaced and the last repeats the first.
        EXPECT_LT(glm::length(frames.back().position - frames.front().position), 1e-3f);
        EXPECT_NEAR(frames[1].distance - frames[0].distance, curve.Length() / (frames.size() - 1), 1e-3);
        // The texture repeats a whole number of times per lap.
        const float repeats = curve.Length() / g.TextureLength();
        EXPECT_NEAR(repeats, std::round(repeats), 1e-3) << name;

        const TrackMeshData road = g.RoadSurface();
        for (std::size_t i = 0; i < road.indices.size(); i += 3) {
            const Vec3 n = Vector::Normalized(FaceNormal(road, i));
            ASSERT_GT(glm::dot(n, road.vertices[road.indices[i]].normal), 0.95f) << name << " triangle " << i / 3;
            ASSERT_GT(n.y, 0.8f) << name;  // the road faces the sky
        }
        // Walls face the road on their inner sheet.
        for (auto side : {TrackGeometry::Side::Left, TrackGeometry::Side::Right}) {
            const TrackMeshData wall = g.Wall(side);
            ASSERT_FALSE(wall.Empty()) << name;
            for (std::size_t i = 0; i < wall.indices.size(); i += 3)
                ASSERT_GT(glm::dot(Vector::Normalized(FaceNormal(wall, i)), wall.vertices[wall.indices[i]].normal), 0.95f);
        }
        const TrackMeshData glow = g.RoadGlow();
        for (std::size_t i = 0; i < glow.indices.size(); i += 3)
            ASSERT_GT(glm::dot(Vector::Normalized(FaceNormal(glow, i)), glow.vertices[glow.indices[i]].normal), 0.95f);
        const TrackMeshData under = g.RoadUnderside();
        for (std::size_t i = 0; i < under.indices.size(); i += 3)
            ASSERT_GT(glm::dot(Vector::Normalized(FaceNormal(under, i)), under.vertices[under.indices[i]].normal), 0.95f);
    }
}

// The chevron overlay is drawn only on its strip: every arrow pixel of the
// texture must fall inside it, at the place of the road it had on the full
// surface, and the strip faces up like the road.
TEST(TrackGeometry, ChevronStripHoldsEveryArrowWhereTheRoadHadIt) {
    const TrackPixels arrows = TrackTextures::Chevrons(128, {1, 1, 1, 1});
    float firstU = 1, lastU = 0;
    for (int y = 0; y < arrows.height; ++y)
        for (int x = 0; x < arrows.width; ++x)
            if (arrows.At(x, y).w > 0.0f) {
                firstU = std::min(firstU, float(x) / arrows.width);
                lastU = std::max(lastU, float(x + 1) / arrows.width);
            }
    ASSERT_LT(firstU, lastU) << "the texture has arrows";
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        TrackGeometry g(curve, t);
        const TrackMeshData strip = g.ChevronStrip(), road = g.RoadSurface();
        ASSERT_FALSE(strip.Empty()) << name;
        float minU = 1, maxU = 0;
        for (const auto& v : strip.vertices) minU = std::min(minU, v.uv.x), maxU = std::max(maxU, v.uv.x);
        // Half a texel of the 128-wide level beyond the outermost arrow pixels, for filtering.
        EXPECT_LE(minU, firstU - 0.5f / 128) << name;
        EXPECT_GE(maxU, lastU + 0.5f / 128) << name;
        EXPECT_LT(maxU - minU, 0.5f) << name << ": the strip is narrower than the road";
        // Rung by rung, a point of the strip at texture u lies where the surface has that u.
        ASSERT_EQ(strip.vertices.size() / 3, road.vertices.size() / 5) << name;
        for (std::size_t r = 0; r < strip.vertices.size() / 3; ++r) {
            const auto& centre = strip.vertices[r * 3 + 1];
            const auto& roadCentre = road.vertices[r * 5 + 2];
            ASSERT_LT(glm::length(centre.position - roadCentre.position), 1e-4f) << name << " rung " << r;
            ASSERT_EQ(centre.uv, roadCentre.uv) << name << " rung " << r;
        }
        for (std::size_t i = 0; i < strip.indices.size(); i += 3)
            ASSERT_GT(Vector::Normalized(FaceNormal(strip, i)).y, 0.8f) << name;
    }
}

// The boundary volumes catch what falls off the road or flies out over its
// edges and never reach into the space ships race through.
TEST(TrackGeometry, BoundaryCatchesWhatFallsOffAndNeverTouchesTheRoad) {
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        TrackGeometry g(curve, t);
        const auto boxes = g.Boundary();
        const auto edges = g.EdgeVolumes();
        ASSERT_FALSE(boxes.empty());
        // Edge volumes stand where a wall is missing: a jump's gap, a gap in a wall.
        bool open = !t.jumps.empty();
        for (const TrackControlPoint& p : t.points) open = open || p.walls != WallSides::Both;
        EXPECT_EQ(edges.empty(), !open) << name;
        auto inside = [](const TrackBox& b, const Vec3& p) {
            const Vec3 local = glm::inverse(b.pose.rotation) * (p - b.pose.position);
            return std::abs(local.x) <= b.halfExtents.x && std::abs(local.y) <= b.halfExtents.y &&
                   std::abs(local.z) <= b.halfExtents.z;
        };
        for (const TrackFrame& f : g.Frames()) {
            // Any place of the road, edges included, from the surface to well
            // above a ship, is outside every boundary box (also the boxes of
            // sections passing above or below it)...
            for (float lateral : {-1.0f, 0.0f, 1.0f})
                for (float height : {0.0f, 0.8f, 2.0f, 4.0f})
                    for (const TrackBox& b : boxes)
                        ASSERT_FALSE(inside(b, f.At(lateral * f.halfWidth, height)))
                            << name << " at " << f.distance << " height " << height;
            // The edge volumes stand clear of a ship scraping a wall nose first
            // (the corners of its pick-up box reach 2 m past the wall), and of
            // the road's whole width up to well above a kicker.
            for (float lateral : {-1.0f, 0.0f, 1.0f})
                for (float height : {-0.5f, 0.8f, 2.0f, 4.0f, 7.0f, 10.0f})
                    for (const TrackBox& b : edges) {
                        const float reach = height <= 4.0f ? f.halfWidth + 2.2f : f.halfWidth;
                        ASSERT_FALSE(inside(b, f.At(lateral * reach, height)))
                            << name << " edge volume at " << f.distance << " lateral " << lateral << " height " << height;
                    }
            // ...and a ship falling from it, or beside it, meets one within 20 m.
            for (float side : {0.0f, f.halfWidth + 10.0f, -f.halfWidth - 10.0f}) {
                bool caught = false;
                for (float drop = 0; drop < 20 && !caught; drop += 0.5f)
                    for (const TrackBox& b : boxes) caught = caught || inside(b, f.At(side) - Axis::Up * drop);
                ASSERT_TRUE(caught) << name << " at " << f.distance << " side " << side;
            }
        }
    }
}

// A tunnel arches over the road and a canyon rises beside it: neither reaches
// into the space a ship races through, both face the road, both cover their
// stretch (also across the start line), and only the tunnel has lights.
TEST(TrackGeometry, TunnelsAndCanyonsStayOutOfTheShipsWay) {
    TrackDescription t = Clockwise(600);
    TrackCurve curve(t);
    TrackGeometry g(curve, t);
    const float L = curve.Length();
    for (EnclosureKind kind : {EnclosureKind::Tunnel, EnclosureKind::Canyon}) {
        SCOPED_TRACE(kind == EnclosureKind::Tunnel ? "tunnel" : "canyon");
        TrackEnclosure e;
        e.kind = kind;
        e.from = 0.9f;
        e.to = 0.1f;
        e.height = 10;
        const TrackGeometry::EnclosureMeshes m = g.Enclosure(e);
        ASSERT_FALSE(m.shell.Empty());
        EXPECT_EQ(m.lights.Empty(), kind == EnclosureKind::Canyon);
        float first = L, last = 0, top = 0;
        for (const TrackVertex& v : m.shell.vertices) {
            const TrackFrame* f = &g.Frames().front();
            for (const TrackFrame& c : g.Frames())
                if (glm::length(c.position - v.position) < glm::length(f->position - v.position)) f = &c;
            const float lateral = glm::dot(v.position - f->position, f->right);
            const float height = glm::dot(v.position - f->position, f->up);
            // Never over the road below the crown's spring (wall height) ...
            EXPECT_FALSE(std::abs(lateral) < f->halfWidth && height > -0.5f && height < t.wallHeight)
                << "at " << f->distance << " lateral " << lateral << " height " << height;
            // ... and a face turned to the road.
            EXPECT_GT(glm::dot(v.normal, f->At(0, 2.0f) - v.position), 0.0f) << "at " << f->distance;
            top = std::max(top, height);
            if (f->distance > 0.5f * L) first = std::min(first, f->distance);
            else last = std::max(last, f->distance);
        }
        EXPECT_NEAR(first, 0.9f * L, 4.0f);
        EXPECT_NEAR(last, 0.1f * L, 4.0f);
        EXPECT_GE(top, kind == EnclosureKind::Tunnel ? 9.5f : 7.5f);
    }
}

TEST(TrackTextures, SurfaceAndChevronsAreMadeOfTheTrackColours) {
    const Color base{0.05f, 0.05f, 0.1f, 1}, line{0.2f, 0.9f, 1.0f, 1};
    const TrackPixels s = TrackTextures::Surface(128, base, line);
    ASSERT_EQ(s.rgba.size(), 128u * 128u * 4u);
    int bright = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) bright += s.At(x, y).b > 0.5f;
    EXPECT_GT(bright, 50);            // lane lines
    EXPECT_LT(bright, 128 * 128 / 4);  // but mostly dark road
    const TrackPixels c = TrackTextures::Chevrons(128, line);
    // An arrow pointing along +v, which is up the rows: on the centre column the
    // stroke lies nearer the top row than at the arms.
    auto strokeRow = [&](int x) {
        for (int y = 0; y < 128; ++y)
            if (c.At(x, y).a > 0.9f) return y;
        return -1;
    };
    ASSERT_GE(strokeRow(44), 0);
    EXPECT_LT(strokeRow(64), strokeRow(44));
    EXPECT_LT(strokeRow(64), strokeRow(84));
    EXPECT_EQ(c.At(2, 2).a, 0.0f);  // black and clear away from the arrow
}


// The painted road carries the overlay's light where the strip would lay it:
// the plain surface outside u 0.275..0.725, two arrows per repeat inside, and as
// much added light as the strip's texture over the same area.
TEST(TrackTextures, PaintedChevronsAddTheOverlaysLightWhereTheStripLiesIt) {
    const Color base{0.05f, 0.05f, 0.1f, 1}, line{0.2f, 0.9f, 1.0f, 1}, arrows{0.5f, 0.5f, 0.5f, 1};
    const int n = 256;
    const TrackPixels plain = TrackTextures::Surface(n, base, line);
    const TrackPixels painted = TrackTextures::SurfaceWithChevrons(n, base, line, arrows);
    ASSERT_EQ(painted.rgba.size(), plain.rgba.size());
    std::vector<float> added(static_cast<std::size_t>(n * n));
    double total = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = painted.At(x, y).x - plain.At(x, y).x;
            added[static_cast<std::size_t>(y * n + x)] = a;
            total += a;
            const float u = (x + 0.5f) / n;
            if (u < 0.27f || u > 0.73f) ASSERT_EQ(a, 0.0f) << "outside the middle at column " << x;
            ASSERT_GE(a, -1.0f / 255) << x << "," << y;
        }
    // Two arrows per repeat: the lower half of the rows repeats the upper half.
    double halves = 0;
    for (int y = 0; y < n / 2; ++y)
        for (int x = 0; x < n; ++x)
            halves += std::abs(added[static_cast<std::size_t>(y * n + x)] - added[static_cast<std::size_t>((y + n / 2) * n + x)]);
    EXPECT_LT(halves, 0.02 * total);
    // The strip's texture covers 0.45 of the width and half a repeat per tile.
    const int m = 128;
    const TrackPixels strip = TrackTextures::Chevrons(m, {1, 1, 1, 1});
    double stripLight = 0;
    for (int y = 0; y < m; ++y)
        for (int x = 0; x < m; ++x) stripLight += strip.At(x, y).x;
    const double expected = 2 * stripLight * arrows.r * (0.45 * n / m) * (0.5 * n / m);
    EXPECT_NEAR(total, expected, 0.1 * expected);
}

}  // namespace

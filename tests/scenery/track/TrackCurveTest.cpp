/*
 * Samples TrackCurve at steps along the lap and checks the signs and relations the rest of the
 * track code builds on. Curvature is positive in right-hand bends, and positive banking lowers the
 * right edge. Frame supplies the position, axes and banking at a distance, and most checks compare
 * it with curvature, jumps or the road mesh. The last test holds the sampled look-ups against the
 * directly computed values.
 */
#include "TrackTestSupport.h"

#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackGeometry.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

TEST(TrackCurve, RightHandBendsBankRight) {
    TrackDescription t = Clockwise();
    TrackCurve curve(t);
    ASSERT_TRUE(curve.Valid());
    int bends = 0;
    for (float d = 0; d < curve.Length(); d += 5) {
        const float k = curve.Curvature(d);
        // Curvature is signed, so this skips left-hand bends as well as anything gentler than a
        // radius of 200.
        if (k < 1.0f / 200.0f) continue;  // straights
        ++bends;
        const TrackFrame f = curve.Frame(d);
        EXPECT_GT(f.banking, 0.0f) << d;
        // The right edge is the lower one, and the surface faces into the bend.
        EXPECT_LT(f.At(f.halfWidth).y, f.At(-f.halfWidth).y) << d;
        // Moving 1 along the curve and taking away 1 along the tangent leaves the small sideways
        // part, which points to the inside of the bend. At a radius of 100 it is only about 0.005
        // long, hence the normalizing.
        const Vec3 toInside = curve.Frame(d + 1).position - f.position - f.tangent * 1.0f;
        EXPECT_GT(glm::dot(f.up, Vector::Normalized(toInside)), 0.0f) << d;
    }
    // Keeps the loop from passing without having checked anything: more than 20 samples at a
    // spacing of 5 means over 100 of bend.
    EXPECT_GT(bends, 20);

    // Driven the other way round the same loop bends left and banks left.
    std::reverse(t.points.begin(), t.points.end());
    // A second curve is built from the reversed points, since the first was made from the old
    // order.
    TrackCurve reversed(t);
    for (float d = 0; d < reversed.Length(); d += 5)
        if (reversed.Curvature(d) < -1.0f / 200.0f) {
            EXPECT_LT(reversed.Frame(d).banking, 0.0f) << d;
        }
}

TEST(TrackCurve, ExplicitBankingKeepsItsSignAndFramesAreOrthonormal) {
    TrackDescription t = Clockwise();
    for (auto& p : t.points) p.banking = -8.0f;  // authored against the bend: the author's choice
    TrackCurve curve(t);
    for (float d = 0; d < curve.Length(); d += 7) {
        const TrackFrame f = curve.Frame(d);
        EXPECT_NEAR(f.banking, -8.0f, 1e-3);
        // Negative banking raises the right edge even in this right-hand loop, so an explicit
        // value overrides the lean that the bend would give.
        EXPECT_GT(f.At(f.halfWidth).y, f.At(-f.halfWidth).y);
        EXPECT_NEAR(glm::length(f.tangent), 1, 1e-4);
        EXPECT_NEAR(glm::length(f.up), 1, 1e-4);
        EXPECT_NEAR(glm::dot(f.tangent, f.up), 0, 1e-4);
        EXPECT_NEAR(glm::dot(f.tangent, f.right), 0, 1e-4);
        // Right-handed in the game's axes: right = up x forward.
        EXPECT_LT(glm::length(glm::cross(f.up, f.tangent) - f.right), 1e-4);
    }
}

TEST(TrackCurve, AuthoredTracksBankIntoTheirBendsAndHaveTheirLengths) {
    struct Case {
        const char* name;
        float minLength, maxLength;
        bool jump;
    } cases[] = {{"NebulaRing", 1100, 1300, false}, {"CrystalCanyon", 1850, 2150, true}, {"OrbitalSpire", 2000, 2350, true},
                 {"SolarForge", 1650, 1950, true},  {"FrostHalo", 1600, 1900, true},      {"VoidCitadel", 1100, 1350, true}};
    for (const auto& c : cases) {
        const TrackDescription t = LoadAuthored(c.name);
        TrackCurve curve(t);
        ASSERT_TRUE(curve.Valid()) << c.name;
        EXPECT_GT(curve.Length(), c.minLength) << c.name;
        EXPECT_LT(curve.Length(), c.maxLength) << c.name;
        EXPECT_EQ(!curve.Jumps().empty(), c.jump) << c.name;
        float lowest = 1e9f, highest = -1e9f, most = 0;
        for (float d = 0; d < curve.Length(); d += 4) {
            const TrackFrame f = curve.Frame(d);
            lowest = std::min(lowest, f.position.y);
            highest = std::max(highest, f.position.y);
            most = std::max(most, std::abs(f.banking));
            const float k = curve.Curvature(d);
            // Only bends tighter than a radius of 120 must lean inwards. A positive product means
            // equal signs: curvature -0.01 with banking -10 gives 0.1, while a lean to the outside
            // gives a negative value.
            if (std::abs(k) > 1.0f / 120.0f) {
                EXPECT_GT(k * f.banking, 0.0f) << c.name << " at " << d;
            }
        }
        EXPECT_GT(highest - lowest, 10.0f) << c.name << ": elevation changes";
        EXPECT_GT(most, 5.0f) << c.name << ": banking";
    }
}

TEST(TrackCurve, JumpsLiftTheRoadToALipAndLeaveAGap) {
    TrackDescription t = Clockwise(600);
    // The checks below read 20 back as the length of the ramp and 1.5 as the lift at its lip.
    t.jumps.push_back({0.1f, 20.0f, 1.5f, 12.0f});
    TrackCurve curve(t);
    ASSERT_EQ(curve.Jumps().size(), 1u);
    const auto& j = curve.Jumps().front();
    EXPECT_NEAR(j.gapStart - j.rampStart, 20.0f, 1e-3);
    EXPECT_NEAR(curve.Lift(j.rampStart - 1), 0.0f, 1e-4);
    EXPECT_GT(curve.Lift(j.rampStart + 15), curve.Lift(j.rampStart + 5));
    EXPECT_NEAR(curve.Lift(j.gapStart), 1.5f, 1e-3);
    EXPECT_NEAR(curve.Lift(j.gapEnd + 1), 0.0f, 1e-4);
    EXPECT_FALSE(curve.InGap(j.gapStart - 0.5f));
    EXPECT_TRUE(curve.InGap(j.gapStart + 6));
    EXPECT_FALSE(curve.InGap(j.gapEnd + 0.5f));
    EXPECT_EQ(curve.WallsAt(j.gapStart + 6), WallSides::None);
    // The kicker tips the frame's tangent upwards.
    EXPECT_GT(curve.Frame(j.gapStart - 1).tangent.y, 0.1f);

    // No road triangle lies in the gap, and the road runs right up to it.
    TrackGeometry g(curve, t);
    const TrackMeshData road = g.RoadSurface();
    float closestBefore = 1e9f;
    for (std::size_t i = 0; i < road.indices.size(); i += 3) {
        Vec3 c(0.0f);
        // Summing thirds of the corners gives the triangle's centre, which is then matched to the
        // frames within 1.5 of it.
        for (int k = 0; k < 3; ++k) c += road.vertices[road.indices[i + k]].position / 3.0f;
        for (const TrackFrame& f : g.Frames())
            if (glm::length(f.position - c) < 1.5f) {
                // Frames just inside the gap are tolerated up to 2.5 from either edge, because the
                // centre of the last triangle before the lip can lie near one of them.
                EXPECT_TRUE(f.road || std::abs(f.distance - j.gapStart) < 2.5f || std::abs(f.distance - j.gapEnd) < 2.5f)
                    << f.distance;
                if (f.distance < j.gapStart) closestBefore = std::min(closestBefore, j.gapStart - f.distance);
            }
    }
    // The start value of 1e9 makes this fail if no triangle was matched before the gap, so a
    // missing road cannot pass.
    EXPECT_LT(closestBefore, 3.0f);
}

}  // namespace

// The sampled tables behind the per-step look-ups agree with the curve itself
// on every authored track, at odd distances between samples, past the end of
// the lap and before its start.
TEST(TrackCurve, SampledCentreAndCurvatureFollowTheCurve) {
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        ASSERT_TRUE(curve.Valid()) << name;
        const float L = curve.Length();
        // The uneven step of 1.37 keeps the samples off any regular table spacing. The look-ups
        // take the raw distance while the reference is wrapped first, so they must wrap it
        // themselves: on a lap of 1200, -7.3 means 1192.7.
        for (float d = -7.3f; d < L + 9.0f; d += 1.37f) {
            const TrackFrame f = curve.Frame(curve.Wrap(d));
            EXPECT_LT(glm::length(curve.CentreAt(d) - f.position), 0.01f) << name << " at " << d;
            EXPECT_NEAR(curve.CurvatureAt(d), curve.Curvature(curve.Wrap(d)), 2e-4f) << name << " at " << d;
        }
    }
}

#pragma once
// Shared helpers for the track tests: the authored tracks and small loops made in code.
#include "engine/core/ContentPath.h"
#include "scenery/track/TrackDescription.h"
#include "scenery/track/TrackLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace nova::test {

inline const std::vector<std::string>& AuthoredTracks() {
    static const std::vector<std::string> names = {"NebulaRing", "CrystalCanyon", "OrbitalSpire", "SolarForge", "FrostHalo", "VoidCitadel"};
    return names;
}

inline void UseSourceContent() { ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content"); }

inline TrackDescription LoadAuthored(const std::string& name) {
    UseSourceContent();
    TrackLoadResult r = TrackLoader::LoadNamed(name);
    EXPECT_TRUE(r.Ok()) << name << ": " << (r.errors.empty() ? "" : r.errors.front());
    return r.track ? *r.track : TrackDescription{};
}

// A loop driven clockwise seen from above (every bend a right-hand bend):
// a rounded rectangle of `size` metres with `segmentsPerSide` points per side.
inline TrackDescription Clockwise(float size = 300, float width = 16) {
    TrackDescription t;
    t.name = "Clockwise";
    t.sourcePath = "test";
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / n;
        // Squarish: superellipse with exponent 4.
        const float s = std::sin(a), c = std::cos(a);
        const float x = 0.5f * size * std::copysign(std::pow(std::abs(s), 0.5f), s);
        const float z = 0.5f * size * std::copysign(std::pow(std::abs(c), 0.5f), c);
        TrackControlPoint p;
        p.position = {x, 0, z};
        p.width = width;
        t.points.push_back(p);
    }
    return t;
}

}  // namespace nova::test

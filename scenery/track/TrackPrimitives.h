#pragma once
// Small meshes for the things placed on a track, centred on the origin:
// boxes, lumpy rocks, planets with optional rings, flat pads and arches.
#include "scenery/track/TrackMeshData.h"

#include <cstdint>

namespace nova {

class TrackPrimitives {
public:
    static TrackMeshData Box(const Vec3& size, const Vec4& color);
    // A sphere of `radius`; `roughness` > 0 pushes the surface in and out (rocks).
    static TrackMeshData Sphere(float radius, int segments, int rings, const Vec4& color, float roughness = 0,
                                std::uint32_t seed = 1);
    // A planet: a sphere whose vertex colours carry cloud bands swirling by
    // longitude and a few storms (from `seed`), so its turning shows.
    static TrackMeshData Planet(float radius, std::uint32_t seed);
    // The same bands as a faint shell just above it (drawn glowing, so they
    // show on the night side too).
    static TrackMeshData PlanetClouds(float radius, std::uint32_t seed);
    // A flat ring in the xz plane (both faces).
    static TrackMeshData Ring(float inner, float outer, int segments, const Vec4& color);
    // A flat rectangle in the xz plane facing +y, with arrow UVs along +z.
    static TrackMeshData Pad(float width, float length, const Vec4& color);
    // An arch over a road of `width`: two pillars and a beam, `height` tall.
    static TrackMeshData Arch(float width, float height, float thickness, const Vec4& color);
};

}  // namespace nova

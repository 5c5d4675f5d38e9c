#pragma once
// Meshes of a track made from its curve, sampled at even steps of distance:
// the road surface (collider and visible top), the glowing edge strips and
// wall rims, the slab's underside and sides, the two side walls (and their
// taller colliders), and the boundary volumes that catch a ship that left the
// road: under it, and standing beside it where a wall is missing.
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackDescription.h"
#include "scenery/track/TrackFrame.h"
#include "scenery/track/TrackMeshData.h"

#include <span>
#include <vector>

namespace nova {

struct TrackGeometryOptions {
    float step = 2.0f;            // metres between rungs
    float textureLength = 16.0f;  // metres per repeat of the road texture (rounded to fit the lap)
    float edgeWidth = 0.55f;      // bright strip at each edge
    float glowWidth = 1.4f;       // soft glow inside the strip
    float slabThickness = 0.8f;
    float boundaryDepth = 14.0f;  // metres below the road
    float boundaryMargin = 45.0f; // metres beyond each edge
    // The walls' colliders stand this high above the road, whatever their
    // visible height, and end in a lip leaning this far in over the road and
    // rising this much: a ship riding up a wall meets the lip.
    float barrierHeight = 2.4f;
    float lipDepth = 1.6f;
    float lipRise = 0.8f;
    // The volumes along the edges where a wall is missing (and this far on
    // either side of the gap): from this far outside the edge, this thick, from
    // below the road to above it, in pieces of about this length.
    float edgeVolumeReach = 20.0f;
    float edgeVolumeGap = 3.0f;
    float edgeVolumeThickness = 4.0f;
    float edgeVolumeBelow = 8.0f;
    float edgeVolumeAbove = 16.0f;
    float edgeVolumeLength = 8.0f;
};

class TrackGeometry {
public:
    enum class Side { Left = -1, Right = 1 };

    TrackGeometry(const TrackCurve& curve, const TrackDescription& track, TrackGeometryOptions options = {});

    // Rungs 0..N; rung N repeats rung 0 at the lap's length so textures wrap.
    const std::vector<TrackFrame>& Frames() const { return frames_; }
    float TextureLength() const { return textureLength_; }

    TrackMeshData RoadSurface() const;
    // The middle of the road, where the chevron texture has its arrows (u from
    // 0.3 to 0.7 of the width, with a margin for filtering); the same texture
    // coordinates and colours as the surface there, so an additive overlay on it
    // skips the part of the road where it would only add black.
    TrackMeshData ChevronStrip() const;
    TrackMeshData RoadGlow() const;     // edge strips, centre dashes, wall rims (emissive)
    TrackMeshData RoadUnderside() const;
    TrackMeshData Wall(Side side) const;
    // The wall's collider: a sheet up to the barrier height with a lip over the road.
    TrackMeshData WallBarrier(Side side) const;
    // The volumes under the road.
    std::vector<TrackBox> Boundary() const;
    // The volumes standing beside the road where a wall is missing (its
    // deliberate gaps, a jump's gap) and a little beyond: a ship that leaves the
    // road there is in one at once.
    std::vector<TrackBox> EdgeVolumes() const;
    // A tunnel's lining or a canyon's rock faces (lit; vertex colours carry
    // the rock's shading, the enclosure's colour is the material's), and the
    // tunnel's glowing ribs (empty for a canyon).
    struct EnclosureMeshes {
        TrackMeshData shell;
        TrackMeshData lights;
    };
    EnclosureMeshes Enclosure(const TrackEnclosure& enclosure) const;

private:
    TrackMeshData SurfaceStrip(std::span<const float> columns, float (*edgeTint)(float)) const;
    bool HasWall(int rung, Side side) const;
    TrackMeshData WallSheet(Side side, float height) const;
    bool OpenNear(std::size_t from, std::size_t to, Side side) const;
    const TrackCurve& curve_;
    const TrackDescription& track_;
    TrackGeometryOptions options_;
    std::vector<TrackFrame> frames_;
    std::vector<WallSides> walls_;
    float textureLength_ = 16;
};

}  // namespace nova

#pragma once
// A picture of a track seen from above and behind its start: the sky and
// nebula of the track's scenery, stars, the road as a ribbon with glowing
// edges, and the start line. Drawn on the CPU, so it needs no display.
#include "engine/render/PixelImage.h"
#include "scenery/track/TrackDescription.h"

namespace nova {

class TrackPicture {
public:
    static PixelImage Draw(const TrackDescription& track, int width, int height);
};

}  // namespace nova

#pragma once
// The road's textures, made in code as RGBA8 pixels, rows from the top. The
// renderer puts the top row at v = 1, so v (the travel direction along the
// road) runs up the rows:
//   surface: the dark road with a faint panel grid and lane lines;
//   chevrons: bright arrow heads pointing along the travel on black, for the
//             additive overlay that scrolls along the road, or added into
//             the surface where the arrows stand still.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace nova {

struct TrackPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Vec4 At(int x, int y) const;  // 0..1
};

class TrackTextures {
public:
    static TrackPixels Surface(int size, const Color& base, const Color& line);
    static TrackPixels Chevrons(int size, const Color& line);
    // The surface with the chevrons added in the middle of the road, where the
    // overlay strip lays them (u 0.275 to 0.725, two arrows per repeat).
    static TrackPixels SurfaceWithChevrons(int size, const Color& base, const Color& line, const Color& arrows);
};

}  // namespace nova

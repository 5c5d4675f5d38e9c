#pragma once

namespace nova {

// Where lit shaders light per pixel. Per-vertex lighting is one texture read
// and a multiply-add a pixel; per pixel, every light is worked out again for
// every pixel, which on a broad road several times the cost of all else.
//   None:          everything per vertex (modest devices)
//   ExceptScenery: per vertex on materials marked as scenery (the road, rocks,
//                  planets: big, mostly seen from afar), per pixel on the rest
//                  (ships and what they carry, whose highlights are seen)
//   All:           everything per pixel
enum class PixelLighting { None, ExceptScenery, All };

}  // namespace nova

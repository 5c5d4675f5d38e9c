#pragma once

namespace nova {

// Where lit shaders light per pixel. Per-vertex lighting leaves a pixel one
// texture read and a multiply-add; per pixel, every light is worked out again
// for every pixel, which on a broad road costs several times all the rest.
//   None:          everything per vertex (modest devices)
//   ExceptScenery: per vertex on materials marked as scenery (the road, rocks,
//                  planets: big, mostly seen from afar; only the sun's glint
//                  stays per pixel there), per pixel on the rest (ships and
//                  what they carry, whose highlights are seen)
//   All:           everything per pixel
enum class PixelLighting { None, ExceptScenery, All };

}  // namespace nova

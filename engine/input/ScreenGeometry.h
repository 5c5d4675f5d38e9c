#pragma once
// The screen the input coordinates refer to: its size in window points (what
// SDL's mouse reports) and in drawable pixels (what touches are reported in).
#include "engine/core/Math.h"

namespace nova {

struct ScreenGeometry {
    int width = 1280;  // points
    int height = 720;
    int pixelWidth = 1280;
    int pixelHeight = 720;

    /// A mouse position in window points, top-left origin, to pixels with a bottom-left origin.
    Vec2 MouseToPixels(float x, float y) const;
    /// A touch position normalised to [0, 1], top-left origin, to pixels with a bottom-left origin.
    Vec2 NormalizedTouchToPixels(float x, float y) const;
};

}  // namespace nova

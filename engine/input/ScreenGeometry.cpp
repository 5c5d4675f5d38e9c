/*
 * Scales positions to drawable pixels and flips y: with 1280x720 points on 2560x1440 pixels, mouse
 * (100, 20) becomes (200, 1400); a size of zero points scales by 1.
 */
#include "engine/input/ScreenGeometry.h"

namespace nova {

Vec2 ScreenGeometry::MouseToPixels(float x, float y) const {
    float sx = width > 0 ? float(pixelWidth) / float(width) : 1.0f;
    float sy = height > 0 ? float(pixelHeight) / float(height) : 1.0f;
    return Vec2(x * sx, float(pixelHeight) - y * sy);
}

Vec2 ScreenGeometry::NormalizedTouchToPixels(float x, float y) const {
    return Vec2(x * float(pixelWidth), (1.0f - y) * float(pixelHeight));
}

}  // namespace nova

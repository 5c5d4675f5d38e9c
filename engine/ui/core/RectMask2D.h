#pragma once
// Clips everything below it to its rectangle, for drawing and for pointer
// hits (scroll viewports). Clipping works on rectangles that are not rotated
// relative to the screen; rotated content is only culled when wholly outside.
#include "engine/core/Component.h"

namespace nova {

class RectMask2D : public Component {};

}  // namespace nova

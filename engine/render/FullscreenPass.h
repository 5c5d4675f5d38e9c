#pragma once
// Draws one triangle that covers the viewport (v_UV from 0 to 1).
#include "engine/render/Gl.h"

namespace nova {

class FullscreenPass {
public:
    static void Draw();
    // Deletes the shared vertex array (before the context goes away).
    static void Release();
};

}  // namespace nova

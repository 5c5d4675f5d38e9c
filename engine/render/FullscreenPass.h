#pragma once
// Draws one triangle that covers the viewport (v_UV from 0 to 1).
#include "engine/render/Gl.h"

namespace nova {

class FullscreenPass {
public:
    static void Draw();
    // `count` vertices without attributes: the vertex shader makes them from gl_VertexID.
    static void DrawVertices(int count);
    // Deletes the shared vertex array (before the context goes away).
    static void Release();
};

}  // namespace nova

#pragma once
// What the renderer did in one frame; reset by ForwardRenderer::BeginFrame.
#include <cstdint>

namespace nova {

struct RenderStats {
    int drawCalls = 0;
    int instancedDraws = 0;     // draw calls that drew more than one object
    int objectsDrawn = 0;       // mesh items after culling
    int objectsCulled = 0;
    int particlesDrawn = 0;
    std::int64_t triangles = 0; // triangles sent to the rasteriser (particles count two)
    int programChanges = 0;
    int textureBinds = 0;
    int stateChanges = 0;       // blend, depth, cull, viewport, framebuffer, buffer binds
    int materialChanges = 0;
    int uniformUploads = 0;
    std::int64_t bytesUploaded = 0;
    int cameras = 0;
    int postPasses = 0;
};

}  // namespace nova

#pragma once
// Frame rate and costs of a run (--frame-stats N): over the frames after the
// N-th, the frames per second on the wall clock, the process's CPU per frame
// (with Mesa's llvmpipe that includes the rasteriser's threads), the main
// thread's, our own render CPU (gathering the scene, culling, sorting,
// instance data), draw calls and full-screen passes per frame, and the peak
// memory of the process. With the pass profile, the cost of each render pass
// (see PassProfile) and of the UI and the present.
#include <string>

namespace nova {

class RenderSystem;

class FrameStats {
public:
    FrameStats(long long from, bool passProfile, bool countFragments, bool profileDraws = false);

    bool IsEnabled() const { return from_ >= 0; }
    // Around each frame: before the engine step, after it (UI drawn), after the present.
    void FrameBegun(long long frame);
    void FrameDrawn(RenderSystem* render);
    void FramePresented();
    // The summary (and pass table) as printed at the end of the run.
    std::string Summary(int screenWidth, int screenHeight) const;

private:
    long long from_ = -1;
    bool passProfile_ = false, countFragments_ = false;
    bool measuring_ = false;
    long long frames_ = 0;
    double wall0_ = 0, process0_ = 0, thread0_ = 0;
    double wall_ = 0, process_ = 0, thread_ = 0;
    double ourRenderMs_ = 0, renderStageMs_ = 0;
    double drawCalls_ = 0, postPasses_ = 0, triangles_ = 0;
};

}  // namespace nova

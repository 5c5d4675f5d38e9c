#pragma once
// Where the GPU's share of a frame goes. When on, each pass boundary waits for
// the GL work so far (glFinish) and books, against the pass's name, the wall
// time, the process's CPU time (on a CPU rasteriser such as llvmpipe that is
// the rasteriser threads' work: what a phone's GPU pays in fill rate) and the
// pixels the pass covers. With counting on, every fragment that passes the
// depth test adds one to the target instead of its colour (see ShaderProgram
// and GpuState), and each boundary reads the count back, so a pass's pixels
// are its real overdraw. Off by default: the waits cost frame rate.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

class PassProfile {
public:
    struct Entry {
        std::string name;
        double wallMs = 0, cpuMs = 0;
        std::int64_t pixels = 0;    // fragments written (counting) or covered (full-screen passes)
        std::int64_t passes = 0;    // how often the pass ran
    };

    static PassProfile& Get();

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // Fragment counting: programs built from now on count instead of shading.
    void SetCounting(bool on);
    bool Counting() const { return counting_; }
    // Every draw of the geometry passes is booked on its own, under its
    // material's and mesh's names (the passes then hold only what is left).
    void SetPerDraw(bool on) { perDraw_ = on; }
    bool PerDraw() const { return enabled_ && perDraw_; }

    // Starts a stretch: waits for the GL work so far and books nothing.
    void Start();
    // Books the time since the last mark to `pass`. `pixels` is the area of a
    // full-screen pass; for a geometry pass give -1 and, when counting, the
    // count is read from the bound framebuffer (which is then cleared to zero).
    void Mark(std::string_view pass, std::int64_t pixels = -1);
    void EndFrame() { ++frames_; }

    const std::vector<Entry>& Entries() const { return entries_; }
    long long Frames() const { return frames_; }
    void Reset();
    // A table: per pass the time, CPU and pixels per frame, and the share of screen pixels.
    std::string Report(int screenWidth, int screenHeight) const;

private:
    std::int64_t ReadCount();
    bool enabled_ = false, counting_ = false, perDraw_ = false;
    double wall0_ = 0, cpu0_ = 0;
    long long frames_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint8_t> readback_;
};

}  // namespace nova

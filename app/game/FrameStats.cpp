/*
 * Measures a run from a chosen frame onwards and reports averages per frame. GameApp calls
 * FrameBegun, FrameDrawn and FramePresented in that order around each frame: the first takes the
 * starting clock readings once, the second adds up the renderer's figures, and the third counts
 * the frame and updates the elapsed times. Summary divides those totals by the counted frames. A
 * negative start frame keeps the measuring off.
 */
#include "app/game/FrameStats.h"

#include "engine/render/PassProfile.h"
#include "engine/render/RenderSystem.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>

namespace nova {

namespace {
double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double ClockMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    // 2 s and 500000000 ns become 2500 ms.
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // KiB on Linux
}
}  // namespace

FrameStats::FrameStats(long long from, bool passProfile, bool countFragments, bool profileDraws)
    : from_(from), passProfile_(passProfile), countFragments_(countFragments) {
    // Counting changes how programs are built, so it is on from the first one.
    if (IsEnabled() && countFragments_) PassProfile::Get().SetCounting(true);
    if (IsEnabled()) PassProfile::Get().SetPerDraw(profileDraws);
}

void FrameStats::FrameBegun(long long frame) {
    // Starts once and then stays on. GameApp counts frames from 0, so a start of 100 skips 100
    // frames.
    if (!IsEnabled() || measuring_ || frame < from_) return;
    measuring_ = true;
    if (passProfile_) {
        PassProfile::Get().Reset();
        PassProfile::Get().SetEnabled(true);
    }
    // Read after the profile's reset, so that work is not measured.
    wall0_ = WallMs();
    process0_ = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
    thread0_ = ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

void FrameStats::FrameDrawn(RenderSystem* render) {
    if (!measuring_) return;
    PassProfile::Get().Mark("ui (canvases)", 0);
    // Without a renderer the frame still counts in FramePresented, but adds no render figures.
    if (!render) return;
    const ForwardRenderer* backend = render->Backend();
    ourRenderMs_ += render->LastGatherCpuMs() + (backend ? backend->LastPrepareMilliseconds() : 0.0);
    renderStageMs_ += render->LastFrameCpuMs();
    drawCalls_ += render->LastStats().drawCalls;
    triangles_ += double(render->LastStats().triangles);
    postPasses_ += render->LastStats().postPasses;
}

void FrameStats::FramePresented() {
    if (!measuring_) return;
    PassProfile& profile = PassProfile::Get();
    profile.Mark("present", 0);
    profile.EndFrame();
    ++frames_;
    // Replaced each time, not added up: each is the whole span since the start, so work after the
    // last present stays out.
    wall_ = WallMs() - wall0_;
    process_ = ClockMs(CLOCK_PROCESS_CPUTIME_ID) - process0_;
    thread_ = ClockMs(CLOCK_THREAD_CPUTIME_ID) - thread0_;
}

std::string FrameStats::Summary(int screenWidth, int screenHeight) const {
    if (!IsEnabled()) return {};
    // Also keeps the divisions below from dividing by zero.
    if (frames_ == 0) return fmt::format("frame stats: no frames after frame {}\n", from_);
    // For example, 120 frames in 2000 ms give 60.0 fps and 16.67 ms per frame.
    const double n = double(frames_);
    std::string out = fmt::format(
        "frame stats: {} frames at {}x{}{}: {:.1f} fps (wall {:.2f} ms/frame); CPU per frame: process {:.2f} ms, "
        "main thread {:.2f} ms, render stage {:.2f} ms, our render {:.3f} ms; {:.1f} draw calls, "
        "{:.0f} triangles, {:.1f} full-screen passes per frame; peak memory {:.1f} MiB\n",
        frames_, screenWidth, screenHeight, passProfile_ ? " (pass profile: waits at each pass)" : "",
        wall_ > 0 ? n * 1000.0 / wall_ : 0.0, wall_ / n, process_ / n, thread_ / n, renderStageMs_ / n,
        ourRenderMs_ / n, drawCalls_ / n, triangles_ / n, postPasses_ / n, PeakMiB());
    if (passProfile_) out += PassProfile::Get().Report(screenWidth, screenHeight);
    return out;
}

}  // namespace nova

/*
 * Splits a frame's cost between named passes by draining the GL queue at each boundary and
 * charging the time since the last boundary to the name given. Start sets the two base clocks;
 * Mark books against them and then takes new ones, so a pass is marked right after its draws.
 * Entries add up over frames until Reset, and Report divides them by the frames ended.
 */
#include "engine/render/PassProfile.h"

#include "engine/render/Gl.h"
#include "engine/render/GpuState.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace nova {

namespace {
double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// Sums all threads of the process, so it can exceed wall time: four threads busy for 10 ms give 40
// ms.
double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
}  // namespace

PassProfile& PassProfile::Get() {
    static PassProfile p;
    return p;
}

void PassProfile::SetEnabled(bool on) {
    enabled_ = on;
    if (on) Start();
}

void PassProfile::SetCounting(bool on) {
    counting_ = on;
    Gpu().SetFragmentCounting(on);
}

void PassProfile::Reset() {
    entries_.clear();
    frames_ = 0;
}

void PassProfile::Start() {
    if (!enabled_) return;
    glFinish();
    wall0_ = WallMs();
    cpu0_ = ProcessCpuMs();
}

// Adds up the red bytes inside the current viewport: a pixel drawn three times holds 3. An 8-bit
// channel stops at 255.
std::int64_t PassProfile::ReadCount() {
    int vp[4];
    Gpu().CurrentViewport(vp);
    if (vp[2] <= 0 || vp[3] <= 0) return 0;
    readback_.resize(std::size_t(vp[2]) * std::size_t(vp[3]) * 4);
    glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < readback_.size(); i += 4) sum += readback_[i];
    return sum;
}

void PassProfile::Mark(std::string_view pass, std::int64_t pixels) {
    if (!enabled_) return;
    glFinish();
    const double wall = WallMs(), cpu = ProcessCpuMs();
    Entry* e = nullptr;
    // A new name goes to the end, so the report lists passes in the order they first ran.
    for (Entry& x : entries_)
        if (x.name == pass) e = &x;
    if (!e) {
        entries_.push_back(Entry{std::string(pass)});
        e = &entries_.back();
    }
    e->wallMs += wall - wall0_;
    e->cpuMs += cpu - cpu0_;
    ++e->passes;
    if (counting_) {
        if (pixels < 0) pixels = ReadCount();
        // Each boundary starts the next pass's count from zero.
        Gpu().SetScissor(false);
        // glClear obeys the scissor box and colour mask, so both are opened first or old counts
        // would survive.
        Gpu().SetColorMask(true);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Without counting, the default of -1 ends here and adds nothing.
    if (pixels > 0) e->pixels += pixels;
    // The read-back and clear belong to no pass.
    if (counting_) glFinish();
    wall0_ = WallMs();
    cpu0_ = ProcessCpuMs();
}

std::string PassProfile::Report(int screenWidth, int screenHeight) const {
    // Before the first EndFrame the totals are divided by 1, not 0.
    const double n = frames_ > 0 ? double(frames_) : 1.0;
    const double screen = double(screenWidth) * double(screenHeight);
    std::string out = fmt::format("{:<28} {:>9} {:>9} {:>10} {:>9} {:>7}\n", "pass", "wall ms", "CPU ms", "kpixels",
                                  "x screen", "runs");
    double wall = 0, cpu = 0;
    for (const Entry& e : entries_) {
        wall += e.wallMs;
        cpu += e.cpuMs;
        out += fmt::format("{:<28} {:>9.2f} {:>9.2f} {:>10.0f} {:>9.2f} {:>7.1f}\n", e.name, e.wallMs / n, e.cpuMs / n,
                           double(e.pixels) / n / 1000.0, screen > 0 ? double(e.pixels) / n / screen : 0.0,
                           double(e.passes) / n);
    }
    out += fmt::format("{:<28} {:>9.2f} {:>9.2f}   (per frame over {} frames)\n", "total", wall / n, cpu / n, frames_);
    return out;
}

}  // namespace nova

/*
 * Yields the fixed step at once, without reading a clock or sleeping, or else measures from the
 * time point kept by the previous call.
 */
#include "app/game/FrameClock.h"

#include <thread>

namespace nova {

double FrameClock::NextFrame() {
    if (fixed_) return *fixed_;
    const auto minimum = std::chrono::duration<double>(1.0 / kMaximumFramesPerSecond);
    // The first call has no earlier frame to measure, so it reports 1/60 s.
    if (!last_) {
        last_ = Clock::now();
        return minimum.count();
    }
    auto now = Clock::now();
    if (now - *last_ < minimum) {
        std::this_thread::sleep_until(*last_ + std::chrono::duration_cast<Clock::duration>(minimum));
        // Read again because sleep_until can wake late, and the returned time must include that.
        now = Clock::now();
    }
    double seconds = std::chrono::duration<double>(now - *last_).count();
    last_ = now;
    return seconds;
}

}  // namespace nova

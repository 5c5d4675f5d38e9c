#pragma once
// How long each frame lasts for the engine: a fixed step (repeatable runs), or
// the measured time since the previous frame, with frames held to at most
// kMaximumFramesPerSecond so a loop without vsync does not spin.
#include <chrono>
#include <optional>

namespace nova {

class FrameClock {
public:
    static constexpr double kMaximumFramesPerSecond = 60.0;

    explicit FrameClock(std::optional<double> fixedFrameSeconds = std::nullopt) : fixed_(fixedFrameSeconds) {}

    /// The frame time to give Engine::Step now (waits when the frame was shorter than the limit).
    double NextFrame();
    bool IsFixed() const { return fixed_.has_value(); }

private:
    using Clock = std::chrono::steady_clock;
    std::optional<double> fixed_;
    std::optional<Clock::time_point> last_;
};

}  // namespace nova

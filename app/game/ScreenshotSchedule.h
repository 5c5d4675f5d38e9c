#pragma once
// When to take the numbered screenshots: every `every` seconds of the run's
// clock (first at `every`), and what the next file is called.
#include <string>

namespace nova {

class ScreenshotSchedule {
public:
    ScreenshotSchedule() = default;
    ScreenshotSchedule(std::string folder, double every) : folder_(std::move(folder)), every_(every), due_(every) {}

    bool IsEnabled() const { return !folder_.empty() && every_ > 0; }
    /// True once per due time; a frame that passes several due times takes one picture.
    bool IsDue(double clockSeconds);
    /// DIR/screenshot_0001.png, _0002, ... (counts up on every call).
    std::string NextPath();

    const std::string& Folder() const { return folder_; }
    int Taken() const { return taken_; }

private:
    std::string folder_;
    double every_ = 0, due_ = 0;
    int taken_ = 0;
};

}  // namespace nova

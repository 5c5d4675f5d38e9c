/*
 * Turns a running clock into picture times and file names; IsDue moves the due time on, NextPath
 * alone raises the number.
 */
#include "app/game/ScreenshotSchedule.h"

#include <fmt/format.h>

namespace nova {

bool ScreenshotSchedule::IsDue(double clockSeconds) {
    if (!IsEnabled() || clockSeconds + 1e-9 < due_) return false;
    while (due_ <= clockSeconds + 1e-9) due_ += every_;
    return true;
}

std::string ScreenshotSchedule::NextPath() { return fmt::format("{}/screenshot_{:04d}.png", folder_, ++taken_); }

}  // namespace nova

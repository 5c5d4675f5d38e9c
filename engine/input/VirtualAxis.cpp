/*
 * Stores values written through a shared handle: a removed axis stays at 0, and NaN or infinity
 * becomes 0.
 */
#include "engine/input/VirtualAxis.h"

#include "engine/core/Log.h"

#include <cmath>

namespace nova {

void VirtualAxis::Update(float value) {
    if (!registered_) return;
    if (!std::isfinite(value)) {
        Log::warning("Virtual axis '{}' was given a non-finite value; using 0", name_);
        value = 0.0f;
    }
    value_ = value;
}

}  // namespace nova

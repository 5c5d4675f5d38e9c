#pragma once
// The respawn blink's hull opacity: from full to 20 % and back, each way in one
// half period, for as long as it is advanced.
#include "engine/core/Math.h"

namespace nova {

class BlinkPulse {
public:
    explicit BlinkPulse(float halfPeriod) : halfPeriod_(halfPeriod) {}

    // The opacity after `dt` more seconds of blinking.
    float Advance(float dt) {
        phase_ += dt / halfPeriod_;
        const float alpha = fadingOut_ ? Mathf::Lerp(kFull, kFaint, phase_) : Mathf::Lerp(kFaint, kFull, phase_);
        if (phase_ > 1) {
            fadingOut_ = !fadingOut_;
            phase_ = 0;
        }
        return alpha;
    }

private:
    static constexpr float kFull = 1.0f, kFaint = 0.2f;
    float halfPeriod_;
    float phase_ = 0;
    bool fadingOut_ = true;
};

}  // namespace nova

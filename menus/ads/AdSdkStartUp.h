#pragma once
// The start of every video request: `co_await AdSdkStartUp(seconds)` inside a
// routine is true when the ad SDK runs. When it already does the routine goes
// on at once; otherwise the SDK is started and given `seconds` of game time,
// and the answer is whether it runs by then.
#include "engine/core/Routine.h"

namespace nova {

class AdSdkStartUp {
public:
    explicit AdSdkStartUp(double waitSeconds);

    bool await_ready() const noexcept { return running_; }
    void await_suspend(Routine::Handle h) const { WaitSeconds(waitSeconds_).await_suspend(h); }
    bool await_resume() const;

private:
    double waitSeconds_;
    bool running_;
};

}  // namespace nova

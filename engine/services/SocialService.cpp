/*
 * Counts app activations behind an initialised flag held by one process-wide instance, with
 * initialisation finishing inside the Init call itself.
 */
#include "engine/services/SocialService.h"

#include "engine/core/Log.h"

namespace nova {

SocialService& SocialService::Get() {
    static SocialService service;
    return service;
}

void SocialService::Init(std::function<void()> onInitComplete) {
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void SocialService::ActivateApp() {
    if (!initialized_) {
        Log::warning("Social service: app activation reported before initialisation; ignored");
        return;
    }
    ++activations_;
    Log::info("Social service: app activation #{}", activations_);
}

// On the first call Init raises the flag before it runs the callback, so ActivateApp passes its
// check and logs activation #1.
void SocialService::ReportActivation() {
    if (IsInitialized())
        ActivateApp();
    else
        Init([this] { ActivateApp(); });
}

void SocialService::ResetForTests() {
    initialized_ = false;
    activations_ = 0;
}

}  // namespace nova

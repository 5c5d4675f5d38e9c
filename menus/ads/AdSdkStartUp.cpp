/*
 * Starts the ad SDK if it is not running at construction, then checks again after the wait, so a
 * manager gone by then counts as not running.
 */
#include "menus/ads/AdSdkStartUp.h"

#include "menus/ads/AdManager.h"

namespace nova {

namespace {
bool SdkRuns() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsAdsSystemInitialized();
}
}  // namespace

AdSdkStartUp::AdSdkStartUp(double waitSeconds) : waitSeconds_(waitSeconds), running_(SdkRuns()) {
    if (running_) return;
    if (AdManager* ads = AdManager::Instance()) ads->InitializeAdsSystem();
}

bool AdSdkStartUp::await_resume() const { return running_ || SdkRuns(); }

}  // namespace nova

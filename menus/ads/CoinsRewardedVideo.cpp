/*
 * Runs the button that offers coins for watching a video. A tap starts one routine that puts the
 * button into its loading look, gets the ad SDK running, polls each frame for a ready video and
 * then hands the show to the AdManager. Early exits in that routine put the button back
 * themselves; after the hand-over a registered restore operation does it.
 */
#include "menus/ads/CoinsRewardedVideo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/AdSdkStartUp.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"

namespace nova {

void CoinsRewardedVideo::Reflect(Reflector& r) {
    r("myButton", myButton);
    r("videoRewardAmount", videoRewardAmount);
    r("loadingCircle", loadingCircle);
    r("initialSdkWaitSeconds", initialSdkWaitSeconds);
}

void CoinsRewardedVideo::Awake() {
    amountBase_.Capture(videoRewardAmount.Get());
    if (Button* b = myButton.Get()) b->onClick.AddListener([this] { OnCoinsVideoButton(); }, this);
}

void CoinsRewardedVideo::Start() { SetTextLanguage(); }

void CoinsRewardedVideo::OnDestroy() {
    if (Button* b = myButton.Get()) b->onClick.RemoveListeners(this);
    // The restore operation registered with the manager captures this, so it has to be dropped
    // before the object goes.
    if (AdManager* ads = AdManager::Instance()) ads->ForgetOwner(this);
}

void CoinsRewardedVideo::SetTextLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    // The amount comes from the constant in AdManager, so the label follows it: 3000 is shown as
    // "Get 3,000".
    amountBase_.DisplayTextDirectlyAndChangeFont(
        *gc, gc->LMan->getString("Get") + " " + gc->culture.FormatN0(AdManager::kCoinsReward), false);
}

std::string CoinsRewardedVideo::CurrentCanvas() {
    GameController* gc = GameController::Instance();
    return gc && !gc->MenuTracker.empty() ? gc->MenuTracker.back() : std::string();
}

void CoinsRewardedVideo::OnCoinsVideoButton() {
    if (request_.IsRunning()) return;  // one request per tap
    request_ = StartRoutine(RequestAndShowRewardedVideo(), "RequestAndShowRewardedVideo");
}

void CoinsRewardedVideo::SetButtonDefaultView() {
    if (GameObject* spinner = loadingCircle.Get()) spinner->SetActive(false);
    if (Button* b = myButton.Get()) b->SetInteractable(true);
    if (Text* t = videoRewardAmount.Get()) t->GetGameObject().SetActive(true);
}

Routine CoinsRewardedVideo::RequestAndShowRewardedVideo() {
    if (AudioSource* next = nextSource.Get()) next->Play();
    if (Button* b = myButton.Get()) b->SetInteractable(false);
    if (Text* t = videoRewardAmount.Get()) t->GetGameObject().SetActive(false);
    if (GameObject* spinner = loadingCircle.Get()) spinner->SetActive(true);
    // Remembered before the first wait, so a change of screen during the SDK start-up is noticed
    // too.
    const std::string canvas = CurrentCanvas();

    AdManager* ads = AdManager::GetOrCreate();
    if (!ads || !GameController::Instance()) {
        SetButtonDefaultView();
        co_return;
    }
    if (!co_await AdSdkStartUp(initialSdkWaitSeconds)) {
        SetButtonDefaultView();
        co_return;
    }
    while (true) {
        // Fetched anew after each wait, since the manager may be destroyed while the routine
        // sleeps.
        ads = AdManager::Instance();
        if (!ads) {
            SetButtonDefaultView();
            co_return;
        }
        if (ads->isRewardBasedVideoReady()) break;
        if (CurrentCanvas() != canvas) {
            SetButtonDefaultView();
            co_return;
        }
        co_await WaitFrame();
    }
    // A video can become ready while the quit dialog is open; the routine holds here until the
    // dialog closes.
    co_await WaitUntil([] { return !QuitDialogState::quitButtonClicked; });
    ads = AdManager::Instance();
    GameController* gc = GameController::Instance();
    if (!ads || !gc) {
        SetButtonDefaultView();
        co_return;
    }
    // Registered before the show is queued, because the operation also runs when that show finds
    // no video. The routine ends with the spinner still on, and this is what brings the button
    // back.
    ads->AddRewardedVideoStartedAction(this, [this] { SetButtonDefaultView(); });
    // Set right before the show, so an offer made elsewhere since cannot change the reward.
    gc->lastClickedRewardedVideo = "Coins";
    ads->ShowRewardBasedVideo();
    ads->StopMenuInterstitial();
}

}  // namespace nova

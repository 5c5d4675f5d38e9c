/*
 * Runs the panel where the player picks an initial item, paid with diamonds or by watching a
 * video. InitializeParams fills the texts, looks up the panel's Animator and starts a routine that
 * keeps the video buttons in their loading look while it waits for a video. That routine shows no
 * video itself: a tap reaches SetVideoInitialItem, which queues the show, and the AdManager grants
 * the reward later. Both ways of paying use InitialItemBlockerPanelOn to mark the chosen button
 * and put up the blocker.
 */
#include "menus/ads/LoadAdsInLevel.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/AdSdkStartUp.h"
#include "menus/career/InitialItemButtons.h"
#include "menus/career/ItemCelebration.h"
#include "menus/career/LevelManagerState.h"
#include "state/GameController.h"

#include <fmt/format.h>

namespace nova {
namespace {
constexpr const char* kRoutine = "RequestInitialItemRewardedVideo";
}

void LoadAdsInLevel::Reflect(Reflector& r) {
    r("initialItemPrice", initialItemPrice);
    r("itemBlocker", itemBlocker);
    r("initialItemText", initialItemText);
    r("CoinsText", CoinsText);
    r("DiamondText", DiamondText);
    r("TotalStar", TotalStar);
    r("descriptionText", descriptionText);
    r("initialItemButtons", initialItemButtons);
    r("initialItemParticlePref", initialItemParticlePref);
    r("initialSdkWaitSeconds", initialSdkWaitSeconds);
}

void LoadAdsInLevel::Awake() {
    // All five texts are captured before the first font change below, so no baseline is taken from
    // a text that was already altered.
    initialItemBase_.Capture(initialItemText.Get());
    coinsBase_.Capture(CoinsText.Get());
    diamondBase_.Capture(DiamondText.Get());
    starBase_.Capture(TotalStar.Get());
    descriptionBase_.Capture(descriptionText.Get());
    if (GameController* gc = GameController::Instance())
        for (const TextBaseline* b : {&initialItemBase_, &coinsBase_, &diamondBase_, &starBase_, &descriptionBase_})
            if (Text* t = b->Restore()) gc->ChangeFontProperties(t, false);
}

// A hidden panel's routines end with it; its buttons must not keep spinning.
void LoadAdsInLevel::OnDisable() {
    if (requesting_) {
        requesting_ = false;
        SetButtonDefaultView();
    }
}

void LoadAdsInLevel::OnDestroy() {
    // The restore operation and the item blocker given to the manager both capture this, so they
    // must not outlive the panel.
    if (AdManager* ads = AdManager::Instance()) ads->ForgetOwner(this);
}

bool LoadAdsInLevel::ValidIndex(int index) const {
    // The range is tested before the element is read, and a slot whose button is gone counts as
    // invalid too. With three buttons, 0 to 2 can pass, while -1 and 3 are logged and refused.
    if (index >= 0 && index < static_cast<int>(initialItemButtons.size()) && initialItemButtons[index].Get())
        return true;
    Log::error("LoadAdsInLevel: no initial-item button {}", index);
    return false;
}

bool LoadAdsInLevel::IsPanelShown() const {
    // With an Animator, being active is not enough: its first layer must have reached the
    // CareerPanelOn state, so a panel that is still sliding in counts as hidden. Without one,
    // being active in the hierarchy decides.
    if (Animator* a = InitialItemPanelAnim.Get()) return a->GetCurrentAnimatorStateInfo(0).IsName("CareerPanelOn");
    return GetGameObject().ActiveInHierarchy();
}

bool LoadAdsInLevel::IsRequestingVideo() const { return requesting_ && request_.IsRunning(); }

void LoadAdsInLevel::BeginVideoRequest() {
    // The earlier request is stopped first, so two routines never switch the same buttons between
    // loading and normal. The new one sets the loading look again when it runs.
    StopRoutine(request_);
    request_ = StartRoutine(RequestInitialItemRewardedVideo(), kRoutine);
}

void LoadAdsInLevel::InitializeParams() {
    GameController* gc = GameController::Instance();
    if (!gc) {
        Log::error("LoadAdsInLevel: no GameController");
        return;
    }
    gc->DisplayOnlyText(initialItemText.Get(), "InitialItem");
    if (descriptionText) descriptionBase_.DisplayTextAndChangeFont(*gc, "InitialItemDesc", false);
    if (Text* t = CoinsText.Get()) t->SetText(gc->culture.FormatN0(gc->totalCoins));
    if (Text* t = DiamondText.Get()) t->SetText(gc->culture.FormatN0(gc->totalDiamond));
    if (Text* t = TotalStar.Get()) t->SetText(std::to_string(gc->totalWinnedStars));
    for (const Ref<InitialItemButtons>& b : initialItemButtons)
        if (InitialItemButtons* button = b.Get()) button->SetTextLanguage();
    // Has to be set before the request starts, because the routine's first wait asks IsPanelShown,
    // which reads it.
    InitialItemPanelAnim = GetGameObject().GetComponent<Animator>();
    BeginVideoRequest();
}

void LoadAdsInLevel::SetLoadingView() {
    for (const Ref<InitialItemButtons>& b : initialItemButtons)
        if (InitialItemButtons* button = b.Get()) button->ShowVideoButton(false);
}

void LoadAdsInLevel::SetButtonDefaultView() {
    // Cleared here so that every path that restores the buttons also ends the request, and
    // OnDisable then has nothing left to undo.
    requesting_ = false;
    for (const Ref<InitialItemButtons>& b : initialItemButtons)
        if (InitialItemButtons* button = b.Get()) button->ShowVideoButton(true);
}

Routine LoadAdsInLevel::RequestInitialItemRewardedVideo() {
    requesting_ = true;
    SetLoadingView();
    // This wait has no time limit; if the panel is hidden before it is fully shown, OnDisable
    // restores the buttons.
    co_await WaitUntil([this] { return IsPanelShown(); });
    AdManager* ads = AdManager::GetOrCreate();
    GameController* gc = GameController::Instance();
    if (!ads || !gc) {
        SetButtonDefaultView();
        co_return;
    }
    if (!co_await AdSdkStartUp(initialSdkWaitSeconds)) {
        SetButtonDefaultView();
        co_return;
    }
    gc->lastClickedRewardedVideo = "InitialItem";
    while (true) {
        ads = AdManager::Instance();
        gc = GameController::Instance();
        if (!ads || !gc) break;
        if (ads->isRewardBasedVideoReady()) break;
        // A negative initialItem means nothing is chosen yet, so 0 already counts as a choice.
        // Waiting stops when the panel closes or an item is chosen, since the offer is then of no
        // use.
        if (!IsPanelShown() || gc->initialItem >= 0) break;
        co_await WaitFrame();
    }
    // Every way out of the loop ends here, including the one with a video ready: the buttons
    // become usable and the show waits for a tap.
    SetButtonDefaultView();
}

void LoadAdsInLevel::SetVideoInitialItem(int index) {
    GameController* gc = GameController::Instance();
    AdManager* ads = AdManager::GetOrCreate();
    if (!gc || !ads || !ValidIndex(index)) return;
    if (gc->initialItem >= 0) return;  // an item is chosen already (the blocker covers the buttons)
    // With no video ready, the tap only starts a new request; the player has to tap again once the
    // buttons return.
    if (!ads->isRewardBasedVideoReady()) {
        BeginVideoRequest();
        return;
    }
    // Always this panel's blocker, set right before the show: a blocker left
    // from an earlier request (another screen, maybe gone) must not get the item.
    ads->SetInitialItemBlocker(this, [this](int item) { InitialItemBlockerPanelOn(item); });
    // The choice is held here and not written to gc->initialItem, because the item is not earned
    // until the video has finished.
    LevelManagerState::initialItemHolder = index;
    SetLoadingView();
    ads->AddRewardedVideoStartedAction(this, [this] { SetButtonDefaultView(); });
    gc->lastClickedRewardedVideo = "InitialItem";
    ads->ShowRewardBasedVideo();
}

void LoadAdsInLevel::SetInitialItem(int index) {
    GameController* gc = GameController::Instance();
    if (!gc || !ValidIndex(index)) return;
    // A balance equal to the price is enough: 5 diamonds at a price of 5 buy the item and leave 0.
    if (gc->totalDiamond >= initialItemPrice) {
        InitialItemBlockerPanelOn(index);
        gc->totalDiamond -= initialItemPrice;
        if (Text* t = DiamondText.Get()) t->SetText(fmt::format("{}", gc->totalDiamond));
        gc->initialItem = index;
        // Saved last, so the lower balance and the chosen item are stored together.
        gc->Save();
    } else if (AudioSource* wrong = WrongSource.Get()) {
        wrong->Play();
    }
}

void LoadAdsInLevel::InitialItemBlockerPanelOn(int index) {
    // Checked again because the index can also come from the AdManager's blocker call, not just
    // from SetInitialItem.
    if (!ValidIndex(index)) return;
    StartRoutine(PlayInitialItemParticles(index), "PlayInitialItemParticles");
    if (Image* image = initialItemButtons[index]->ButtonImage()) image->SetColor({0, 1, 0, 1});
    if (GameObject* blocker = itemBlocker.Get()) blocker->SetActive(true);
    if (GameController* gc = GameController::Instance(); gc && gc->initialItemBlockerAction)
        gc->initialItemBlockerAction = nullptr;
}

Routine LoadAdsInLevel::PlayInitialItemParticles(int index) {
    // Not a coroutine itself: it passes on the routine made by PlayItemCelebration, so the
    // arguments are picked at the call. An invalid index hands over an empty button reference.
    return PlayItemCelebration(InitialItemPanelAnim, takeItemSource,
                               ValidIndex(index) ? initialItemButtons[static_cast<std::size_t>(index)] : Ref<InitialItemButtons>(),
                               initialItemParticlePref);
}

}  // namespace nova

/*
 * Runs the gift pop-up from press to payout. Start finds the scene objects, sets the texts and
 * binds the buttons. A service press then fills the shared pending fields (counter, flag, service
 * object, reward action) and starts the AwardUser routine. OnApplicationPause counts a return to
 * the foreground by taking the counter from 1 back to 0, and AwardUser pays when it finds 0 after
 * its wait. The payout saves coins and paid flag together, then swaps the button for the check
 * box. Those fields hold one press, so a second check must not start before AwardUser has cleared
 * them.
 */
#include "menus/social/SocialFollowScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppServices.h"
#include "engine/services/SocialService.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/main/CanvasHandler.h"
#include "state/GameController.h"
#include "state/text/TextHelpers.h"

namespace nova {

namespace {

constexpr SocialFollowScript::Service kServices[] = {
    SocialFollowScript::Service::Facebook, SocialFollowScript::Service::Twitter,
    SocialFollowScript::Service::Instagram, SocialFollowScript::Service::YouTube};

// The enumerator's value is the index into entries_, so the enum and the entries_ initializer must
// keep the same order: Instagram is 2 and takes the third entry.
int Index(SocialFollowScript::Service s) { return static_cast<int>(s); }

GameObject* Child(GameObject* root, const std::string& path) {
    // A null root gives null without a warning, so calls can be chained on objects that were not
    // found; a missing path under a real root is logged.
    Transform* t = root ? root->GetTransform().Find(path) : nullptr;
    if (root && !t) Log::warning("social pop-up: '{}' has no '{}'", root->Name(), path);
    return t ? &t->GetGameObject() : nullptr;
}

template <typename T>
T* ComponentAt(GameObject* root, const std::string& path) {
    GameObject* o = Child(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}

Button* ServiceButton(GameObject* service) { return service ? service->GetComponentInChildren<Button>(true) : nullptr; }

// The saved flag of a service (a PlayerData field of the game controller).
template <typename G>
auto& PaidFlag(G& gc, SocialFollowScript::Service service) {
    // G is deduced as const or non-const GameController, so the same switch serves Flag, which
    // writes through the reference, and IsPaid, which only reads.
    switch (service) {
        case SocialFollowScript::Service::Facebook: return gc.isFacebookLikeClicked;
        case SocialFollowScript::Service::Twitter: return gc.isTwitterFollowClicked;
        case SocialFollowScript::Service::Instagram: return gc.isInstagramFollowClicked;
        case SocialFollowScript::Service::YouTube: break;
    }
    return gc.isYouTubeSubscribeClicked;
}

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void SocialFollowScript::Reflect(Reflector& r) {
    r("facebookUrl", facebookUrl);
    r("twitterUrl", twitterUrl);
    r("instagramUrl", instagramUrl);
    r("youTubeUrl", youTubeUrl);
    r("pleaseWaitSeconds", pleaseWaitSeconds);
    r("checkSeconds", checkSeconds);
    r("rewardDelaySeconds", rewardDelaySeconds);
}

const char* SocialFollowScript::Name(Service service) {
    switch (service) {
        // These strings are also part of object paths: FindFields appends "Image", giving
        // "FacebookImage", so they must match the scene's object names and are not display text.
        case Service::Facebook: return "Facebook";
        case Service::Twitter: return "Twitter";
        case Service::Instagram: return "Instagram";
        case Service::YouTube: return "YouTube";
    }
    return "";
}

bool& SocialFollowScript::Flag(GameController& gc, Service service) { return PaidFlag(gc, service); }

bool SocialFollowScript::IsPaid(const GameController& gc, Service service) { return PaidFlag(gc, service); }

const std::string& SocialFollowScript::Address(Service service) const {
    switch (service) {
        case Service::Facebook: return facebookUrl;
        case Service::Twitter: return twitterUrl;
        case Service::Instagram: return instagramUrl;
        case Service::YouTube: break;
    }
    return youTubeUrl;
}

GameObject* SocialFollowScript::ServiceObject(Service service) const {
    switch (service) {
        case Service::Facebook: return FaceBookObj.Get();
        case Service::Twitter: return TwitterObj.Get();
        case Service::Instagram: return InstagramObj.Get();
        case Service::YouTube: break;
    }
    return YouTubeObj.Get();
}

// --- Before the first frame -------------------------------------------------------

void SocialFollowScript::Start() {
    // Must come first: the later steps use the references and the authored text values captured
    // here, and skip whatever was not found.
    FindFields();
    SetBackdrop(false);
    SetTextLanguage();
    SetGiftPulse(true);
    BindButtons();
    HideGiftWhenAllPaid();
}

void SocialFollowScript::FindFields() {
    GameObject* self = &GetGameObject();
    SocialFollowBlackPanel = ComponentAt<Image>(self, "SocialFollowBlackPanel");
    closeButton = ComponentAt<Button>(self, "PopUpPanel/CloseButton");
    PopUpAnim = ComponentAt<Animator>(self, "PopUpPanel");
    if (GameObject* gift = GameObject::Find("MainMenuCanvas/MainMenuPanel/SocialGiftButton"))
        socialGiftButton = gift->GetComponent<Button>();
    else
        Log::warning("social pop-up: no gift button at MainMenuCanvas/MainMenuPanel/SocialGiftButton");
    // The service objects must be set before the loop below, which reads them through
    // ServiceObject.
    FaceBookObj = Child(self, "PopUpPanel/SocialButtons/Facebook");
    TwitterObj = Child(self, "PopUpPanel/SocialButtons/Twitter");
    InstagramObj = Child(self, "PopUpPanel/SocialButtons/Instagram");
    YouTubeObj = Child(self, "PopUpPanel/SocialButtons/YouTube");
    if (Button* b = closeButton.Get()) closeLabel_.Capture(b->GetGameObject().GetComponentInChildren<Text>(true));
    title_.Capture(ComponentAt<Text>(self, "PopUpPanel/HeaderBar/Title"));
    for (Service s : kServices) {
        GameObject* o = ServiceObject(s);
        Entry& e = entries_[Index(s)];
        if (Button* b = ServiceButton(o)) e.label.Capture(b->GetGameObject().GetComponentInChildren<Text>(true));
        if (GameObject* picture = Child(o, std::string(Name(s)) + "Image"))
            e.description.Capture(picture->GetComponentInChildren<Text>(true));
    }
}

void SocialFollowScript::BindButtons() {
    if (Button* gift = socialGiftButton.Get()) gift->onClick.AddListener([this] { OpenPopUp(); }, this);
    if (Button* close = closeButton.Get()) close->onClick.AddListener([this] { ClosePopUp(); }, this);
    GameController* gc = GameController::Instance();
    for (Service s : kServices) {
        // A service already paid in the save shows its check box from the start and gets no
        // listener. Without a game controller all services are bound as unpaid, and
        // OnServiceButton looks for the controller again at the press.
        if (gc && IsPaid(*gc, s)) {
            ShowPaid(s);
            continue;
        }
        if (Button* b = ServiceButton(ServiceObject(s)))
            b->onClick.AddListener([this, s] { OnServiceButton(s); }, this);
    }
}

void SocialFollowScript::OnDestroy() {
    // The listeners capture this, so they must go with the component. The gift button is found by
    // a global path, outside this object's own lookups, and may outlive it.
    for (Button* b : {socialGiftButton.Get(), closeButton.Get()})
        if (b) b->onClick.RemoveListeners(this);
    for (Service s : kServices)
        if (Button* b = ServiceButton(ServiceObject(s))) b->onClick.RemoveListeners(this);
}

void SocialFollowScript::SetTextLanguage() {
    GameController* gc = GameController::Instance();
    // Without a controller or language manager the texts keep what they had.
    if (!gc || !gc->LMan) return;
    closeLabel_.DisplayTextAndChangeFont(*gc, "Close", true);
    title_.DisplayTextAndChangeFont(*gc, "SocialFollowTitle", true);
    // The reward is formatted by the current culture and put into the description's placeholder.
    // The result is finished text and no longer a key, hence the direct display call in the loop.
    const std::string amount = TextHelpers::Highlight(gc->culture.FormatN0(kSocialReward));
    for (Entry& e : entries_) {
        e.label.DisplayTextAndChangeFont(*gc, e.labelKey, true);
        e.description.DisplayTextDirectlyAndChangeFont(
            *gc, TextHelpers::ReplacePlaceholder(gc->LMan->getString(e.descriptionKey), amount), true);
    }
}

// --- The pop-up -----------------------------------------------------------------

void SocialFollowScript::SetBackdrop(bool on) {
    if (Image* backdrop = SocialFollowBlackPanel.Get()) backdrop->SetEnabled(on);
}

void SocialFollowScript::SetGiftPulse(bool on) {
    Button* gift = socialGiftButton.Get();
    // A missing gift button and a button without an animator both end as null here, and the pulse
    // is skipped.
    if (Animator* a = gift ? gift->GetGameObject().GetComponent<Animator>() : nullptr) a->SetBool("AnimOn", on);
}

void SocialFollowScript::OpenPopUp() {
    SetGiftPulse(false);
    if (CanvasHandler* handler = CanvasHandler::TryInstance()) handler->PlayNextFXSource();
    if (Animator* a = PopUpAnim.Get()) a->SetBool("IsCanvasOn", true);
    SetBackdrop(true);
}

void SocialFollowScript::ClosePopUp() {
    SetGiftPulse(true);
    if (CanvasHandler* handler = CanvasHandler::TryInstance()) handler->PlayClosePopUpFXSource();
    if (Animator* a = PopUpAnim.Get()) a->SetBool("IsCanvasOn", false);
    SetBackdrop(false);
}

// --- A service's press ---------------------------------------------------------------

void SocialFollowScript::OnServiceButton(Service service) {
    CanvasHandler* handler = CanvasHandler::TryInstance();
    // Tested before any pending field changes, so an offline press leaves nothing to undo and can
    // simply be repeated.
    if (!AppServices::IsInternetReachable()) {
        if (handler) handler->NotificationPanelOn("NotInternetConnection", true);
        return;
    }
    GameController* gc = GameController::Instance();
    // One check at a time (the "please wait" pop-up covers the buttons while
    // it runs), and a service pays once.
    if (!gc || award_.IsRunning() || IsPaid(*gc, service)) return;
    // AwardUser resets the counter when it ends, so this goes from 0 to 1, meaning that a return
    // to the foreground is still awaited.
    socialFollowCounter += 1;
    isSocialFollowButtonsClicked = true;
    currentSocialObj = ServiceObject(service);
    // Runs seconds after the press, so it looks the controller up again. The flag is set before
    // HandleButtonRewards because that method saves the game and then tests whether all services
    // are paid.
    rewardAction = [this, service] {
        if (GameController* g = GameController::Instance()) Flag(*g, service) = true;
        HandleButtonRewards();
    };
    // The address is passed by value, so the routine keeps its own copy across its waits.
    award_ = StartRoutine(AwardUser(Address(service)), "AwardUser");
}

// Ends after the check: the page opened, about 2.55 s of foreground time, and
// the reward when the game went away and came back meanwhile.
Routine SocialFollowScript::AwardUser(std::string address) {
    if (CanvasHandler* handler = CanvasHandler::TryInstance()) handler->NotificationPanelOn("PleaseWait", false);
    co_await WaitSeconds(pleaseWaitSeconds);
    AppServices::OpenUrl(address);
    // Only time in the foreground counts: on a phone the game is stopped
    // while the other app shows; on the desktop the window has lost focus.
    float waited = 0;
    // Frames spent in the background add nothing. With checkSeconds at 2, a player who leaves
    // after 0.5 s still has 1.5 s of check left on coming back, which leaves time for the return
    // to be counted.
    while (waited < checkSeconds) {
        co_await WaitFrame();
        if (!inBackground_) waited += Time::DeltaTime();
    }
    // The waiting notice is taken down whatever the outcome, and before the reward puts up its own
    // notification.
    if (CanvasHandler* handler = CanvasHandler::TryInstance()) handler->NotificationPanelOff();
    // 0 means the game came back to the foreground during the check. If it never left, the counter
    // is still 1 and the press ends unpaid, but the service can be pressed again.
    if (socialFollowCounter == 0) {
        co_await WaitSeconds(rewardDelaySeconds);
        // Moving the action into a local empties the member before the call, so one press cannot
        // pay twice.
        if (auto reward = std::move(rewardAction)) reward();
    }
    // Cleared after the reward has run, since HandleButtonRewards still needs currentSocialObj to
    // find the service.
    isSocialFollowButtonsClicked = false;
    socialFollowCounter = 0;
    currentSocialObj = nullptr;
    rewardAction = nullptr;
}

void SocialFollowScript::OnApplicationPause(bool paused) {
    inBackground_ = paused;
    if (paused) return;
    // Back in the foreground: the pending press saw its round trip. Counted
    // once however often the game went away during the check.
    if (isSocialFollowButtonsClicked && socialFollowCounter > 0) socialFollowCounter -= 1;
    // Reported on every return, whether or not a press is pending.
    SocialService::Get().ReportActivation();
}

void SocialFollowScript::HandleButtonRewards() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // Coins are added before Save, and the caller has already set the paid flag, so one save holds
    // both. A balance of 500 becomes 2500.
    gc->totalCoins += kSocialReward;
    CanvasHandler* handler = CanvasHandler::TryInstance();
    if (handler) handler->UpdateMoneyText();
    gc->Save();
    if (handler) handler->NotificationPanelOn("Coins", "RewardedDesc", kSocialReward);
    // The paid service is recognised by comparing its object with the one remembered at the press.
    for (Service s : kServices)
        if (ServiceObject(s) == currentSocialObj.Get()) ShowPaid(s);
    HideGiftWhenAllPaid();
}

// Used both at start for services paid earlier and right after a payout; missing children are
// skipped.
void SocialFollowScript::ShowPaid(Service service) {
    GameObject* o = ServiceObject(service);
    Show(Child(o, "CheckBox"), true);
    if (Button* b = ServiceButton(o)) {
        b->onClick.RemoveListeners(this);
        b->GetGameObject().SetActive(false);
    }
}

void SocialFollowScript::HideGiftWhenAllPaid() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // One unpaid service is enough to keep the gift button. At start this covers a save in which
    // all four were paid before.
    for (Service s : kServices)
        if (!IsPaid(*gc, s)) return;
    if (Button* gift = socialGiftButton.Get()) gift->GetGameObject().SetActive(false);
}

}  // namespace nova

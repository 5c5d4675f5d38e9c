/*
 * Draws the state of the running video and removes itself when there is none. Open builds the card
 * from its template and keeps it in gOpen; Refresh then polls AdService::CurrentVideo each frame,
 * so the worker thread never touches the UI. The skip button goes the other way, through
 * AdService::Skip, and the card closes once a later poll finds the video gone.
 */
#include "engine/services/AdVideoOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <cmath>

namespace nova {
namespace {
Ref<AdVideoOverlay> gOpen;
}

void AdVideoOverlay::Reflect(Reflector& r) {
    r("card", card);
    r("countdownText", countdownText);
    r("progressFill", progressFill);
    r("spinner", spinner);
    r("skipButtonObject", skipButtonObject);
    r("skipButton", skipButton);
}

// A card already being destroyed counts as not open, so the next video gets a fresh one.
AdVideoOverlay* AdVideoOverlay::Current() {
    AdVideoOverlay* o = gOpen.Get();
    return o && !o->IsDestroying() ? o : nullptr;
}

// Call it after AdService::Show: the Refresh below closes the card at once when no video is
// showing.
AdVideoOverlay* AdVideoOverlay::Open() {
    if (AdVideoOverlay* open = Current()) return open;
    std::shared_ptr<const Template> t = Template::Load("AdVideoCard");
    if (!t) {
        Log::error("Advertising service: the video card template \"AdVideoCard\" is missing; the video plays unseen");
        return nullptr;
    }
    GameObject* root = Engine::Get().Instantiate(*t);
    if (!root) return nullptr;
    auto* overlay = root->GetComponent<AdVideoOverlay>();
    if (!overlay) {
        Log::error("Advertising service: \"AdVideoCard\" has no AdVideoOverlay at its root");
        Engine::Get().Destroy(root);
        return nullptr;
    }
    Engine::Get().DontDestroyOnLoad(root);
    gOpen = overlay;
    overlay->Refresh();
    return overlay;
}

void AdVideoOverlay::Awake() {
    if (Button* b = skipButton.Get()) b->onClick.AddListener([] { AdService::Get().Skip(); }, this);
    if (GameObject* s = skipButtonObject.Get()) s->SetActive(false);
}

void AdVideoOverlay::OnDestroy() {
    // A newer card may have taken the slot already, so only its own entry is cleared.
    if (gOpen.Get() == this) gOpen.Reset();
}

void AdVideoOverlay::Update() { Refresh(); }

void AdVideoOverlay::Refresh() {
    // Refresh can run again before the object is gone; this prevents a second Destroy.
    if (closing_) return;
    const AdService::VideoState v = AdService::Get().CurrentVideo();
    if (!v.showing) {
        closing_ = true;
        Engine::Get().Destroy(&GetGameObject());
        return;
    }
    const double left = std::max(0.0, v.length - v.elapsed);
    // Rounded up: 3.2 s into a 6 s video leaves 2.8 s and shows 3, and 0 appears only when no time
    // is left.
    if (Text* t = countdownText.Get()) t->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    // A video of length 0 shows a full bar instead of dividing by zero.
    if (Image* fill = progressFill.Get()) fill->SetFillAmount(v.length > 0 ? float(v.elapsed / v.length) : 1.0f);
    // The fraction of the current second: 3.2 s elapsed gives a fill of 0.2.
    if (Image* s = spinner.Get()) s->SetFillAmount(float(v.elapsed - std::floor(v.elapsed)));
    if (GameObject* skip = skipButtonObject.Get(); skip && skip->ActiveSelf() != v.skippable) skip->SetActive(v.skippable);
    if (GameObject* c = card.Get()) {
        // Real time: the game may be paused under the video.
        const float pulse = 1.0f + 0.025f * float(std::sin(Time::RealTime() * 5.0));
        c->GetTransform().SetLocalScale({pulse, pulse, 1.0f});
    }
}

}  // namespace nova

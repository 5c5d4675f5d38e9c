/*
 * Keeps the fire state of an item slot's button, its glow and its weapon timer. Press and Release,
 * called by pointer events or by other inputs, set `isClicked`, and ItemTimerOn uses up weapon
 * time while it is set. TimerBarExtraTimeAnim can run beside that timer: both share `currentTime`
 * and `itemTimerOff`, and `timerBarAnimOn` decides which of the two moves the bar. A static list
 * of all buttons lets ForSlot find one without walking the scene in the usual case.
 */
#include "flight/controls/FireButtonEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Image.h"
#include "flight/RaceLink.h"
#include "flight/controls/ControlSettings.h"
#include "race/director/RaceState.h"

#include <algorithm>

namespace nova {

namespace {
// Gives null for an empty name or a template that does not load, so callers must check the result.
GameObject* SpawnUnder(const std::string& name, Transform& parent) {
    if (name.empty()) return nullptr;
    auto t = Template::Load(name);
    if (!t) return nullptr;
    return Engine::Get().Instantiate(*t, &parent);
}

// A total of zero or less counts as fully used, which avoids the division and shows an empty bar.
float UsedShare(float used, float total) { return total > 0 ? used / total : 1.0f; }
}  // namespace

void FireButtonEvents::Reflect(Reflector& r) {
    r("itemSlot", itemSlot);
    r("timerOrangeBar", timerOrangeBar);
    r("pressedItemParticlePref", pressedItemParticlePref);
    r("increasingTimerBarParticlePref", increasingTimerBarParticlePref);
}

// Copying is deleted, so this and the destructor keep each living button in the list exactly once.
FireButtonEvents::FireButtonEvents() { live_.push_back(this); }

FireButtonEvents::~FireButtonEvents() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

FireButtonEvents* FireButtonEvents::ForSlot(int slot) {
    // What the walk below could find: an active, live button of the slot in a scene.
    FireButtonEvents* candidate = nullptr;
    int candidates = 0;
    for (FireButtonEvents* b : live_)
        if (b->itemSlot == slot && !b->IsDestroying() && b->GetGameObject().ActiveInHierarchy()) {
            candidate = b;
            ++candidates;
        }
    // No candidate means no walk is needed, and a single one only has to prove that it belongs to
    // the scene.
    if (candidates == 0) return nullptr;
    if (candidates == 1) {
        // A button can be alive under a root the engine does not list; such a button is not in the
        // scene and gives null.
        const auto& roots = Engine::Get().Roots();
        GameObject* root = &candidate->GetTransform().Root().GetGameObject();
        return std::find(roots.begin(), roots.end(), root) != roots.end() ? candidate : nullptr;
    }
    // With several candidates the order of the roots and their children decides: the first match
    // ends the walk.
    FireButtonEvents* found = nullptr;
    for (GameObject* root : Engine::Get().Roots())
        if (root->VisitComponentsInChildren([&](Component& c) {
                auto* b = dynamic_cast<FireButtonEvents*>(&c);
                if (!b || b->itemSlot != slot) return false;
                found = b;
                return true;
            }))
            break;
    return found;
}

void FireButtonEvents::Start() {
    if (GameObject* glow = SpawnUnder(pressedItemParticlePref, GetTransform())) {
        pressedItemParticle = glow;
        // Cleared as well as stopped, so that no glow shows before the first press.
        if (ParticleSystem* ps = PressedGlow()) ps->Stop(true, StopBehavior::StopEmittingAndClear);
    }
}

ParticleSystem* FireButtonEvents::PressedGlow() const {
    GameObject* glow = pressedItemParticle.Get();
    return glow ? glow->GetComponentInChildren<ParticleSystem>(true) : nullptr;
}

GameObject* FireButtonEvents::TimerFrame() const {
    Image* bar = timerOrangeBar.Get();
    if (!bar) return nullptr;
    Transform* parent = bar->GetTransform().Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

void FireButtonEvents::OnPointerDown(PointerEventData&) { Press(); }
void FireButtonEvents::OnPointerUp(PointerEventData&) { Release(); }

// Each call counts as a press, even if the button is already down, but a glow that is playing is
// not restarted.
void FireButtonEvents::Press(FireSource source) {
    source_ = source;
    FireInputs::Current().Pressed(source);
    isClicked = true;
    if (ParticleSystem* ps = PressedGlow(); ps && !ps->IsPlaying()) ps->Play();
    if (RaceLink::LastClickedFireButton() != &GetGameObject()) RaceLink::SetLastClickedFireButton(GetGameObject());
}

void FireButtonEvents::Release() {
    // Without manual fire `isClicked` stays set after the finger lifts, so the weapon goes on
    // firing; the glow stops either way.
    if (ControlSettings::Current().manualFire) isClicked = false;
    StopPressedParticle();
}

void FireButtonEvents::StopPressedParticle() {
    if (ParticleSystem* ps = PressedGlow(); ps && ps->IsPlaying()) ps->Stop();
}

void FireButtonEvents::StartItemTimer(bool isShield) { StartRoutine(ItemTimerOn(isShield), "ItemTimerOn"); }
void FireButtonEvents::StartExtraTimeAnim() { StartRoutine(TimerBarExtraTimeAnim(), "TimerBarExtraTimeAnim"); }

Routine FireButtonEvents::ItemTimerOn(bool isShield) {
    if (GameObject* frame = TimerFrame()) frame->SetActive(true);
    currentTime = 0.0f;
    itemTimerOff = false;
    // The weapon time is read anew each frame, so a change while the timer runs moves its end.
    while (currentTime <= RaceLink::WeaponTime()) {
        const RaceState& race = RaceState::Current();
        // Tested before the end conditions: during a pause the timer neither counts nor ends.
        if (race.Paused()) {
            co_await WaitFrame();
            continue;
        }
        if (race.PlayerDead() || itemTimerOff) break;
        // A shield uses up its time without the button; other items do so only while it is
        // clicked.
        if (isClicked || isShield) {
            currentTime += Time::DeltaTime();
            // While the reward animation runs it owns the bar, but the time above keeps counting.
            if (!timerBarAnimOn)
                if (Image* bar = timerOrangeBar.Get()) bar->SetFillAmount(1.0f - UsedShare(currentTime, RaceLink::WeaponTime()));
        }
        co_await WaitFrame();
    }
    // Every way out of the loop comes here, hiding the frame and refilling the bar for the next
    // item. Both are looked up again because they may have gone during a wait.
    if (GameObject* frame = TimerFrame()) frame->SetActive(false);
    if (Image* bar = timerOrangeBar.Get()) bar->SetFillAmount(1.0f);
}

Routine FireButtonEvents::TimerBarExtraTimeAnim() {
    GameObject* sparkle = nullptr;
    if (GameObject* frame = TimerFrame()) sparkle = SpawnUnder(increasingTimerBarParticlePref, frame->GetTransform());
    // The sparkle may be destroyed while this routine waits, so it is held by Ref and checked at
    // each use.
    Ref<GameObject> sparkleRef = sparkle;
    if (sparkle)
        if (auto* ps = sparkle->GetComponentInChildren<ParticleSystem>(true)) ps->Play();

    const float weaponTime = RaceLink::WeaponTime();
    // For example, 6 s used of a 10 s weapon with a share of 0.25 becomes 3.5 s; the lower limit
    // stops a large reward from making the used time negative.
    currentTime = std::max(0.0f, currentTime - weaponTime * RaceLink::DoubleKillExtraTimeRewardPercentage());
    timerBarAnimOn = true;
    const float startFill = timerOrangeBar ? timerOrangeBar->FillAmount() : 1.0f;
    float t = 0.0f;
    bool first = true;
    while (first || t < 1.0f) {
        first = false;
        const RaceState& race = RaceState::Current();
        if (race.Paused()) {
            co_await WaitFrame();
            continue;
        }
        if (race.PlayerDead() || itemTimerOff) break;
        // The target is worked out each frame because ItemTimerOn may still be counting. From a
        // fill of 0.4 toward 0.65, half way gives 0.525.
        const float fill = Mathf::Lerp(startFill, 1.0f - UsedShare(currentTime, RaceLink::WeaponTime()), t);
        if (Image* bar = timerOrangeBar.Get()) bar->SetFillAmount(fill);
        // The sparkle turns with the fill, a quarter bar being 90 degrees.
        if (GameObject* s = sparkleRef.Get()) s->GetTransform().SetLocalRotation(Rotation::Euler(0, 0, fill * 360.0f));
        t += Time::DeltaTime() / 1.5f;
        co_await WaitFrame();
    }
    // Gives the bar back to ItemTimerOn; left set, the bar would stand still while the time ran
    // on.
    timerBarAnimOn = false;
    if (GameObject* s = sparkleRef.Get()) {
        if (auto* ps = s->GetComponentInChildren<ParticleSystem>(true)) ps->Stop();
        Engine::Get().Destroy(s, 2.0f);
    }
}

}  // namespace nova

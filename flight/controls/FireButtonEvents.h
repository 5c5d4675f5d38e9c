#pragma once
// The fire button of one item slot: `isClicked` is the fire signal the
// player's weapons poll; its radial timer shows how much weapon time is left.
// Pointer presses reach it through the UI; the desktop keys and game
// controllers press it through Press and Release.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/core/PointerHandlers.h"
#include "flight/controls/FireInputs.h"

#include <string>
#include <vector>

namespace nova {

class Image;
class ParticleSystem;

class FireButtonEvents : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    int itemSlot = 0;               // 0 or 1: which item slot this button fires
    bool isClicked = false;
    Ref<Image> timerOrangeBar;      // radial fill; its parent is the timer's frame
    bool itemTimerOff = false;
    bool timerBarAnimOn = false;
    float currentTime = 0;          // weapon time used, seconds
    std::string pressedItemParticlePref;
    Ref<GameObject> pressedItemParticle;
    std::string increasingTimerBarParticlePref;

    FireButtonEvents();
    FireButtonEvents(const FireButtonEvents&) = delete;
    FireButtonEvents& operator=(const FireButtonEvents&) = delete;
    ~FireButtonEvents() override;

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // What a finger does on the button (the keys, a controller and the bot
    // press it too, and say so).
    void Press(FireSource source = FireSource::Pointer);
    void Release();
    // Who pressed the button last.
    FireSource LastSource() const { return source_; }
    void StopPressedParticle();

    // The radial timer while a weapon runs: ends when the weapon time is used
    // up, when the player dies, when the inventory sets itemTimerOff, or with
    // the button. Holds (does not count) while the race is paused.
    Routine ItemTimerOn(bool isShield);
    // The double-kill reward: gives back part of the used time and animates
    // the bar up over 1.5 s; ends early like ItemTimerOn.
    Routine TimerBarExtraTimeAnim();
    // Starting them by name, as the weapons and the inventory do.
    void StartItemTimer(bool isShield);
    void StartExtraTimeAnim();

    // The button of an item slot in the scene (null when there is none). The
    // scene is only walked when several live buttons could answer.
    static FireButtonEvents* ForSlot(int slot);

private:
    GameObject* TimerFrame() const;
    ParticleSystem* PressedGlow() const;

    FireSource source_ = FireSource::Pointer;
    static inline std::vector<FireButtonEvents*> live_;  // every button in existence
};

}  // namespace nova

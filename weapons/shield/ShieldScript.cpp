/*
 * Runs the shield from the first press to the end of its time. The routine waits for the press,
 * raises the shield through `SetUp(true)`, counts unpaused frame time and lowers it through
 * `SetUp(false)` before it empties the slot. `SetUp` is the one place that switches bubble, glow,
 * sound and the director's flag, so that they change together.
 */
#include "weapons/shield/ShieldScript.h"

#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Image.h"
#include "state/audio/SoundController.h"
#include "flight/controls/FireButtonEvents.h"
#include "race/director/HelperScript.h"
#include "scenery/effects/MeshEffectScript.h"
#include "state/GameController.h"
#include "weapons/mounts/WeaponSounds.h"

namespace nova {

void ShieldScript::Reflect(Reflector& r) { r("bubble", bubble); }

void ShieldScript::Start() {
    if (SoundController* sound = SoundController::Instance())
        source = WeaponSounds::Make(sound->shieldFX, GetGameObject(), true);
    if (GameObject* b = bubble.Get()) b->SetActive(false);
}

void ShieldScript::StartShooting(int slot, float) { StartRoutine(Shooting(slot), "Shooting"); }

void ShieldScript::SetUp(bool up) {
    up_ = up;
    if (GameObject* b = bubble.Get()) b->SetActive(up);
    // The shield's glow over the hull, for as long as it is up.
    if (up)
        glow_ = MeshEffectScript::PlayOnShip(Ship(), MeshEffectScript::kShieldEffect, 0, false);
    else if (MeshEffectScript* g = glow_.Get())
        g->End();
    // The director keeps a single flag for the player, so a computer ship's shield must not touch
    // it.
    if (Ship().CompareTag("Player"))
        if (HelperScript* director = HelperScript::Instance()) director->isShieldTaken = up;
    if (up)
        WeaponSounds::Play(source, 0.9f, 0.8f);
    else
        WeaponSounds::Stop(source);
}

Routine ShieldScript::Shooting(int slot) {
    FireButtonEvents* fb = Button(slot);
    if (fb && fb->timerOrangeBar)
        if (Transform* frame = fb->timerOrangeBar->GetTransform().Parent()) frame->GetGameObject().SetActive(true);
    for (Armed a = CheckArmed(slot); a != Armed::Fire; a = CheckArmed(slot)) {
        // The ship died before the press: the slot is emptied, and as the shield was never raised
        // there is nothing to lower.
        if (a == Armed::Dead) {
            EndItem(slot);
            co_return;
        }
        co_await WaitFrame();
    }
    if (GameController* gc = GameController::Instance()) ++gc->usingShield;
    CountShot(slot);
    SetUp(true);
    // The button is fetched again because the wait for the press may have lasted many frames.
    if ((fb = Button(slot))) fb->StartItemTimer(true);
    // The weapon time is read anew each frame, so a change to it while the shield is up still
    // counts. Paused frames skip the addition to the timer.
    for (float timer = 0; timer <= WeaponTime();) {
        if (Paused()) {
            co_await WaitFrame();
            continue;
        }
        // Leaving the loop rather than the routine lets the shield come down and the slot empty as
        // at a normal end.
        if (ShipDead()) break;
        timer += Time::DeltaTime();
        co_await WaitFrame();
    }
    SetUp(false);
    EndItem(slot);
}

}  // namespace nova

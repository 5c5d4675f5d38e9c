/*
 * Answers the flight code by looking up the director afresh on each call, so one that appears or
 * goes away is noticed at the next call. With no director, the reads fall back to constants, the
 * last fire button is kept here, and ship data comes back empty.
 */
#include "flight/RaceLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "race/director/HelperScript.h"

namespace nova {

namespace {
constexpr float kWeaponTimeWithoutDirector = 5.0f;
constexpr float kDoubleKillShareWithoutDirector = 0.25f;
Ref<GameObject> lastClickedWithoutDirector;
}  // namespace

namespace RaceLink {

float WeaponTime() {
    if (HelperScript* h = HelperScript::Instance()) return h->weaponTime;
    return kWeaponTimeWithoutDirector;
}

float DoubleKillExtraTimeRewardPercentage() {
    if (HelperScript* h = HelperScript::Instance()) return h->doubleKillExtraTimeRewardPercentage;
    return kDoubleKillShareWithoutDirector;
}

void SetLastClickedFireButton(GameObject& button) {
    if (HelperScript* h = HelperScript::Instance()) {
        h->lastClickedFireButton = &button;
        return;
    }
    // Kept apart from the director's own field: a button recorded here is not handed over, and
    // while a director exists LastClickedFireButton reads only the director's.
    lastClickedWithoutDirector = &button;
}

GameObject* LastClickedFireButton() {
    if (HelperScript* h = HelperScript::Instance()) return h->lastClickedFireButton.Get();
    return lastClickedWithoutDirector.Get();
}

std::optional<PlayerShipValues> InitializePlayerShipData(GameObject& playerShip) {
    if (HelperScript* h = HelperScript::Instance()) {
        const PlayerShipData d = h->InitializePlayerShipData(playerShip);
        return PlayerShipValues{d.handling, d.desiredVelocity, d.startingHealth};
    }
    return std::nullopt;
}

}  // namespace RaceLink

}  // namespace nova

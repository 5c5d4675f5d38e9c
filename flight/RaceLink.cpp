/*
 * Gives flight code one place to ask for race state, with or without the race director. When the
 * director is built in and a HelperScript exists, values come from it; otherwise from defaults
 * that tests can set. Race flags can also come from an active RaceFlagsSource, which Flags asks
 * first.
 */
#include "flight/RaceLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#ifdef NOVA_FLIGHT_USES_DIRECTOR
#include "race/director/HelperScript.h"
#endif

namespace nova {

namespace {
struct TestValues {
    float weaponTime = 5.0f;
    bool finishGame = false;
    Ref<GameObject> lastClicked;
};
TestValues& Values() {
    static TestValues v;
    return v;
}
}  // namespace

namespace RaceLink {

class DirectorFlagsSource final : public RaceFlagsSource {
public:
    // Calls DirectorFlags and not Flags, which would ask the active source again, possibly this
    // one.
    RaceFlags CurrentRaceFlags() const override { return DirectorFlags(); }
};
DirectorFlagsSource& SharedSource() {
    static DirectorFlagsSource source;
    return source;
}
// Number of shares not yet released; the source is withdrawn only when the last one goes.
static int shareCount = 0;

RaceFlags Flags() {
    if (RaceFlagsSource::Active()) return RaceFlagsSource::Current();
    return DirectorFlags();
}

void ShareDirectorFlags() {
    ++shareCount;
    // A source that is already active keeps its place, but the share is still counted, so each
    // call needs its release.
    if (!RaceFlagsSource::Active()) RaceFlagsSource::SetActive(&SharedSource());
}

void ReleaseDirectorFlags() {
    // An extra release at zero does nothing and cannot make the count negative.
    if (shareCount > 0 && --shareCount == 0) RaceFlagsSource::ClearActive(&SharedSource());
}

RaceFlags DirectorFlags() {
#ifdef NOVA_FLIGHT_USES_DIRECTOR
    if (HelperScript* h = HelperScript::Instance()) {
        RaceFlags f;
        f.counterDownDone = h->counterDownDone;
        f.isDead = h->isDead;
        f.isPaused = h->isPaused;
        f.isPanningCameraOut = h->isPanningCameraOut;
        return f;
    }
#endif
    // No director: flags with their default values.
    return {};
}

bool IsFinishGame() {
#ifdef NOVA_FLIGHT_USES_DIRECTOR
    if (!RaceFlagsSource::Active())
        if (HelperScript* h = HelperScript::Instance()) return h->isFinishGame;
#endif
    return Values().finishGame;
}

// Five seconds without a HelperScript, unless a test has set another time.
float WeaponTime() {
#ifdef NOVA_FLIGHT_USES_DIRECTOR
    if (HelperScript* h = HelperScript::Instance()) return h->weaponTime;
#endif
    return Values().weaponTime;
}

float DoubleKillExtraTimeRewardPercentage() {
#ifdef NOVA_FLIGHT_USES_DIRECTOR
    if (HelperScript* h = HelperScript::Instance()) return h->doubleKillExtraTimeRewardPercentage;
#endif
    return 0.25f;
}

// Stored on the same side that LastClickedFireButton reads: the HelperScript if there is one, else
// the test values.
void SetLastClickedFireButton(GameObject& button) {
#ifdef NOVA_FLIGHT_USES_DIRECTOR
    if (HelperScript* h = HelperScript::Instance()) {
        h->lastClickedFireButton = &button;
        return;
    }
#endif
    Values().lastClicked = &button;
}

GameObject* LastClickedFireButton() {
#ifdef NOVA_FLIGHT_USES_DIRECTOR
    if (HelperScript* h = HelperScript::Instance()) return h->lastClickedFireButton.Get();
#endif
    return Values().lastClicked.Get();
}

// Empty without a director, so callers must be ready to go on without these values.
std::optional<PlayerShipValues> InitializePlayerShipData([[maybe_unused]] GameObject& playerShip) {
#ifdef NOVA_FLIGHT_USES_DIRECTOR
    if (HelperScript* h = HelperScript::Instance()) {
        const PlayerShipData d = h->InitializePlayerShipData(playerShip);
        return PlayerShipValues{d.handling, d.desiredVelocity, d.startingHealth};
    }
#endif
    return std::nullopt;
}

void SetTestWeaponTime(float seconds) { Values().weaponTime = seconds; }
void SetTestFinishGame(bool finished) { Values().finishGame = finished; }
// Also forgets the last clicked button, besides restoring five seconds and an unfinished game.
void ClearTestValues() { Values() = TestValues(); }

}  // namespace RaceLink

}  // namespace nova

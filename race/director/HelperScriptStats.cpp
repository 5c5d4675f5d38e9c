// Kill tracking and race statistics of the race director.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "state/save/LifetimeKills.h"
#include "race/missions/CoinRounding.h"
#include "race/missions/PlayerKillReceiver.h"
#include "state/GameController.h"

#include <cstdint>
#include <algorithm>

namespace nova {

namespace {

PlayerKillReceiver* KillReceiverOf(GameObject* ship) {
    return ship ? ship->GetComponent<PlayerKillReceiver>() : nullptr;
}

// The player's ship ramming a computer ship to death.
constexpr std::string_view kRamCredit = "PlayerShip";
constexpr std::string_view kRamWord = "ShipCollision";
constexpr float kWeaponKillHealthBonus = 0.15f;
constexpr float kRamKillHealthBonus = 0.3f;

}  // namespace

// Returns the address of the counter so that this one switch serves both SaveLevelStatus, which
// increments it, and KillsWith, which reads it. Null means that the weapon has no kill count, as
// with the shield.
int* HelperScript::KillCounter(Weapon weapon) {
    switch (weapon) {
        case Weapon::Bullet: return &killWithBullet;
        case Weapon::GuidedMissile: return &killWithMissile;
        case Weapon::PlasmaBeam: return &killWithPlasmaBeam;
        case Weapon::Bomb: return &killWithBomb;
        case Weapon::LightningGun: return &killWithLightningGun;
        case Weapon::Shield: return nullptr;
    }
    return nullptr;
}

int HelperScript::KillsWith(Weapon weapon) const {
    // The cast only allows the lookup to be shared; the counter is read and not changed.
    const int* counter = const_cast<HelperScript*>(this)->KillCounter(weapon);
    return counter ? *counter : 0;
}

// Takes an event word and routes it: boosts and deaths are just counted, while a ramming or weapon
// kill also goes through FinishKillCredit. A word that matches nothing is ignored.
void HelperScript::SaveLevelStatus(const std::string& statu) {
    if (statu == "BoostRegion") {
        ++usingBoost;
        return;
    }
    if (statu == "Death") {
        ++playerDeath;
        return;
    }
    if (statu == kRamCredit) {
        ++smashing;
        FinishKillCredit(std::string(kRamWord), kRamKillHealthBonus);
        return;
    }
    if (const std::optional<Weapon> weapon = WeaponOfPlayerCredit(statu)) {
        if (int* counter = KillCounter(*weapon)) {
            ++*counter;
            FinishKillCredit(std::string(InfoOf(*weapon).killWord), kWeaponKillHealthBonus);
        }
    }
}

void HelperScript::FinishKillCredit(const std::string& weaponWord, float healthBonus) {
    // The total is raised before CheckDoubleKill starts, because that routine takes the total as
    // its baseline. Raised later, the first kill would pass for the second one.
    ++totalKill;
    weaponUsedLastKilling = weaponWord;
    if (PlayerKillReceiver* r = KillReceiverOf(playerShip.Get())) {
        r->GiveExtraHealth(healthBonus);
        r->KillingMeshEffect();
    }
    // While a check is running, a further kill starts no new one; the running check notices it
    // through totalKill.
    if (!doubleKillCheckOn) StartRoutine(CheckDoubleKill(), "CheckDoubleKill");
    // The old notification is stopped first, or two routines would move the same panel. The new
    // one begins from wherever the panel stands at that moment.
    StopRoutine(killNotificationRoutine);
    killNotificationRoutine = StartRoutine(KillNotificationOn(), "KillNotificationOn");
}

Routine HelperScript::KillNotificationOn() {
    RectTransform* rect = totalKillNotification.Get();
    if (!rect) co_return;
    const Vec2 fromPos = rect->AnchoredPosition();
    const Vec3 fromScale = rect->GetTransform().LocalScale();
    const Vec2 targetPos{-518.0f, 234.85f};
    const Vec3 targetScale{1, 1, 1};
    if (Text* t = killValueText.Get())
        t->SetText(GameController::ChangeRichTextStringSize(t->FontSize() - 5, "x") + std::to_string(totalKill));
    if (ParticleSystem* p = skullParticle.Get()) p->Play();

    auto move = [this](Vec2 a, Vec2 b, Vec3 sa, Vec3 sb, float t) {
        // The panel is looked up again on each step, since it may be gone by the time the routine
        // resumes.
        if (RectTransform* r = totalKillNotification.Get()) {
            r->SetAnchoredPosition(a + (b - a) * t);
            r->GetTransform().SetLocalScale(sa + (sb - sa) * t);
        }
    };
    for (float progress = 0; progress < 1;) {
        co_await WaitFrame{};
        if (RaceState::Current().Paused()) continue;
        // The slide takes 0.3 seconds of unpaused time: a frame of 0.03 seconds adds a tenth. The
        // cap at 1 makes the last step land exactly on the target.
        progress = std::min(1.0f, progress + Time::DeltaTime() / 0.3f);
        move(fromPos, targetPos, fromScale, targetScale, progress);
    }
    co_await WaitSeconds(2.5);
    if (ParticleSystem* p = skullParticle.Get(); p && p->IsPlaying()) p->Stop();
    for (float progress = 0; progress < 1;) {
        co_await WaitFrame{};
        if (RaceState::Current().Paused()) continue;
        progress = std::min(1.0f, progress + Time::DeltaTime() / 0.3f);
        // The way back ends at the stored rest position and not at fromPos, which may lie in the
        // middle of a slide when this notification replaced another.
        move(targetPos, totalKillNotificationPosition, targetScale, totalKillNotificationScale, progress);
    }
}

// Waits up to 6 seconds of game time for one more kill after the one that started it, then rewards
// it and shows the banner for 2 seconds. The player's death or the end of the race ends either
// wait.
Routine HelperScript::CheckDoubleKill() {
    const double start = Time::GameTime();
    const double window = 6.0;
    const int killsAtStart = totalKill;
    doubleKillCheckOn = true;
    bool isDouble = false;
    for (;;) {
        const RaceState& race = RaceState::Current();
        if (!race.Paused()) {
            const double remaining = window - (Time::GameTime() - start);
            // Time is tested before the kill count, so a kill first seen when the window has run
            // out does not count. With a start at 10, a kill seen at 15.9 is a double kill and one
            // seen at 16 is not.
            if (remaining <= 0) break;
            if (race.PlayerDead() || race.Finished()) break;
            if (totalKill > killsAtStart) {
                isDouble = true;
                break;
            }
        }
        co_await WaitFrame{};
    }
    // The flag is cleared before the banner is shown, so a kill made while the banner is up can
    // open a new window.
    doubleKillCheckOn = false;
    if (!isDouble) co_return;

    ++doubleKill;
    // The running count serves as this banner's number; a later double kill raises it, which tells
    // this routine that it has been replaced.
    const int myDoubleKill = doubleKill;
    if (GameController* gc = GameController::Instance())
        if (Text* t = doubleKillText.Get()) gc->DisplayTextAndChangeFont(t, "DoubleKill", true);
    if (Animator* a = doubleKillAnim.Get()) a->SetBool("AnimOn", true);
    if (PlayerKillReceiver* r = KillReceiverOf(playerShip.Get())) r->DoubleKillReward(weaponUsedLastKilling);

    for (float shown = 0;;) {
        co_await WaitFrame{};
        if (doubleKill != myDoubleKill) co_return;  // the newer banner owns the animator
        const RaceState& race = RaceState::Current();
        if (race.PlayerDead() || race.Finished()) break;
        if (!race.Paused()) shown += Time::DeltaTime();
        if (shown >= 2.0f) break;
    }
    if (Animator* a = doubleKillAnim.Get()) a->SetBool("AnimOn", false);
}

// Brings the animation and the sound in line with playerAlertCounter, so it has to be called after
// the counter changes. Checking IsPlaying keeps a second missile from restarting a sound that
// already runs.
void HelperScript::MissileWarningAlert() {
    if (Animator* a = warningAlertAnim.Get()) a->SetInteger("AlertNumber", playerAlertCounter);
    AudioSource* s = missileWarningAlertSource;
    if (!s) return;
    if (playerAlertCounter > 0) {
        if (!s->IsPlaying()) s->Play();
    } else if (s->IsPlaying()) {
        s->Stop();
    }
}

// Adds this race's counters to the lifetime totals without resetting them, so a second call for
// the same race would count everything twice.
void HelperScript::UpdatePlayerStatus() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    for (const WeaponInfo& w : kWeapons)
        if (std::int32_t* lifetime = LifetimeKills(*gc, w.weapon)) *lifetime += KillsWith(w.weapon);
    gc->smashing += smashing;
    gc->totalKill += totalKill;
    gc->doubleKill += doubleKill;
    gc->usingBoost += usingBoost;
    gc->playerDeath += playerDeath;
    gc->totalPlayTime += playtime;
}

// Settles stars, coins and missions after a race. It adds to running totals, so it must run once
// per race.
void HelperScript::UpdatePlayerLevelStatus() {
    GameController* gc = GameController::Instance();
    if (!gc) {
        Log::error("race: no GameController; the race's stars and coins are not settled");
        return;
    }
    gc->totalGamesPlayed += 1;
    std::vector<bool> completed = CheckLevelMissions();
    const Levels* level = CurrentLevel();
    // With 20 coins per kill, 3 kills give 60. Without a level the rate is zero and the kills earn
    // nothing.
    totalKillReward = RoundCoinsHalfEven((level ? level->levelTotalKillReward : 0.0f) * static_cast<float>(totalKill));
    // The kill reward has to join the level's earnings before these are added to the player's
    // coins below.
    levelTotalEarnedCoins += totalKillReward;
    gc->totalWinnedStars += levelWinnedStars;
    // A world id outside the saved list skips only the records of the world and its level; the
    // overall stars and coins are still credited.
    const bool hasWorld = currentWorldID >= 0 && currentWorldID < static_cast<int>(gc->worldData.size());
    if (hasWorld) gc->worldData[static_cast<std::size_t>(currentWorldID)].WorldTotalWinnedStars += levelWinnedStars;
    gc->totalCoins += static_cast<double>(levelTotalEarnedCoins);
    if (hasWorld) {
        auto& levels = gc->worldData[static_cast<std::size_t>(currentWorldID)].levelData;
        if (currentLevelID >= 0 && currentLevelID < static_cast<int>(levels.size()))
            levels[static_cast<std::size_t>(currentLevelID)].CompletedMissions = completed;
    }
    // Called last, when the stars, coins and completed missions of this race are already on
    // record.
    CheckNextLevel();
}

}  // namespace nova

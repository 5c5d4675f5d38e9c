/*
 * Runs the elimination race as a set of routines around one countdown. SetElapsedTimeText waits
 * out the training and starts the clock, Update derives the remaining time from it, and
 * CheckElimination acts on that time, switching the warning and removing the last ship at zero. A
 * removal goes from EliminateLast through FinishRace to CheckPlayerFinish, which either takes out
 * a computer ship or starts an ending. Setting ending_ before KnockoutPlayer or PlayerWinningRace
 * starts keeps a second ending from starting and stops the countdown. Results collect in
 * shipSorting, indexed by rank.
 */
#include "race/modes/KnockoutEndingGame.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"
#include "race/hud/HudBurst.h"
#include "race/hud/HudPaths.h"
#include "race/modes/KnockoutBlink.h"
#include "race/modes/RaceModeShip.h"
#include "state/GameController.h"
#include "state/audio/SoundController.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {


// A finished or eliminated ship coasts to a stop on its line.
void Coast(GameObject& ship) {
    if (Transform* c = ship.GetTransform().Find("Colliders/CheckCollider")) c->GetGameObject().SetActive(false);
    if (auto* body = ship.GetComponent<Rigidbody>()) {
        // Height and rotation are locked, so the ship can only slide level while the drag slows
        // it.
        body->constraints = static_cast<RigidbodyConstraints>(static_cast<int>(RigidbodyConstraints::FreezeRotation) |
                                                              static_cast<int>(RigidbodyConstraints::FreezePositionY));
        // Drag grows with the speed at this moment: a speed of 100 gives a drag of 20.
        body->drag = AbstractRaceType::ShipSpeed(ship) / 5.0f;
    }
}

// Falls back to the key itself when there is no game controller or language manager, so callers
// get text to show either way.
std::string Localized(const char* key) {
    GameController* gc = GameController::Instance();
    return gc && gc->LMan ? gc->LMan->getString(key) : std::string(key);
}

bool RaceOverForPlayer() {
    const RaceState& race = RaceState::Current();
    return race.Finished() || race.IsLeaving();
}

}  // namespace

// Prefers the race manager's reference and falls back to the component on the player's ship. The
// result can be null, so callers test it before reading a rank.
CheckPointScript* KnockoutEndingGame::PlayerTracker() const {
    RaceManager* rm = raceManager.Get();
    if (CheckPointScript* me = rm ? rm->playerCheckPointScript.Get() : nullptr) return me;
    return playerShip ? playerShip->GetComponent<CheckPointScript>() : nullptr;
}

void KnockoutEndingGame::Start() {
    GameController* gc = GameController::Instance();
    RaceManager* rm = raceManager.Get();
    std::size_t ships = rm ? rm->shipList.size() : 0;
    // With no race manager, or an empty list, the trackers found in the scene give the number of
    // ships.
    if (ships == 0) ships = Engine::Get().FindObjectsOfType<CheckPointScript>().size();
    // One slot per starting ship, and the size stays fixed while shipList shrinks. Entry uses a
    // ship's rank as the index here.
    shipSorting.assign(ships, EndingGameShipSorting{});

    HudPaths hud("knockout race");
    if (Text* t = hud.Get<Text>("HUDCanvas/HUDPanel/RankFrame/Text", "text"); t && gc)
        gc->DisplayTextAndChangeFont(t, "HUDRank", true);
    totalRacerText = hud.Get<Text>("HUDCanvas/HUDPanel/RankFrame/TotalRacer", "text");
    if (Text* t = totalRacerText.Get()) {
        t->SetText("/" + std::to_string(ships));
        totalRacerAnim = t->GetGameObject().GetComponent<Animator>();
    }
    if (GameObject* lap = hud.Object("HUDCanvas/HUDPanel/LapFrame")) lap->SetActive(false);
    blinkImage = hud.Get<RawImage>("HUDCanvas/BlinkRawImage", "raw image");
    if (GameObject* frame = hud.Object("HUDCanvas/HUDPanel/TimeFrame"))
        timeFrameParticle = frame->GetComponentInChildren<HudBurst>(true);

    // The camera's flash, off until the warning starts.
    if (HelperScript* h = HelperScript::Instance())
        if (Camera* cam = h->MainCamera()) {
            // A flash already on the camera is reused, so a second one is not stacked on it.
            KnockoutBlink* flash = cam->GetGameObject().GetComponent<KnockoutBlink>();
            cameraBlink = flash ? flash : cam->GetGameObject().AddComponent<KnockoutBlink>();
            cameraBlink->SetEnabled(false);
        }

    explosion_ = Template::Load(explosionPrefab);
    if (explosion_) destroyExplosionTime = HelperScript::ExplosionDuration(*explosion_);
    else Log::error("knockout race: explosion '{}' not found; eliminated ships vanish without one", explosionPrefab);

    if (Text* t = elapsedTimeText.Get()) {
        // The normal colour is saved before the red goes on, because SetElapsedTimeText and
        // CheckElimination restore it later. The text is therefore red throughout the training.
        defaultElapsedTimeTextColor = t->GetColor();
        t->SetColor(kWarningRed);
    }
    knockoutTimer = totalKnockoutTime;

    if (SoundController* sound = SoundController::Instance()) {
        blinkSound = sound->CreateSource(sound->blinkFX.name, sound->SoundFXGroup, &GetGameObject(), 0, 0, false, 0, 1);
        knockoutSource =
            sound->CreateSource(sound->knockoutEnemyFX.name, sound->SoundFXGroup, &GetGameObject(), 0, 0, false, 0, 1);
    }
    // Both routines start together, but CheckElimination only idles until SetElapsedTimeText sets
    // isEleminationStart.
    StartRoutine(CheckElimination(), "CheckElimination");
    StartRoutine(SetElapsedTimeText(), "SetElapsedTimeText");
}

void KnockoutEndingGame::Update() {
    const RaceState& race = RaceState::Current();
    if (race.Paused() || RaceOverForPlayer() || ending_) return;
    if (isEleminationStart) {
        timer = static_cast<float>(Time::GameTime() - startTime);
        // The remaining time is measured from the one startTime, not counted down frame by frame,
        // so late frames do not add up. In the second countdown, with the counter at 2 and the
        // timer at 27, it is 20 * 2 - 27 = 13 s.
        knockoutTimer = std::max(0.0f, totalKnockoutTime * static_cast<float>(eleminationCounter) - timer);
        if (Text* t = elapsedTimeText.Get()) t->SetText(CalculateTime(knockoutTimer));
    }
    WriteSpeedText();
    SetPlayerText();
}

void KnockoutEndingGame::SetPlayerText() {
    CheckPointScript* me = PlayerTracker();
    // Leaving early on an unchanged rank keeps the animation trigger from firing every frame.
    if (!me || me->rank == playerCurrentRank) return;
    playerCurrentRank = me->rank;
    if (Text* t = playerCurrentRankText.Get()) t->SetText(std::to_string(me->rank + 1));
    if (Animator* a = playerCurrentRankAnim.Get()) a->SetTrigger("IsValueChanged");
}

Routine KnockoutEndingGame::SetElapsedTimeText() {
    GameController* gc = GameController::Instance();
    if (Text* t = elapsedTimeText.Get(); t && gc) gc->DisplayTextAndChangeFont(t, "Training", false);
    // The training counts game time from the scene's start, pauses left out.
    while (trainingClock_ < trainingSeconds) {
        if (!RaceState::Current().Paused()) trainingClock_ += Time::DeltaTime();
        co_await WaitFrame();
    }
    if (HudBurst* p = timeFrameParticle.Get()) p->Play();
    // The original scale is kept before shrinking, because the shrink leaves the text at zero and
    // the growth needs the full size to return to.
    const Vec3 scale = elapsedTimeText ? elapsedTimeText->GetTransform().LocalScale() : Vec3(1);
    co_await WaitFor(StartRoutine(ScaleTimeText(scale, 1, 0), "TimeTextShrink"));
    if (Text* t = elapsedTimeText.Get()) t->SetColor(defaultElapsedTimeTextColor);
    // The flag and startTime are set with no wait between them, so Update cannot use the flag with
    // an old start time. The countdown already runs while the text grows back.
    isEleminationStart = true;
    startTime = Time::GameTime();
    co_await WaitFor(StartRoutine(ScaleTimeText(scale, 0, 1), "TimeTextGrow"));
}

Routine KnockoutEndingGame::ScaleTimeText(Vec3 scale, float from, float to) {
    for (float t = 0; t < 1;) {
        // An unpaused run takes 0.3 s. Capping t at 1 makes the last step land exactly on the
        // target scale, and during a pause the loop keeps waiting without moving.
        if (!RaceState::Current().Paused()) t = std::min(1.0f, t + Time::DeltaTime() / 0.3f);
        if (Text* text = elapsedTimeText.Get()) text->GetTransform().SetLocalScale(scale * (from + (to - from) * t));
        co_await WaitFrame();
    }
}

float KnockoutEndingGame::HalfPulseSeconds(float secondsLeft) const {
    // Avoids dividing by zero when no warning period is set. With the default 8 s, 8 s left gives
    // 1 s, 4 s left gives 0.5 s, and anything under 3.2 s stays at 0.4 s.
    if (!(blinkStartTime > 0)) return 1;
    return std::clamp(secondsLeft / blinkStartTime, 0.4f, 1.0f);
}

Routine KnockoutEndingGame::CheckElimination() {
    while (!RaceOverForPlayer() && !ending_) {
        const RaceState& race = RaceState::Current();
        if (race.Paused() || !isEleminationStart) {
            co_await WaitFrame();
            continue;
        }
        RaceManager* rm = raceManager.Get();
        CheckPointScript* me = PlayerTracker();
        const std::size_t count = rm ? rm->shipList.size() : 0;
        // Last place: the player's rank is the last of two or more ships.
        const bool last = me && count > 1 && static_cast<std::size_t>(me->rank) + 1 == count;
        // Checked again every frame, so the warning ends as soon as the player gains a place or a
        // new countdown begins. BlinkOn is started only when isBlink goes from false to true.
        if (knockoutTimer <= blinkStartTime && last) {
            if (!isBlink) {
                isBlink = true;
                StartRoutine(BlinkOn(), "BlinkOn");
            }
        } else if (isBlink) {
            isBlink = false;
            if (blinkSound) blinkSound->Stop();
        }
        if (knockoutTimer <= redTextSeconds && !isTextColorRed) {
            isTextColorRed = true;
            if (Text* t = elapsedTimeText.Get()) t->SetColor(kWarningRed);
        }
        if (knockoutTimer <= 0) {
            if (HudBurst* p = timeFrameParticle.Get()) p->Play();
            EliminateLast();
            // Raising the counter moves the next deadline on: at a timer of 20 it goes from 1 to
            // 2, and Update then computes 40 - 20 = 20 s.
            ++eleminationCounter;
            isTextColorRed = false;
            if (Text* t = elapsedTimeText.Get()) t->SetColor(defaultElapsedTimeTextColor);
            // Refilled here as well as in Update, so a pass that comes before the next Update does
            // not still see zero and eliminate a second ship.
            knockoutTimer = totalKnockoutTime;
        }
        co_await WaitFrame();
    }
}

void KnockoutEndingGame::EliminateLast() {
    RaceManager* rm = raceManager.Get();
    if (!rm) return;
    rm->RankingPass();  // the latest order decides who goes
    CheckPointScript* me = PlayerTracker();
    if (rm->shipList.size() <= 1) {
        // A lone player has nobody left to beat: the race is won.
        if (me && !ending_) {
            ending_ = true;
            StartRoutine(PlayerWinningRace(), "PlayerWinningRace");
        }
        return;
    }
    // The back of the list is passed on purpose: CheckPlayerFinish removes a computer ship from
    // the list with pop_back, not by searching for it.
    if (CheckPointScript* lastShip = rm->shipList.back().Get()) FinishRace(*lastShip);
}

// The rank is both the place and the slot, so a second call with the same rank overwrites the
// first. A rank outside the list is logged and dropped.
void KnockoutEndingGame::Entry(GameObject& ship, int rank, float time) {
    if (rank < 0 || rank >= static_cast<int>(shipSorting.size())) {
        Log::warning("knockout race: '{}' ranked {} of {} entries; its result is not recorded", ship.Name(), rank,
                     shipSorting.size());
        return;
    }
    EndingGameShipSorting& e = shipSorting[static_cast<std::size_t>(rank)];
    e.shipName = ship.Name();
    e.shipRank = rank;
    e.shipTime = time;
    e.shipModel = ModelName(ship);
}

void KnockoutEndingGame::NoteElimination(GameObject& ship, int rank) {
    eliminations.push_back({ship.Name(), rank, timer, ship.CompareTag("Player")});
    // A player leaving at rank 0 counts as the winner; this affects only the log line, and the
    // record is added either way.
    const bool won = ship.CompareTag("Player") && rank == 0;
    Log::info("knockout race: '{}' {} in place {} at {:.2f} s", ship.Name(), won ? "wins" : "leaves the race",
              rank + 1, timer);
}

void KnockoutEndingGame::FinishRace(CheckPointScript& tracker) {
    GameObject& ship = tracker.GetGameObject();
    // The result is written before CheckPlayerFinish, because KnockoutPlayer reads the player's
    // shipTime back from this entry.
    Entry(ship, tracker.rank, timer);
    Coast(ship);
    CheckPlayerFinish(tracker);
}

void KnockoutEndingGame::Explode(GameObject& ship) {
    HelperScript* h = HelperScript::Instance();
    if (h && explosion_)
        h->ExplosionEffect(*explosion_, ship.GetTransform().Position(), destroyExplosionTime, 4.0f, 1.5f, nullptr);
}

void KnockoutEndingGame::CheckPlayerFinish(CheckPointScript& tracker) {
    GameObject& ship = tracker.GetGameObject();
    RaceManager* rm = raceManager.Get();
    if (ship.CompareTag("Player")) {
        // From here on computer ships leave quietly: when KnockoutPlayer finishes the ships ahead,
        // they get no elimination record, explosion, notice or sound.
        explodeEnemy = false;
        if (!ending_) {
            ending_ = true;
            StartRoutine(KnockoutPlayer(), "KnockoutPlayer");
        }
        return;
    }
    if (RaceModeShip* hooks = ShipHooks(ship)) hooks->MarkFinished();
    // Takes off whichever ship is last, so the tracker passed in must be the last one in the list.
    if (rm && !rm->shipList.empty()) rm->shipList.pop_back();
    if (explodeEnemy) NoteElimination(ship, tracker.rank);
    ship.SetActive(false);  // its minimap marker goes with it
    CheckPointScript* me = PlayerTracker();
    // With only the player left the race is won at once, and the routine returns before the
    // explosion and the elimination notice.
    if (rm && me && rm->shipList.size() == 1 && rm->shipList.front().Get() == me) {
        if (!ending_) {
            ending_ = true;
            StartRoutine(PlayerWinningRace(), "PlayerWinningRace");
        }
        return;
    }
    if (!explodeEnemy) return;
    Explode(ship);
    // Counted after the removal, so five ships become "/4" on the HUD.
    const std::size_t left = rm ? rm->shipList.size() : 0;
    if (Text* t = totalRacerText.Get()) t->SetText("/" + std::to_string(left));
    if (Animator* a = totalRacerAnim.Get()) a->SetTrigger("IsValueChanged");
    if (GameController* gc = GameController::Instance(); gc && playerNotificationText)
        gc->DisplayTextDirectlyAndChangeFont(playerNotificationText.Get(),
                                             gc->AddOrdinal(tracker.rank + 1) + "   " + Localized("Eliminated"), true);
    if (Animator* a = playerNotificationAnim.Get()) a->SetTrigger("KnockoutEnemy");
    if (knockoutSource) knockoutSource->Play();
}

Routine KnockoutEndingGame::KnockoutPlayer() {
    HelperScript* h = HelperScript::Instance();
    RaceManager* rm = raceManager.Get();
    CheckPointScript* me = PlayerTracker();
    // The rank is copied before the waits below, so the results use the place the player held when
    // knocked out.
    const int rank = me ? me->rank : 0;
    if (h) h->playerRank = rank;
    if (playerShip) NoteElimination(*playerShip.Get(), rank);
    // Must be cleared here: ending_ makes CheckElimination leave its loop, so nothing there would
    // stop BlinkOn any more.
    isBlink = false;
    EndRaceHud();
    if (rm && !rm->shipList.empty()) rm->shipList.pop_back();
    const bool hasEntry = rank >= 0 && rank < static_cast<int>(shipSorting.size());
    if (h) h->playtime = hasEntry ? shipSorting[static_cast<std::size_t>(rank)].shipTime : timer;
    co_await WaitFor(StartRoutine(ShowPlayerResult(Localized("YouEliminated"), 1.5), "ShowPlayerResult"));

    if (GameObject* ship = playerShip.Get()) {
        Explode(*ship);
        ship->SetActive(false);
    }
    if (GameObject* n = HudPaths::Find("HUDCanvas/PlayerNotificationImage")) n->SetActive(false);
    co_await WaitSeconds(1);

    // The ships ahead finish where they stand: each one the countdown after the one behind it.
    std::vector<Ref<CheckPointScript>> ahead = rm ? rm->shipList : std::vector<Ref<CheckPointScript>>{};
    // Goes from the ship just ahead of the player up to the leader, so each pop_back matches the
    // ship being finished and the entry behind it already has its time.
    for (int i = std::min(rank, static_cast<int>(ahead.size())) - 1; i >= 0; --i) {
        CheckPointScript* s = ahead[static_cast<std::size_t>(i)].Get();
        if (!s) continue;
        s->rank = i;
        FinishRace(*s);
        const std::size_t e = static_cast<std::size_t>(i);
        // Replaces the time Entry has just written. If the player leaves at 40 s in third place,
        // second place gets 40 + 20 = 60 s and first place copies 60 s, since the race ends when
        // the second-placed ship goes out. The size test also covers the read of entry 1.
        if (e + 1 < shipSorting.size())
            shipSorting[e].shipTime = i == 0 ? shipSorting[1].shipTime : shipSorting[e + 1].shipTime + totalKnockoutTime;
    }
    OverGame();
}

Routine KnockoutEndingGame::PlayerWinningRace() {
    HelperScript* h = HelperScript::Instance();
    RaceManager* rm = raceManager.Get();
    CheckPointScript* me = PlayerTracker();
    const int rank = me ? me->rank : 0;
    // This ending does not pass through FinishRace, so it records the result and slows the ship
    // itself.
    if (playerShip) {
        Entry(*playerShip.Get(), rank, timer);
        NoteElimination(*playerShip.Get(), rank);
        Coast(*playerShip.Get());
    }
    if (h) h->playerRank = rank;
    isBlink = false;
    EndRaceHud();
    if (rm && !rm->shipList.empty()) rm->shipList.pop_back();
    if (h) h->playtime = timer;
    co_await WaitFor(StartRoutine(ShowPlayerResult(Localized("Winned"), 1.5), "ShowPlayerResult"));
    if (GameObject* n = HudPaths::Find("HUDCanvas/PlayerNotificationImage")) n->SetActive(false);
    OverGame();
}

std::vector<RaceResultLine> KnockoutEndingGame::ResultLines() const {
    const std::string eliminated = Localized("Eliminated_Results");
    const std::string playerName = playerShip ? playerShip->Name() : std::string();
    std::vector<RaceResultLine> lines;
    lines.reserve(shipSorting.size());
    for (std::size_t i = 0; i < shipSorting.size(); ++i) {
        const EndingGameShipSorting& e = shipSorting[i];
        // Only first place shows a time; the other places show the eliminated text. The empty-name
        // test keeps unfilled entries from being marked as the player when the player's ship is
        // gone.
        lines.push_back({e.shipName, e.shipModel, i == 0 ? CalculateTime(e.shipTime) : eliminated,
                         !playerName.empty() && e.shipName == playerName});
    }
    return lines;
}

Color KnockoutEndingGame::BlinkColor(bool fadingIn, float progress) {
    // BlinkOn can pass a progress slightly above 1 in the frame before it turns around, so the
    // value is clamped before blending.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    return fadingIn ? Color::Lerp(kBlinkStart, kBlinkEnd, t) : Color::Lerp(kBlinkEnd, kBlinkStart, t);
}

Routine KnockoutEndingGame::BlinkOn() {
    float progress = 0;
    if (blinkSound) blinkSound->Play();
    if (KnockoutBlink* flash = cameraBlink.Get()) flash->SetEnabled(true);
    while (isBlink) {
        if (!RaceState::Current().Paused()) {
            // Recomputed every frame, so the pulse quickens as the countdown runs out, even in the
            // middle of a half-pulse.
            blinkSpeed = HalfPulseSeconds(knockoutTimer);
            progress += Time::DeltaTime() / blinkSpeed;
            if (RawImage* img = blinkImage.Get()) img->SetColor(BlinkColor(fadeIn, progress));
            // Each end of the pulse flips the direction and restarts the sound, cut to the length
            // of the current half-pulse so it keeps pace with the picture.
            if (progress > 1) {
                fadeIn = !fadeIn;
                progress = 0;
                if (blinkSound) {
                    blinkSound->Play();
                    blinkSound->StopAfter(blinkSpeed);
                }
            }
        }
        co_await WaitFrame();
    }
    // Clean-up once isBlink goes false: the overlay turns clear, the camera's extra pass is
    // switched off, and the direction and sound position are reset so the next warning starts from
    // the faint end.
    if (RawImage* img = blinkImage.Get()) img->SetColor(kBlinkOff);
    if (KnockoutBlink* flash = cameraBlink.Get()) flash->SetEnabled(false);
    fadeIn = true;
    if (blinkSound) {
        blinkSound->Stop();
        blinkSound->SetTime(0);
    }
}

}  // namespace nova

/*
 * Runs a race over a fixed number of laps: it times the race, shows the player's rank and lap, and
 * lists ships as they finish. CheckRaceState recognises a finish and FinishRace records it, in
 * shipSorting for the results and in finished_ for the tracker, both at the same index. When the
 * player finishes, the FinishPlayer routine closes the HUD, adds the ships still racing with
 * estimated times, shows the player's place and calls OverGame. The order matters, because
 * OverGame builds the results from the list as it then stands.
 */
#include "race/modes/ClassicEndingGame.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"
#include "race/hud/HudBurst.h"
#include "race/hud/HudPaths.h"
#include "race/modes/RaceModeShip.h"
#include "state/GameController.h"
#include "state/audio/SoundController.h"

#include <cmath>

namespace nova {

// The level's lap and ship counts are read first because the totals below print them; without a
// level the members keep their earlier values.
void ClassicEndingGame::Start() {
    GameController* gc = GameController::Instance();
    HelperScript* h = HelperScript::Instance();
    if (const Levels* level = h ? h->CurrentLevel() : nullptr) {
        levelLapNumber = level->levelLapNumber;
        levelPlayerNumber = level->levelPlayerNumber;
    }
    HudPaths hud("classic race");
    auto text = [&hud](const char* path) { return hud.Get<Text>(std::string("HUDCanvas/HUDPanel/") + path, "text"); };
    if (gc) {
        if (Text* t = text("RankFrame/Text")) gc->DisplayTextAndChangeFont(t, "HUDRank", true);
        if (Text* t = text("LapFrame/Text")) gc->DisplayTextAndChangeFont(t, "HUDLap", true);
    }
    if (Text* t = text("RankFrame/TotalRacer")) t->SetText("/" + std::to_string(levelPlayerNumber));
    if (Text* t = text("LapFrame/TotalLap")) t->SetText("/" + std::to_string(levelLapNumber));
}

void ClassicEndingGame::Update() {
    HelperScript* h = HelperScript::Instance();
    const RaceState& race = RaceState::Current();
    // Once the race is finished the timer stands still, and entries recorded later start from that
    // frozen value.
    if (!h || race.Finished() || race.Paused()) return;
    // The start time moves along with the clock until the countdown is done, so the timer counts
    // from the last update before that.
    if (!race.CountdownDone()) startTime = Time::GameTime();
    else timer = static_cast<float>(Time::GameTime() - startTime);
    if (Text* t = elapsedTimeText.Get()) t->SetText(CalculateTime(timer));
    WriteSpeedText();
    SetPlayerText();
}

void ClassicEndingGame::SetPlayerText() {
    RaceManager* rm = raceManager.Get();
    CheckPointScript* me = rm ? rm->playerCheckPointScript.Get() : nullptr;
    // Falls back to the tracker on the ship itself when the manager has none to offer.
    if (!me && playerShip) me = playerShip->GetComponent<CheckPointScript>();
    if (!me) return;
    // The remembered rank and lap start at -1 in the base, so the first real values are written,
    // and pulse, too.
    if (me->rank != playerCurrentRank) {
        playerCurrentRank = me->rank;
        if (Text* t = playerCurrentRankText.Get()) t->SetText(std::to_string(me->rank + 1));
        if (Animator* a = playerCurrentRankAnim.Get()) a->SetTrigger("IsValueChanged");
    }
    if (me->currentLap != playerCurrentLap) {
        playerCurrentLap = me->currentLap;
        if (Text* t = playerCurrentLapText.Get()) t->SetText(std::to_string(me->currentLap));
        if (Animator* a = playerCurrentLapAnim.Get()) a->SetTrigger("IsValueChanged");
    }
}

void ClassicEndingGame::CheckRaceState(CheckPointScript& tracker) {
    // currentLap is raised before this call, so in a race of 3 laps a ship finishes when it
    // reaches 4.
    if (tracker.currentLap != levelLapNumber + 1 || RaceState::Current().IsLeaving()) return;
    if (EntryOf(tracker) >= 0) return;  // already finished
    // The flag stays set for 0.05 seconds, so ships that finish within that time do not each start
    // another ranking pass.
    if (!checkRaceStateOneMoreTime) StartRoutine(CheckRaceStateOneTimes(), "CheckRaceStateOneTimes");
    FinishRace(tracker);
    // The offset grows with each finisher and is added to the timer in FinishRace, so two ships
    // finishing on the same timer value are listed 0.017 seconds apart.
    extraShipFinishTime += 0.017f;
}

Routine ClassicEndingGame::CheckRaceStateOneTimes() {
    checkRaceStateOneMoreTime = true;
    if (RaceManager* rm = raceManager.Get()) rm->RankingPass();
    co_await WaitSeconds(0.05);
    checkRaceStateOneMoreTime = false;
}

// The index found here is valid for shipSorting as well, since FinishRace appends to both lists
// together; -1 means the ship has not finished.
int ClassicEndingGame::EntryOf(const CheckPointScript& tracker) const {
    for (std::size_t i = 0; i < finished_.size(); ++i)
        if (finished_[i].Get() == &tracker) return static_cast<int>(i);
    return -1;
}

void ClassicEndingGame::FinishRace(CheckPointScript& tracker) {
    GameObject& ship = tracker.GetGameObject();
    if (Transform* c = ship.GetTransform().Find("Colliders/CheckCollider")) c->GetGameObject().SetActive(false);
    EndingGameShipSorting e;
    e.shipName = ship.Name();
    // Read before the entry is added, so the first ship gets 0, the second 1.
    e.shipRank = static_cast<int>(shipSorting.size());  // its place in the finishing order
    e.shipModel = ModelName(ship);
    e.shipTime = timer + extraShipFinishTime;
    shipSorting.push_back(e);
    finished_.push_back(&tracker);
    // The player's ship settles on the line under the results; a computer ship
    // is left free to coast on along its path (its control steers it aside).
    if (auto* body = ship.GetComponent<Rigidbody>(); body && ship.CompareTag("Player")) {
        // The assignment replaces whatever constraints were set: the ship can still slide sideways
        // and forwards, but neither turn nor change height, and the drag slows it down.
        body->constraints = static_cast<RigidbodyConstraints>(static_cast<int>(RigidbodyConstraints::FreezeRotation) |
                                                              static_cast<int>(RigidbodyConstraints::FreezePositionY));
        body->drag = Random::Range(1.0f, 5.0f);
    }
    CheckPlayerFinish(tracker);
}

void ClassicEndingGame::CheckPlayerFinish(CheckPointScript& tracker) {
    if (tracker.GetGameObject().CompareTag("Player")) {
        // Set before the routine starts and not cleared here, so the player's finish sequence is
        // started once only.
        if (!playerFinishing_) {
            playerFinishing_ = true;
            StartRoutine(FinishPlayer(), "FinishPlayer");
        }
        return;
    }
    if (RaceModeShip* hooks = ShipHooks(tracker.GetGameObject())) hooks->MarkFinished();
}

// Estimates the distance left along straight lines between checkpoints and divides it by the
// target speed. If the player's lap is 4 and the ship is on lap 2, the first loop adds one whole
// lap, lap 3, and the rest of lap 2 comes from the checkpoints. A speed of 0 or less gives 0.
float ClassicEndingGame::GetRemainingTime(CheckPointScript& tracker, int playerLap) {
    const int n = RaceManager::CheckPointCount();
    auto segment = [n](int k) {
        // The modulo joins the last checkpoint to the first, closing the lap.
        return glm::length(RaceManager::CheckPointPosition((k + 1) % n) - RaceManager::CheckPointPosition(k));
    };
    float lap = 0;
    for (int k = 0; k < n; ++k) lap += segment(k);
    float sum = 0;
    for (int l = tracker.currentLap + 1; l <= playerLap - 1; ++l) sum += lap;
    if (n > 0) {
        // Brings any value, negative ones included, into 0 to n - 1: with n = 10, -1 becomes 9 and
        // 10 becomes 0.
        const int next = ((tracker.nextCheckPoint % n) + n) % n;
        sum += glm::length(RaceManager::CheckPointPosition(next) - tracker.GetTransform().Position());
        // With checkpoint 0 next, the ship is already on the last stretch of its lap, so no
        // further segments are added.
        if (next != 0)
            for (int k = next; k < n; ++k) sum += segment(k);
    }
    const float speed = ShipTargetSpeed(tracker.GetGameObject());
    return speed > 0 ? sum / speed : 0.0f;
}

Routine ClassicEndingGame::FinishPlayer() {
    HelperScript* h = HelperScript::Instance();
    RaceManager* rm = raceManager.Get();
    CheckPointScript* me = nullptr;
    for (std::size_t i = 0; i < finished_.size(); ++i)
        if (CheckPointScript* c = finished_[i].Get(); c && c->GetGameObject().CompareTag("Player")) me = c;
    const int myEntry = me ? EntryOf(*me) : -1;
    // playerRank counts from 0; the place shown below adds 1. Without an entry the player counts
    // as first.
    if (h) h->playerRank = myEntry >= 0 ? myEntry : 0;
    EndRaceHud();
    const float playerTime = myEntry >= 0 ? shipSorting[static_cast<std::size_t>(myEntry)].shipTime : timer;
    if (h) h->playtime = playerTime;

    // Ships still racing get estimated times, in their ranked order (every one
    // of them is behind the player, whatever the last ranking pass said).
    if (rm && me) {
        int c = 1;
        const int playerLap = me->currentLap;
        std::vector<Ref<CheckPointScript>> ranked = rm->shipList;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            CheckPointScript* s = ranked[i].Get();
            // Skips the player and ships that already have an entry, so no ship is listed twice or
            // loses its measured time.
            if (!s || s == me || EntryOf(*s) >= 0) continue;
            // The c-th ship added gets c times 0.367 seconds on top, 0.367 then 0.734, so even a
            // ship with no estimated distance time lands behind the player.
            const float estimate = playerTime + GetRemainingTime(*s, playerLap) + 0.367f * static_cast<float>(c);
            FinishRace(*s);
            // FinishRace has just appended this ship's entry with the timer's value; the estimate
            // must replace it before another entry is added.
            shipSorting.back().shipTime = estimate;
            ++c;
        }
    }

    GameController* gc = GameController::Instance();
    const int place = (h ? h->playerRank : 0) + 1;
    const std::string placeText = gc ? gc->AddOrdinal(place) : std::to_string(place);
    // Waits for the whole result display, about 3 seconds with this hold, before the notification
    // is hidden and the end screens start.
    co_await WaitFor(StartRoutine(ShowPlayerResult(placeText, 2.0), "ShowPlayerResult"));
    if (GameObject* n = HudPaths::Find("HUDCanvas/PlayerNotificationImage")) n->SetActive(false);
    OverGame();
}

void ClassicEndingGame::OnTriggerEnter(Collider& other) {
    // The collider may sit deep inside the ship, so the tag is checked on the topmost parent.
    Transform* root = &other.GetTransform();
    while (root->Parent()) root = root->Parent();
    if (!root->GetGameObject().CompareTag("Player")) return;
    Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->GetGameObject().SetActive(false);
    // Children are lap markers counted from 0: on lap 2, child 1 is shown. The lap is the one
    // SetPlayerText last put on the HUD.
    const int marker = playerCurrentLap - 1;
    RaceManager* rm = raceManager.Get();
    CheckPointScript* me = rm ? rm->playerCheckPointScript.Get() : nullptr;
    // Crossing the trigger before any checkpoint was passed, as at the start, leaves all markers
    // hidden. Without a tracker, being past lap 1 serves as the sign instead.
    const bool passedAny = me ? me->lastCheckPoint >= 0 : playerCurrentLap > 1;
    if (!passedAny) return;
    if (marker >= 0 && marker < t.ChildCount()) t.GetChild(marker)->GetGameObject().SetActive(true);
}

}  // namespace nova

/*
 * Binds the texts and animators below "HUDPanel" once at start, then refreshes them from the
 * player's checkpoint tracker and rigid body on each update. Values are written through
 * SetIfChanged, which compares them with the string last written and leaves the text alone when
 * nothing changed. The same remembered strings decide when rank and lap pulse, so the pulse check
 * has to come before the write. Updates are skipped while the race is paused or has no director.
 */
#include "race/hud/RaceHud.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "state/GameController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace nova {

namespace {
template <typename T>
T* At(Transform& root, const char* path) {
    // Gives null both for a missing path and for a missing component, without reporting either.
    Transform* t = root.Find(path);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void RaceHud::Start() { Bind(); }

void RaceHud::Bind() {
    Transform* panel = GetTransform().Find("HUDPanel");
    if (!panel) return;
    rank_ = At<Text>(*panel, "RankFrame/PlayerCurrentRank");
    rankAnim_ = At<Animator>(*panel, "RankFrame/PlayerCurrentRank");
    totalRacer_ = At<Text>(*panel, "RankFrame/TotalRacer");
    rankLabel_ = At<Text>(*panel, "RankFrame/Text");
    lap_ = At<Text>(*panel, "LapFrame/PlayerCurrentLap");
    lapAnim_ = At<Animator>(*panel, "LapFrame/PlayerCurrentLap");
    totalLap_ = At<Text>(*panel, "LapFrame/TotalLap");
    lapLabel_ = At<Text>(*panel, "LapFrame/Text");
    if (Transform* speed = panel->Find("Speed")) {
        speed_ = speed->GetGameObject().GetComponent<Text>();
        if (speed->ChildCount() > 0) speedUnit_ = speed->GetChild(0)->GetGameObject().GetComponent<Text>();
    }
    time_ = At<Text>(*panel, "TimeFrame/Time");
    if (GameController* gc = GameController::Instance()) {
        gc->DisplayTextAndChangeFont(rankLabel_.Get(), "HUDRank", false);
        gc->DisplayTextAndChangeFont(lapLabel_.Get(), "HUDLap", false);
        if (Text* unit = speedUnit_.Get()) unit->SetText(gc->gameSettings.speedUnitText.value_or("km/h"));
    }
    if (HelperScript* director = HelperScript::Instance())
        if (const Levels* level = director->CurrentLevel()) {
            laps_ = level->levelLapNumber;
            // A knockout race counts no laps: its HUD shows none.
            if (!level->IsClassicRace())
                if (Transform* lapFrame = panel->Find("LapFrame")) lapFrame->GetGameObject().SetActive(false);
        }
}

// The player's ship may not be there yet at start, so the lookup is repeated on each call until it
// succeeds and is remembered from then on.
RaceManager* RaceHud::Manager() {
    if (RaceManager* m = manager_.Get()) return m;
    HelperScript* director = HelperScript::Instance();
    GameObject* player = director ? director->playerShip.Get() : nullptr;
    if (player) manager_ = player->GetComponentExact<RaceManager>();
    return manager_.Get();
}

// `last` changes only together with a real write, so while the text is unbound it stays empty. The
// comparison is with `last` and not with the text itself, so a change made to the text elsewhere
// is not noticed.
void RaceHud::SetIfChanged(Text* text, const std::string& value, std::string& last) {
    if (!text || value == last) return;
    last = value;
    text->SetText(value);
}

std::string RaceHud::FormatRaceTime(double seconds) {
    // Written as a negation so that NaN becomes 0 along with negative times.
    if (!(seconds > 0)) seconds = 0;
    // Cuts off fractions of a millisecond. 83.5 seconds become 83500 ms, shown as "01 : 23 : 500";
    // minutes are not wrapped at 60.
    const long long ms = static_cast<long long>(seconds * 1000.0);
    return fmt::format("{:02} : {:02} : {:03}", ms / 60000, (ms / 1000) % 60, ms % 1000);
}

// A negative start time means that the clock has not started, which reads as 0.
double RaceHud::RaceSeconds() const { return startTime_ < 0 ? 0.0 : Time::GameTime() - startTime_; }

void RaceHud::Update() {
    HelperScript* director = HelperScript::Instance();
    const RaceState& race = RaceState::Current();
    if (!director || race.Paused()) return;
    // Taken once, on the first unpaused update after the countdown; the negative initial value
    // marks it as not yet set.
    if (race.CountdownDone() && startTime_ < 0) startTime_ = Time::GameTime();
    RaceManager* manager = Manager();
    CheckPointScript* player = manager ? manager->playerCheckPointScript.Get() : nullptr;
    if (player) {
        // The tracker's rank counts from 0, the display from 1.
        const std::string rank = std::to_string(player->rank + 1);
        // Must run before SetIfChanged, which overwrites lastRank_. An empty lastRank_ means
        // nothing was shown yet, so the first value appears without a pulse.
        if (rank != lastRank_ && !lastRank_.empty())
            if (Animator* a = rankAnim_.Get()) a->SetTrigger("IsValueChanged");
        SetIfChanged(rank_.Get(), rank, lastRank_);
        SetIfChanged(totalRacer_.Get(), "/" + std::to_string(manager->shipList.size()), lastTotal_);
        // A ship that completes its last lap has currentLap one above the lap count; in a race of
        // 3 laps, 4 is still shown as 3. Without a lap count nothing is capped.
        const int shownLap = laps_ > 0 ? std::min(player->currentLap, laps_) : player->currentLap;
        const std::string lap = std::to_string(shownLap);
        if (lap != lastLap_ && !lastLap_.empty())
            if (Animator* a = lapAnim_.Get()) a->SetTrigger("IsValueChanged");
        SetIfChanged(lap_.Get(), lap, lastLap_);
        SetIfChanged(totalLap_.Get(), laps_ > 0 ? "/" + std::to_string(laps_) : std::string(), lastTotalLap_);
    }
    if (GameObject* ship = director->playerShip.Get()) {
        float speed = 0;
        if (Rigidbody* body = ship->GetComponent<Rigidbody>()) speed = glm::length(body->Velocity());
        GameController* gc = GameController::Instance();
        const float multiplier = gc ? gc->gameSettings.speedUnitMultiplier : 3.6f;
        // lround has no defined result for NaN or infinity, so such a speed shows as 0. With the
        // fallback factor 3.6, a speed of 50 shows as 180.
        const float shown = std::isfinite(speed) ? speed * multiplier : 0.0f;
        SetIfChanged(speed_.Get(), std::to_string(static_cast<int>(std::lround(shown))), lastSpeed_);
    }
    // The clock stops at its last value once the race is finished, while rank, lap and speed above
    // go on updating.
    if (!race.Finished()) SetIfChanged(time_.Get(), FormatRaceTime(RaceSeconds()), lastTime_);
}

}  // namespace nova

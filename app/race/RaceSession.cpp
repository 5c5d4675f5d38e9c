#include "app/race/RaceSession.h"

#include <algorithm>
#include <cstdio>

#include "app/race/AutoplayBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "flight/collision/SpaceShipCollision.h"
#include "flight/health/PlayerHealth.h"
#include "race/reward/RaceEndFlow.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/modes/AbstractRaceType.h"
#include "race/modes/KnockoutEndingGame.h"
#include "race/pause/PauseMenu.h"
#include "race/reward/RewardPanel.h"
#include "engine/anim/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "scenery/track/TrackInfo.h"
#include "state/GameController.h"
#include "state/GraphicsQualityLevels.h"
#include "state/audio/SoundController.h"
#include "flight/controls/FireInputs.h"
#include "weapons/WeaponStats.h"
#include "weapons/items/Inventory.h"
#include "weapons/shots/ShotPool.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace nova {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The model's name is that of the first child under "RollRotater"; a ship without that node, or
// with nothing below it, gives an empty string.
std::string ModelOf(GameObject& ship) {
    Transform* roll = ship.GetTransform().Find("RollRotater");
    return roll && roll->ChildCount() > 0 ? roll->GetChild(0)->GetGameObject().Name() : std::string();
}

// Null whenever the director, the player's ship or its RaceManager is absent, so callers must test
// the result.
RaceManager* PlayerManager() {
    HelperScript* director = HelperScript::Instance();
    GameObject* player = director ? director->playerShip.Get() : nullptr;
    return player ? player->GetComponentExact<RaceManager>() : nullptr;
}

// Processor time of the whole process, not elapsed time, so a span is measured by subtracting two
// readings.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

long PeakMemoryKiB() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace

RaceSession::RaceSession(RaceRunSettings settings) : settings_(std::move(settings)) {}

RaceSession::~RaceSession() = default;

bool RaceSession::Begin(Engine& engine, InputSystem& input) {
    wallStart_ = std::chrono::steady_clock::now();
    if (!GameController::Instance()) engine.CreateObject("GameController")->AddComponent<GameController>();
    SoundController::EnsureInstalled();
    engine.Step(0.0);  // their start: configuration, save files, language
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) {
        Log::error("race: the game's configuration could not be loaded");
        return false;
    }
    const auto& worlds = gc->Config().levelAsset.worlds;
    if (settings_.world < 0 || settings_.world >= static_cast<int>(worlds.size()) || settings_.level < 0 ||
        settings_.level >= static_cast<int>(worlds[static_cast<std::size_t>(settings_.world)].levels.size())) {
        Log::error("race: there is no level {}:{} (worlds and levels count from 0)", settings_.world, settings_.level);
        return false;
    }
    Levels& level = gc->levelAsset->worlds[static_cast<std::size_t>(settings_.world)].levels[static_cast<std::size_t>(settings_.level)];
    if (settings_.computerShips && !level.levelEnemies.empty()) {
        std::vector<LevelEnemies> field;
        for (int i = 0; i < *settings_.computerShips; ++i)
            field.push_back(level.levelEnemies[static_cast<std::size_t>(i) % level.levelEnemies.size()]);
        level.levelEnemies = std::move(field);
        level.levelPlayerNumber = *settings_.computerShips + 1;  // the HUD's rank total counts the grown field
    }
    if (settings_.classicLaps && level.raceType != "Classic") {
        level.raceType = "Classic";
        level.levelLapNumber = *settings_.classicLaps;
        report_.racedAsClassic = true;
    }
    if (!ChooseShip(*gc)) return false;
    gc->currentWorldID = settings_.world;
    gc->currentLevelID = settings_.level;
    if (settings_.graphicsQuality) {
        gc->gameSettings.graphicsQuality = *settings_.graphicsQuality;
        GraphicsQualityLevels::Apply(*settings_.graphicsQuality);
    }
    if (settings_.autoplay) {
        // The bot steers on "Horizontal" and relies on the automatic throttle.
        gc->gameSettings.selectedGameControlID = 2;
        gc->gameSettings.isAutoAcceleration = true;
        bot_ = std::make_unique<AutoplayBot>(input);
        bot_->useItems = settings_.autoplayUsesItems;
        bot_->steers = settings_.autoplaySteers;
        bot_->Attach(engine);
    }
    report_.world = settings_.world;
    report_.level = settings_.level;
    report_.track = level.trackName;
    report_.raceType = level.raceType;
    report_.laps = level.levelLapNumber;
    if (!engine.Scenes().ActivateNow(level.trackName)) {
        Log::error("race: the race scene '{}' could not be opened", level.trackName);
        return false;
    }
    loopCpuStart_ = CpuSeconds();
    Log::info("race: world {} level {} on {} ({} race, {} laps){}", settings_.world, settings_.level, level.trackName,
              level.raceType, level.levelLapNumber, settings_.autoplay ? ", autoplay" : "");
    return true;
}

bool RaceSession::Join(Engine& engine) {
    wallStart_ = std::chrono::steady_clock::now();
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig() || !HelperScript::Instance()) return false;
    const auto& worlds = gc->Config().levelAsset.worlds;
    report_.world = settings_.world = gc->currentWorldID;
    report_.level = settings_.level = gc->currentLevelID;
    if (gc->currentWorldID >= 0 && gc->currentWorldID < static_cast<int>(worlds.size())) {
        const auto& levels = worlds[static_cast<std::size_t>(gc->currentWorldID)].levels;
        if (gc->currentLevelID >= 0 && gc->currentLevelID < static_cast<int>(levels.size())) {
            const Levels& level = levels[static_cast<std::size_t>(gc->currentLevelID)];
            report_.track = level.trackName;
            report_.raceType = level.raceType;
            report_.laps = level.levelLapNumber;
        }
    }
    loopCpuStart_ = CpuSeconds();
    (void)engine;
    return true;
}

bool RaceSession::ChooseShip(GameController& gc) {
    const auto& ships = gc.Config().garageAsset.spaceShips;
    const int id = settings_.ship.value_or(gc.selectedShipID);
    if (id < 0 || id >= static_cast<int>(ships.size()) || id >= static_cast<int>(gc.shipData.size())) {
        Log::error("race: there is no ship {} (ships count from 0, {} in the garage)", id, ships.size());
        return false;
    }
    gc.selectedShipID = id;
    ShipData& data = gc.shipData[static_cast<std::size_t>(id)];
    data.IsPurchased = true;
    if (!settings_.upgraded) return true;
    // Every step of the four upgrade tracks (speed, durability, strike, weapon time) bought.
    const SpaceShips& ship = ships[static_cast<std::size_t>(id)];
    float* stats[4] = {&data.ShipDesiredSpeed, &data.ShipDurability, &data.ShipStrike, &data.ShipWeaponTime};
    std::int32_t* steps[4] = {&data.SpeedCurrentUpgradeID, &data.DurabilityCurrentUpgradeID, &data.StrikeCurrentUpgradeID,
                              &data.WeaponTimeCurrentUpgradeID};
    const float base[4] = {ship.shipDesiredSpeed, ship.shipDurability, ship.shipStrike, ship.shipWeaponTime};
    for (std::size_t u = 0; u < 4 && u < ship.upGrades.size(); ++u) {
        *stats[u] = base[u];
        for (const UpgradeFeatures& step : ship.upGrades[u].upgradeFeatures) *stats[u] += step.upgradeAmount;
        *steps[u] = static_cast<std::int32_t>(ship.upGrades[u].upgradeFeatures.size());
    }
    Log::info("race: ship {} fully upgraded: speed {:.1f}, durability {:.0f}, strike {:.2f}, weapon time {:.1f}", id,
              data.ShipDesiredSpeed, data.ShipDurability, data.ShipStrike, data.ShipWeaponTime);
    return true;
}

void RaceSession::CountOvertakes() {
    HelperScript* director = HelperScript::Instance();
    RaceManager* manager = PlayerManager();
    CheckPointScript* player = manager ? manager->playerCheckPointScript.Get() : nullptr;
    const bool over = RaceState::Current().Finished();
    if (!director || !player || raceStart_ < 0 || over) {
        if (!over) lastPlayerRank_ = -1;
        return;
    }
    if (lastPlayerRank_ >= 0 && player->rank < lastPlayerRank_) report_.overtakes += lastPlayerRank_ - player->rank;
    if (lastPlayerRank_ >= 0 && player->rank > lastPlayerRank_) report_.overtaken += player->rank - lastPlayerRank_;
    lastPlayerRank_ = player->rank;
    report_.playerDeaths = director->playerDeath;
    if (GameObject* ship = director->playerShip.Get())
        if (const SpaceShipCollision* collision = ship->GetComponent<SpaceShipCollision>())
            report_.playerRecoveries = collision->Recoveries();
    if (bot_) report_.longestPlayerOffRoadSeconds = bot_->LongestOffRoadSeconds();
}

void RaceSession::AfterFrame(Engine& engine, long long /*frames*/) {
    if (ended_) return;
    Watch();
    CountOvertakes();
    RaceManager* manager = PlayerManager();
    CheckPointScript* player = manager ? manager->playerCheckPointScript.Get() : nullptr;
    if (player && settings_.quitAfterLaps && player->currentLap - 1 >= *settings_.quitAfterLaps)
        stopReason_ = "laps";
    if (settings_.autoplay) TapEndScreens(engine);
    if (leftRace_ && !report_.menuReached && engine.Scenes().ActiveSceneName() == "Menu") {
        report_.menuReached = true;
        Log::info("race: the end screens led to the menu");
        if (settings_.quitAfterRace && stopReason_.empty()) stopReason_ = "menu";
    }
    if (settings_.quitAfterRace && stopReason_.empty() && engine.Clock().unscaledTime - raceOpened_ > settings_.raceClockLimit) {
        Log::error("race: the race has not ended after {:.0f} s of game clock; stopping the run as failed",
                   settings_.raceClockLimit);
        stopReason_ = kTimeLimit;
    }
}

namespace {

// True when layer 0 is in the named state and has played it through once (normalizedTime 1 is one
// full pass). A missing animator counts as settled, so an absent panel does not hold up the taps.
bool Settled(Animator* a, const char* state) {
    if (!a) return true;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return info.valid && info.IsName(state) && info.normalizedTime >= 1.0f;
}

bool Tappable(Button* b) {
    return b && b->IsInteractable() && b->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void RaceSession::FillWeapons() {
    HelperScript* director = HelperScript::Instance();
    GameObject* player = director ? director->playerShip.Get() : nullptr;
    const Inventory* inventory = player ? player->GetComponent<Inventory>() : nullptr;
    if (!director) return;  // out of the race: the figures of its end stay
    const WeaponStats& stats = WeaponStats::Current();
    report_.weapons.clear();
    for (const WeaponInfo& w : kWeapons) {
        const auto i = static_cast<std::size_t>(WeaponIndex(w.weapon));
        RaceReportWeapon r;
        r.name = std::string(w.name);
        if (inventory) r.picked = static_cast<int>(std::count(inventory->Taken().begin(), inventory->Taken().end(), WeaponIndex(w.weapon)));
        r.shots = stats.playerShots[i];
        r.hits = stats.playerHits[i];
        r.kills = director->KillsWith(w.weapon);
        r.hitsTaken = stats.playerHitsTaken[i];
        report_.weapons.push_back(std::move(r));
    }
    const FireInputs& inputs = FireInputs::Current();
    report_.fireInputs.clear();
    for (int s = 0; s < kFireSourceCount; ++s)
        report_.fireInputs.push_back({std::string(FireSourceName(static_cast<FireSource>(s))),
                                      inputs.presses[static_cast<std::size_t>(s)], inputs.shots[static_cast<std::size_t>(s)]});
    if (const ShotPool* pool = ShotPool::Existing()) report_.shotsInFlight = pool->InUse();
    if (const PlayerHealth* health = player ? PlayerHealth::Of(*player) : nullptr) {
        report_.playerDamageTaken.clear();
        for (const auto& [cause, amount] : health->DamageByCause()) report_.playerDamageTaken[cause] = amount;
    }
}

void RaceSession::CaptureResults(Engine& engine) {
    HelperScript* director = HelperScript::Instance();
    AbstractRaceType* mode = engine.FindObjectOfType<AbstractRaceType>();
    GameController* gc = GameController::Instance();
    if (!director || !mode || !gc) return;
    RaceReportResults r;
    r.available = true;
    r.playerRank = director->playerRank;
    r.kills = director->totalKill;
    r.starsEarned = director->levelWinnedStars;
    r.coinsEarned = director->levelTotalEarnedCoins;
    for (float c : director->missionEarnedCoins) r.missionCoins += c;
    r.killCoins = director->totalKillReward;
    GameObject* player = director->playerShip.Get();
    for (const EndingGameShipSorting& e : mode->shipSorting)
        r.finishing.push_back({static_cast<int>(r.finishing.size()), e.shipName, e.shipModel, e.shipTime,
                               player && e.shipName == player->Name()});
    if (auto* knockout = dynamic_cast<KnockoutEndingGame*>(mode)) {
        for (const KnockoutElimination& e : knockout->eliminations)
            r.eliminations.push_back({e.name, e.rank, e.time, e.isPlayer});
        r.trainingSeconds = knockout->trainingSeconds;
    }
    r.totalGamesPlayed = gc->totalGamesPlayed;
    r.totalKill = gc->totalKill;
    r.totalCoins = gc->totalCoins;
    r.totalPlayTime = gc->totalPlayTime;
    r.totalWinnedStars = gc->totalWinnedStars;
    report_.results = std::move(r);
    ++report_.racesFinished;
    Fill(engine, Time::FrameCount());  // the field at the results, kept if the run ends in another scene
}

// Each tap waits for the screen it acts on to have finished its animation,
// the way a player sees the buttons come up before pressing one. The buttons
// are pressed from code (Button::Press, what a pointer click does), not by a
// synthetic touch.
void RaceSession::TapEndScreens(Engine& engine) {
    HelperScript* director = HelperScript::Instance();
    const double now = engine.Clock().unscaledTime;
    if (endScreen_ == EndScreen::Leaving) {
        if (director && static_cast<Component*>(director) != leavingDirector_.Get()) {
            // The race scene again (restart): a new race to drive and to end.
            endScreen_ = EndScreen::Racing;
            raceStart_ = -1;
            stallSince_ = 0;
            raceOpened_ = now;
        }
        return;
    }
    if (!director || !RaceState::Current().Finished()) return;
    RaceEndFlow* flow = engine.FindObjectOfType<RaceEndFlow>();
    if (!flow) return;
    Button* next = flow->nextButton.Get();
    Animator* bottom = flow->BottomPanelAnim.Get();
    // Each screen stays up a moment after it settles, so it can be seen (and
    // caught by the screenshots) before the bot moves on.
    const bool buttonsUp = Settled(bottom, "UpHold") && now - lastTap_ >= 0.5;
    auto held = [&](bool ready) {
        if (!ready) {
            readySince_ = -1;
            return false;
        }
        if (readySince_ < 0) readySince_ = now;
        return now - readySince_ >= 1.5;
    };
    auto tap = [&](Button* b, const char* name, EndScreen then) {
        report_.endScreenTaps.emplace_back(name);
        Log::info("race: autoplay taps {}", name);
        lastTap_ = now;
        readySince_ = -1;
        endScreen_ = then;
        b->Press();
    };
    switch (endScreen_) {
        case EndScreen::Racing:
            endScreen_ = EndScreen::Results;
            lastTap_ = now;
            break;
        case EndScreen::Results:
            if (held(buttonsUp && Tappable(next) && Settled(flow->resultPanelAnim.Get(), "CareerPanelOn"))) {
                CaptureResults(engine);
                tap(next, "next", EndScreen::Rewards);
            }
            break;
        case EndScreen::Rewards: {
            RewardPanel* panel = flow->rewardPanel.Get();
            if (!held(buttonsUp && (!panel || panel->counterIsDone) && Settled(flow->rewardPanelAnim.Get(), "CareerPanelOn")))
                break;
            Button* restart = flow->restartButton.Get();
            if (restartsDone_ < settings_.restart && Tappable(restart)) {
                tap(restart, "restart", EndScreen::InitialItem);
            } else if (Tappable(next)) {
                leavingDirector_ = director;
                leftRace_ = true;
                tap(next, "next", EndScreen::Leaving);
            }
            break;
        }
        case EndScreen::InitialItem:
            if (held(buttonsUp && Tappable(next) && Settled(flow->InitialItemPanelAnim.Get(), "CareerPanelOn"))) {
                ++restartsDone_;
                leavingDirector_ = director;
                tap(next, "race again", EndScreen::Leaving);
            }
            break;
        case EndScreen::Leaving:
            break;
    }
}

// The field's health each frame: finite positions, and how long the player
// has stayed in one place since the start.
void RaceSession::Watch() {
    HelperScript* director = HelperScript::Instance();
    if (!director) return;
    const double now = Time::GameTime();
    if (RaceState::Current().CountdownDone() && raceStart_ < 0) {
        raceStart_ = now;
        WeaponStats::Current().Reset();  // the weapon figures are this race's
        FireInputs::Current().Reset();
    }
    director->ForEachShip([this](GameObject& s) {
        if (!Finite(s.GetTransform().Position())) report_.nonFiniteSeen = true;
    });
    if (settings_.pauseAt && !pausedOnce_ && raceStart_ >= 0 && now - raceStart_ >= *settings_.pauseAt)
        if (PauseMenu* menu = Engine::Get().FindObjectOfType<PauseMenu>()) {
            pausedOnce_ = menu->PauseOn();
            if (pausedOnce_ && settings_.pauseOptions) menu->OptionsOn();
        }
    GameObject* ship = director->playerShip.Get();
    if (!ship || raceStart_ < 0 || RaceState::Current().Finished()) return;
    const Vec3 p = ship->GetTransform().Position();
    if (!Finite(p)) return;
    if (stallSince_ == 0 || Vector::Distance(p, stallPoint_) > 3.0f) {
        stallPoint_ = p;
        stallSince_ = now;
    }
    report_.longestPlayerStallSeconds = std::max(report_.longestPlayerStallSeconds, now - stallSince_);
}

void RaceSession::Fill(Engine& engine, long long frames) {
    const TimeState& clock = engine.Clock();
    report_.simulatedSeconds = clock.time;
    report_.physicsSteps = clock.physicsStepCount;
    report_.frames = frames;
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    report_.cpuSeconds = CpuSeconds();
    report_.raceLoopCpuSeconds = report_.cpuSeconds - loopCpuStart_;
    report_.peakMemoryKiB = PeakMemoryKiB();
    report_.raceStarted = report_.raceStarted || raceStart_ >= 0;
    if (raceStart_ >= 0 && !leftRace_) report_.raceSeconds = clock.time - raceStart_;
    if (TrackInfo* track = engine.FindObjectOfType<TrackInfo>()) report_.trackLength = track->length;
    if (HelperScript* director = HelperScript::Instance()) report_.playerTargetSpeed = director->playerDesiredVelocity;
    FillWeapons();
    RaceManager* manager = PlayerManager();
    if (!manager) return;  // the race scene is gone: the field as it was at the results stays
    report_.ships.clear();
    manager->RankingPass();  // ranks of this very moment
    CheckPointScript* player = manager->playerCheckPointScript.Get();
    if (player) report_.playerLapsCompleted = player->currentLap - 1;
    for (const Ref<CheckPointScript>& t : manager->shipList) {
        if (!t) continue;
        RaceReportShip s;
        s.name = t->GetGameObject().Name();
        s.model = ModelOf(t->GetGameObject());
        s.isPlayer = t.Get() == player;
        s.currentLap = t->currentLap;
        s.lastCheckPoint = t->lastCheckPoint;
        s.rank = t->rank;
        report_.ships.push_back(std::move(s));
    }
    // A knockout race empties the field as it goes: its size is that of the results.
    report_.numberOfShips = static_cast<int>(std::max(report_.ships.size(), report_.results.finishing.size()));
}

// The first call alone counts; later ones return without writing a second report.
void RaceSession::End(Engine& engine, long long frames, const std::string& reason) {
    if (ended_) return;
    ended_ = true;
    report_.stopReason = stopReason_.empty() ? reason : stopReason_;
    Fill(engine, frames);
    Log::info("race: stopped ({}) after {:.1f} s of game time, {} frames, {} physics steps; player lap {}",
              report_.stopReason, report_.simulatedSeconds, report_.frames, report_.physicsSteps,
              report_.playerLapsCompleted + 1);
    // The table is empty when no results were captured, and then nothing is printed.
    if (std::string table = report_.ResultsTable(); !table.empty()) std::fputs(("Race results\n" + table).c_str(), stdout);
    // An empty path means no report is wanted. Write logs its own failure, so the result is not
    // used here.
    if (!settings_.reportPath.empty()) report_.Write(settings_.reportPath);
}

}  // namespace nova

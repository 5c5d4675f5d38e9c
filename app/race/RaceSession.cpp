#include "app/race/RaceSession.h"

#include "app/race/AutoplayBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "flight/audio/SoundController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "scenery/track/TrackInfo.h"
#include "state/GameController.h"

#include <sys/resource.h>

#include <cmath>
#include <ctime>

namespace nova {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string ModelOf(GameObject& ship) {
    Transform* roll = ship.GetTransform().Find("RollRotater");
    return roll && roll->ChildCount() > 0 ? roll->GetChild(0)->GetGameObject().Name() : std::string();
}

RaceManager* PlayerManager() {
    HelperScript* director = HelperScript::Instance();
    GameObject* player = director ? director->playerShip.Get() : nullptr;
    return player ? player->GetComponentExact<RaceManager>() : nullptr;
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

long PeakMemoryKiB() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace

RaceSession::RaceSession(RaceRunSettings settings) : settings_(std::move(settings)) {}

RaceSession::~RaceSession() { RaceSoundService::ClearActive(&sound_); }

int RaceSession::LapsForTrack(const std::string& trackName) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return 3;
    const auto& worlds = gc->Config().levelAsset.worlds;
    if (gc->currentWorldID < 0 || gc->currentWorldID >= static_cast<int>(worlds.size())) return 3;
    const auto& levels = worlds[static_cast<std::size_t>(gc->currentWorldID)].levels;
    if (gc->currentLevelID < 0 || gc->currentLevelID >= static_cast<int>(levels.size())) return 3;
    const Levels& level = levels[static_cast<std::size_t>(gc->currentLevelID)];
    return level.trackName == trackName && level.levelLapNumber > 0 ? level.levelLapNumber : 3;
}

bool RaceSession::Begin(Engine& engine, InputSystem& input) {
    wallStart_ = std::chrono::steady_clock::now();
    RaceSoundService::SetActive(&sound_);
    if (!GameController::Instance()) engine.CreateObject("GameController")->AddComponent<GameController>();
    if (!SoundController::Instance()) engine.CreateObject("SoundController")->AddComponent<SoundController>();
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
    }
    gc->currentWorldID = settings_.world;
    gc->currentLevelID = settings_.level;
    if (settings_.autoplay) {
        // The bot steers on "Horizontal" and relies on the automatic throttle.
        gc->gameSettings.selectedGameControlID = 2;
        gc->gameSettings.isAutoAcceleration = true;
        bot_ = std::make_unique<AutoplayBot>(input);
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

void RaceSession::AfterFrame(Engine& engine, long long /*frames*/) {
    if (ended_) return;
    Watch(engine);
    HelperScript* director = HelperScript::Instance();
    RaceManager* manager = PlayerManager();
    CheckPointScript* player = manager ? manager->playerCheckPointScript.Get() : nullptr;
    if (player && settings_.quitAfterLaps && player->currentLap - 1 >= *settings_.quitAfterLaps)
        stopReason_ = "laps";
    else if (director && director->isFinishGame && stopReason_.empty())
        stopReason_ = "finished";
}

// The field's health each frame: finite positions, and how long the player
// has stayed in one place since the start.
void RaceSession::Watch(Engine& engine) {
    HelperScript* director = HelperScript::Instance();
    if (!director) return;
    const double now = Time::GameTime();
    if (director->counterDownDone && raceStart_ < 0) raceStart_ = now;
    if (Time::FrameCount() - shipsFoundAt_ >= 50) {
        shipsFoundAt_ = Time::FrameCount();
        ships_.clear();
        for (CheckPointScript* t : engine.FindObjectsOfType<CheckPointScript>()) ships_.emplace_back(&t->GetGameObject());
    }
    for (const Ref<GameObject>& s : ships_)
        if (s && !Finite(s->GetTransform().Position())) report_.nonFiniteSeen = true;
    GameObject* ship = director->playerShip.Get();
    if (!ship || raceStart_ < 0 || director->isFinishGame) return;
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
    report_.raceStarted = raceStart_ >= 0;
    report_.raceSeconds = raceStart_ >= 0 ? clock.time - raceStart_ : 0;
    if (TrackInfo* track = engine.FindObjectOfType<TrackInfo>()) report_.trackLength = track->length;
    if (HelperScript* director = HelperScript::Instance()) report_.playerTargetSpeed = director->playerDesiredVelocity;
    report_.ships.clear();
    RaceManager* manager = PlayerManager();
    if (!manager) return;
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
    report_.numberOfShips = static_cast<int>(report_.ships.size());
}

void RaceSession::End(Engine& engine, long long frames, const std::string& reason) {
    if (ended_) return;
    ended_ = true;
    report_.stopReason = stopReason_.empty() ? reason : stopReason_;
    Fill(engine, frames);
    Log::info("race: stopped ({}) after {:.1f} s of game time, {} frames, {} physics steps; player lap {}",
              report_.stopReason, report_.simulatedSeconds, report_.frames, report_.physicsSteps,
              report_.playerLapsCompleted + 1);
    if (!settings_.reportPath.empty()) report_.Write(settings_.reportPath);
}

}  // namespace nova

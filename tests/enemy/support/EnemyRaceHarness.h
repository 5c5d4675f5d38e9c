#pragma once
// A whole race in the process, headless, as `novacircuit --race W:L --headless
// --autoplay` runs it: the same systems, the game's content, a level whose
// field of computer ships and lap count the caller chooses, the autoplay bot
// driving the player. Each frame it watches every ship: laps and finishing
// times, re-placements (jumps of more than 8 m in a frame), the longest spell
// driving the wrong way, finite positions, rank order against laps and
// checkpoints after each ranking pass, and the distance from the player to
// the last computer ship.
#include "app/race/RaceSession.h"
#include "enemy/EnemyRegistration.h"
#include "enemy/control/EnemyAIControl.h"
#include "enemy/health/EnemyAIHealth.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/paths/PathComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/AppServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/UiSystem.h"
#include "flight/health/PlayerHealth.h"
#include "flight/FlightRegistration.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "menus/MenusRegistration.h"
#include "race/RaceRegistration.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "scenery/track/TrackInfo.h"
#include "scenery/track/TrackScenes.h"
#include "state/GameController.h"
#include "state/StateRegistration.h"
#include "state/config/ConfigLoader.h"

#include "scenery/SceneryRegistration.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace nova {
void RegisterRenderComponents();
}

namespace nova::test {

struct EnemyRaceOptions {
    std::string track = "NebulaRing";
    int laps = 3;
    std::vector<LevelEnemies> enemies;  // the field of computer ships (may be empty)
    bool balance = true;                // the speed balance after each ranking pass
    bool playerDrives = true;           // the autoplay bot drives the player (else it waits on the grid)
    bool playerFires = false;           // ...and uses its items (the field's races here are races, not fights)
    std::uint64_t seed = 1;
    std::optional<LevelItemType> itemType;  // the items on the track (else the level's own)
    double maxRaceSeconds = 400;        // after the start; the run stops then
    bool stopWhenEnemiesFinished = true;
    bool waitForPlayer = false;         // ...and the player's ship, when it drives, has finished too
    double steadyFromSeconds = -1;      // after the start: allocations from then on are also counted apart
};

struct ShipRecord {
    std::string name, model;
    bool isPlayer = false;
    EnemyDifficulty difficulty = EnemyDifficulty::Easy;
    double finishSeconds = -1;  // after the start, when the last lap was completed
    int replacements = 0;
    double longestWrongWay = 0;
    bool nonFinite = false;
    int lapsCompleted = 0;
    int deaths = 0;                            // deaths by weapons or contacts (a respawn follows each)
    bool wasDead = false;
    std::map<std::string, float> damageTaken;  // the player's, by cause
    Ref<CheckPointScript> tracker;
    Vec3 last{0.0f};
    double wrongSince = -1;
};

struct EnemyRaceResult {
    std::vector<ShipRecord> ships;
    float trackLength = 0;
    double raceSeconds = 0;      // from the start to the end of the run
    int rankPasses = 0;          // passes checked
    int rankDisorders = 0;       // passes with a ship ranked above one with more laps or checkpoints
    std::vector<float> lastEnemyDistance;  // metres, one per frame after the start while the player races
    std::vector<float> nearestEnemyDistance;  // the same for the computer ship nearest the player
    double cpuSeconds = 0;       // of the stepped frames after the start
    long peakMemoryKiB = 0;
    long long physicsSteps = 0;
    long long stepAllocations = -1;  // heap allocations inside the stepped frames after the start (-1: not counted)
    long long steadyAllocations = -1;  // the same from steadyFromSeconds after the start
    long long steadySteps = 0;         // the frames counted there

    const ShipRecord* Player() const {
        for (const ShipRecord& s : ships)
            if (s.isPlayer) return &s;
        return nullptr;
    }
    // Fraction of the frames in which the last computer ship was within `metres` of the player.
    double FractionWithin(float metres) const {
        if (lastEnemyDistance.empty()) return 0;
        const auto n = std::count_if(lastEnemyDistance.begin(), lastEnemyDistance.end(),
                                     [metres](float d) { return d <= metres; });
        return static_cast<double>(n) / static_cast<double>(lastEnemyDistance.size());
    }
    // Fraction of the frames in which some computer ship was within `metres` of the player.
    double FractionWithCompany(float metres) const {
        if (nearestEnemyDistance.empty()) return 0;
        const auto n = std::count_if(nearestEnemyDistance.begin(), nearestEnemyDistance.end(),
                                     [metres](float d) { return d <= metres; });
        return static_cast<double>(n) / static_cast<double>(nearestEnemyDistance.size());
    }
};

// A field of n computer ships: models and difficulties mixed.
inline std::vector<LevelEnemies> MixedField(int n) {
    static const char* models[] = {"EnemyShips/Comet", "EnemyShips/Viper", "EnemyShips/Raptor", "EnemyShips/Titan",
                                   "EnemyShips/Phantom"};
    static const EnemyDifficulty difficulties[] = {EnemyDifficulty::Easy, EnemyDifficulty::Normal, EnemyDifficulty::Hard};
    std::vector<LevelEnemies> field;
    // The two lists are walked at different steps. Ships 0, 1 and 2 get Easy, Hard and Normal;
    // ship 5 is a Comet again like ship 0, but (10 + 1) % 3 = 2 makes it Hard.
    for (int i = 0; i < n; ++i) field.push_back({models[i % 5], difficulties[(i * 2 + i / 5) % 3]});
    return field;
}

class EnemyRaceHarness {
public:
    EnemyRaceHarness() {
        namespace fs = std::filesystem;
        static int counter = 0;
        // The process id keeps test processes running in parallel apart, the counter keeps
        // harnesses within one process apart.
        dir_ = fs::temp_directory_path() / ("nova-enemy-race-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        AppServices::SetPersistentDataPath(dir_.string());
        AppServices::FakeSystemLanguage("English");
        // Must be read before SetRoot overwrites it, as the destructor restores this value.
        previousRoot_ = ContentPath::Root();
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        // Drops templates cached under the former root, so this race loads its own from the source
        // tree.
        Template::ClearCache();
        Layers::LoadFromFile(ContentPath::Resolve("layers.json"));
        // The harness and GameController share this object, which is how the changes PickLevel
        // makes to a level reach the game.
        config_ = std::make_shared<ConfigAssets>(*ConfigLoader::LoadAll(ContentPath::Root()).assets);
        GameController::UseConfigForTests(config_);
    }
    ~EnemyRaceHarness() {
        // The engine goes first, while the config and content root its objects may use are still
        // in place.
        engine_.reset();
        GameController::UseConfigForTests(nullptr);
        ContentPath::SetRoot(previousRoot_);
        Template::ClearCache();
        AppServices::ResetForTests();
        // With an error code remove_all reports failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Changes made here before Run take part in the race, except the chosen level's laps and
    // enemies, which PickLevel overwrites.
    ConfigAssets& Config() { return *config_; }
    Engine& GetEngine() { return *engine_; }

    // Called after every frame of the race (for extra checks).
    std::function<void(Engine&)> afterFrame;
    // When set, counts the heap allocations made inside the engine's frames.
    long long (*allocationCounter)() = nullptr;

    EnemyRaceResult Run(const EnemyRaceOptions& o) {
        EnemyRaceResult result;
        int world = 0, level = 0;
        if (!PickLevel(o, world, level)) return result;
        Random::Seed(o.seed);
        StartEngine(o);
        engine_->CreateObject("GameController")->AddComponent<GameController>();
        RaceRunSettings settings;
        settings.world = world;
        settings.level = level;
        settings.autoplay = o.playerDrives;
        settings.autoplayUsesItems = o.playerFires;
        session_ = std::make_unique<RaceSession>(settings);
        if (!session_->Begin(*engine_, *input_)) return result;
        // Without the balance the ranking pass runs alone for this race.
        std::function<void(RaceManager&)> hook = RaceManager::afterRankingPass;
        if (!o.balance) RaceManager::afterRankingPass = nullptr;
        Race(o, result);
        RaceManager::afterRankingPass = hook;
        session_.reset();
        return result;
    }

private:
    bool PickLevel(const EnemyRaceOptions& o, int& world, int& level) {
        auto& worlds = config_->levelAsset.worlds;
        for (std::size_t w = 0; w < worlds.size(); ++w)
            for (std::size_t l = 0; l < worlds[w].levels.size(); ++l) {
                Levels& candidate = worlds[w].levels[l];
                if (candidate.trackName != o.track || candidate.raceType != "Classic") continue;
                candidate.levelLapNumber = o.laps;
                candidate.levelEnemies = o.enemies;
                if (o.itemType) candidate.levelItemType = *o.itemType;
                world = static_cast<int>(w);
                level = static_cast<int>(l);
                return true;
            }
        return false;
    }

    void StartEngine(const EnemyRaceOptions& o) {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        input_ = &engine_->AddSystem<InputSystem>();
        input_->SetEventSource(InputEventSource::InjectedOnly);
        input_->SetScreenGeometry(ScreenGeometry{1280, 720, 1280, 720});
        engine_->AddSystem<PhysicsWorld>();
        RenderSystem::Install(*engine_, false, false).SetScreenSize(1280, 720);
        UiSystem& ui = UiSystem::Install(*engine_);
        ui.SetScreenSize(1280, 720);
        ui.layoutWithoutBackend = false;  // as the headless game runs it
        AnimatorSystem::Install(*engine_);
        engine_->AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
        RegisterInputComponents();
        RegisterAudioComponents();
        RegisterPathComponents();
        RegisterRenderComponents();
        RegisterPhysicsComponents();
        RegisterUiComponents();
        RegisterAnimComponents();
        RegisterStateComponents();
        RegisterFlightAudioComponents();
        RegisterMenusComponents();  // the race HUD carries menu parts (the initial item panel)
        RegisterRaceComponents();
        RegisterFlightComponents();
        RegisterEnemyComponents();
        RegisterSceneryComponents();
        const int laps = o.laps;
        RegisterTrackScenes([laps](const std::string&) { return laps; });
        if (PhysicsWorld* physics = PhysicsWorld::Find()) physics->LoadLayerSettings(ContentPath::Resolve("physics/layers.json"));
    }

    void Race(const EnemyRaceOptions& o, EnemyRaceResult& result) {
        Engine& e = *engine_;
        long long frames = 0;
        double start = -1;
        std::clock_t cpuStart = 0;
        int lastPass = 0;
        RaceManager* manager = nullptr;
        long long allocations = 0, steady = 0;
        result.lastEnemyDistance.reserve(static_cast<std::size_t>(o.maxRaceSeconds / 0.02) + 16);
        result.nearestEnemyDistance.reserve(static_cast<std::size_t>(o.maxRaceSeconds / 0.02) + 16);
        for (;;) {
            const long long before = allocationCounter && start >= 0 ? allocationCounter() : 0;
            e.Step(0.02);
            if (allocationCounter && start >= 0) {
                const long long made = allocationCounter() - before;
                allocations += made;
                if (o.steadyFromSeconds >= 0 && Time::GameTime() - start >= o.steadyFromSeconds) {
                    steady += made;
                    ++result.steadySteps;
                }
            }
            ++frames;
            session_->AfterFrame(e, frames);
            HelperScript* director = HelperScript::Instance();
            if (!director) {
                if (start >= 0) {  // the end screens led back to the menu
                    result.raceSeconds = Time::GameTime() - start;
                    break;
                }
                if (Time::GameTime() > 60) return;
                continue;
            }
            if (start < 0) {
                if (!director->raceState.CountdownDone()) {
                    if (Time::GameTime() > 60) return;  // never started
                    continue;
                }
                start = Time::GameTime();
                cpuStart = std::clock();
                Collect(result);
                GameObject* player = director->playerShip.Get();
                manager = player ? player->GetComponentExact<RaceManager>() : nullptr;
                lastPass = manager ? manager->RankingPassCount() : 0;
                if (TrackInfo* info = e.FindObjectOfType<TrackInfo>()) result.trackLength = info->length;
            }
            const double now = Time::GameTime() - start;
            Watch(o, result, now);
            if (manager && manager->RankingPassCount() != lastPass) {
                lastPass = manager->RankingPassCount();
                CheckRanks(*manager, result);
            }
            if (afterFrame) afterFrame(e);
            bool enemiesDone = true;
            for (const ShipRecord& s : result.ships)
                if ((!s.isPlayer || (o.waitForPlayer && o.playerDrives)) && s.finishSeconds < 0) enemiesDone = false;
            if ((o.stopWhenEnemiesFinished && enemiesDone) || now >= o.maxRaceSeconds) {
                result.raceSeconds = now;
                break;
            }
        }
        result.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        result.physicsSteps = e.Clock().physicsStepCount;
        if (allocationCounter) result.stepAllocations = allocations;
        if (allocationCounter && o.steadyFromSeconds >= 0) result.steadyAllocations = steady;
        rusage usage{};
        if (getrusage(RUSAGE_SELF, &usage) == 0) result.peakMemoryKiB = usage.ru_maxrss;
    }

    // The model is the first child under the ship's RollRotater node; the name is empty when
    // either is missing.
    static std::string ModelOf(GameObject& ship) {
        Transform* roll = ship.GetTransform().Find("RollRotater");
        return roll && roll->ChildCount() > 0 ? roll->GetChild(0)->GetGameObject().Name() : std::string();
    }

    void Collect(EnemyRaceResult& result) {
        for (CheckPointScript* t : engine_->FindObjectsOfType<CheckPointScript>()) {
            ShipRecord r;
            GameObject& ship = t->GetGameObject();
            r.name = ship.Name();
            r.model = ModelOf(ship);
            r.isPlayer = ship.CompareTag("Player");
            // A ship without this component, such as the player, keeps the default Easy.
            if (auto* ai = ship.GetComponent<EnemyAIControl>()) r.difficulty = ai->enemyDifficultType;
            r.tracker = t;
            // Without a first position, the first Watch would measure from the origin and count a
            // re-placement.
            r.last = ship.GetTransform().Position();
            result.ships.push_back(std::move(r));
        }
    }

    void Watch(const EnemyRaceOptions& o, EnemyRaceResult& result, double now) {
        const ShipRecord* player = nullptr;
        float lastDistance = -1;
        int lastRank = -1;
        for (ShipRecord& s : result.ships) {
            CheckPointScript* t = s.tracker.Get();
            if (!t) continue;
            const Vec3 p = t->GetTransform().Position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                s.nonFinite = true;
                continue;
            }
            if (Vector::Distance(p, s.last) > 8.0f) ++s.replacements;
            if (const auto* enemy = t->GetGameObject().GetComponent<EnemyAIHealth>()) {
                if (enemy->isDead && !enemy->isEnemyFinishedGame && !s.wasDead) ++s.deaths;
                s.wasDead = enemy->isDead;
            }
            if (s.isPlayer)
                if (const auto* health = t->GetGameObject().GetComponent<PlayerHealth>()) {
                    s.deaths = health->Deaths();
                    s.damageTaken.clear();
                    for (const auto& [cause, amount] : health->DamageByCause()) s.damageTaken[cause] = amount;
                }
            s.last = p;
            s.lapsCompleted = std::max(s.lapsCompleted, t->currentLap - 1);
            if (s.finishSeconds < 0 && s.lapsCompleted >= o.laps) s.finishSeconds = now;
            if (s.finishSeconds >= 0) continue;  // past the line: no longer racing
            if (t->wrongWay) {
                if (s.wrongSince < 0) s.wrongSince = now;
                s.longestWrongWay = std::max(s.longestWrongWay, now - s.wrongSince);
            } else {
                s.wrongSince = -1;
            }
            if (s.isPlayer) player = &s;
        }
        if (!player) return;
        const Vec3 pp = player->tracker->GetTransform().Position();
        float nearest = -1;
        for (const ShipRecord& s : result.ships) {
            CheckPointScript* t = s.tracker.Get();
            if (s.isPlayer || !t || s.finishSeconds >= 0) continue;
            const float d = Vector::Distance(t->GetTransform().Position(), pp);
            if (nearest < 0 || d < nearest) nearest = d;
            if (t->rank > lastRank) {
                lastRank = t->rank;
                lastDistance = Vector::Distance(t->GetTransform().Position(), pp);
            }
        }
        if (lastDistance >= 0) result.lastEnemyDistance.push_back(lastDistance);
        if (nearest >= 0) result.nearestEnemyDistance.push_back(nearest);
    }

    // Compares neighbours in the ranked list and stops at the first fault, so a pass adds at most
    // one to rankDisorders.
    static void CheckRanks(RaceManager& manager, EnemyRaceResult& result) {
        ++result.rankPasses;
        const auto& list = manager.shipList;
        // Written as i + 1 < size because size - 1 would wrap around to a huge number for an empty
        // list.
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            const CheckPointScript* a = list[i].Get();
            const CheckPointScript* b = list[i + 1].Get();
            if (!a || !b) continue;
            // Laps decide first: lap 3 at checkpoint 0 is ahead of lap 2 at checkpoint 9. On the
            // same lap, checkpoint 5 listed before checkpoint 7 is out of order.
            const bool behind = a->currentLap < b->currentLap ||
                                (a->currentLap == b->currentLap && a->lastCheckPoint < b->lastCheckPoint);
            if (behind || a->rank != static_cast<int>(i)) {
                ++result.rankDisorders;
                return;
            }
        }
    }

    std::filesystem::path dir_;
    std::string previousRoot_;
    std::shared_ptr<ConfigAssets> config_;
    std::unique_ptr<Engine> engine_;
    // Owned by engine_, so it is valid just until the next StartEngine or the destructor.
    InputSystem* input_ = nullptr;
    std::unique_ptr<RaceSession> session_;
};

}  // namespace nova::test

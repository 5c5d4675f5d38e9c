/*
 * Turns the track files of the content folder into loadable scenes. Registration makes the
 * component types known, lists the valid file names and stores one builder under each name. The
 * lap count and the graphics quality are read when a builder runs, not at registration, so they
 * follow the level and settings of that moment.
 */
#include "scenery/track/TrackScenes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/paths/PathComponents.h"
#include "scenery/track/FlyOverRoute.h"
#include "scenery/track/ScrollingTexture.h"
#include "scenery/track/SkyAnchor.h"
#include "scenery/track/TrackAtmosphere.h"
#include "scenery/track/TrackBuilder.h"
#include "scenery/track/TrackInfo.h"
#include "scenery/track/TrackLoader.h"
#include "scenery/track/TrackShape.h"
#include "scenery/track/TrackVisual.h"
#include "state/GameController.h"

#include <algorithm>
#include <filesystem>

namespace nova {

void RegisterTrackComponents() {
    RegisterPathComponents();
    auto& r = ComponentRegistry::Global();
    r.Add<TrackInfo>("TrackInfo");
    r.Add<TrackShape>("TrackShape");
    r.Add<TrackVisual>("TrackVisual");
    r.Add<TrackAtmosphere>("TrackAtmosphere");
    r.Add<FlyOverRoute>("FlyOverRoute");
    r.Add<ScrollingTexture>("ScrollingTexture");
    r.Add<SkyAnchor>("SkyAnchor");
}

std::vector<std::string> TrackNames() {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path dir = ContentPath::Resolve("tracks");
    // With the error code, a folder that cannot be opened yields an empty range instead of an
    // exception; the error is logged below and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        if (TrackLoader::IsValidName(name)) names.push_back(name);
    }
    if (ec) Log::error("{}: cannot list the track files ({})", dir.string(), ec.message());
    // Directory order is unspecified, so sorting keeps the result the same across systems.
    std::sort(names.begin(), names.end());
    return names;
}

int CurrentLevelLaps(const std::string& trackName) {
    constexpr int kDefaultLaps = 3;
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return kDefaultLaps;
    const auto& worlds = gc->Config().levelAsset.worlds;
    // The range is checked while the ID is still signed, since a negative one cast to size_t would
    // become a huge index.
    if (gc->currentWorldID < 0 || gc->currentWorldID >= static_cast<int>(worlds.size())) return kDefaultLaps;
    const auto& levels = worlds[static_cast<std::size_t>(gc->currentWorldID)].levels;
    if (gc->currentLevelID < 0 || gc->currentLevelID >= static_cast<int>(levels.size())) return kDefaultLaps;
    const Levels& level = levels[static_cast<std::size_t>(gc->currentLevelID)];
    // A level with 5 laps on this track gives 5; another track, or a lap number of 0, gives 3.
    return level.trackName == trackName && level.levelLapNumber > 0 ? level.levelLapNumber : kDefaultLaps;
}

std::vector<std::string> RegisterTrackScenes(TrackLapCount laps) {
    RegisterTrackComponents();
    // Calling an empty std::function would throw, so the default goes in before the builders copy
    // it.
    if (!laps) laps = CurrentLevelLaps;
    const std::vector<std::string> names = TrackNames();
    for (const std::string& name : names) {
        // Name and lap function are captured by value because the builder outlives this call and
        // its local list.
        Engine::Get().Scenes().RegisterBuilder(name, [name, laps](Engine& engine) {
            TrackBuildOptions options;
            options.laps = std::max(1, laps(name));
            // At "Normal" the arrows are painted into the road: one layer of road pixels fewer.
            const GameController* gc = GameController::Instance();
            // Without a controller this is false, as at any quality other than High.
            options.chevronOverlay = gc && gc->gameSettings.graphicsQuality == GraphicsQuality::High;
            TrackBuilder::BuildNamed(engine, name, options);
        });
    }
    return names;
}

}  // namespace nova

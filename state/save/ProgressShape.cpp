/*
 * Derives the expected list sizes and level names from a freshly built record, keeping the order
 * of its lists.
 */
#include "state/save/ProgressShape.h"

namespace nova {

// cameraViewCount stays 0, since the record holds no such number.
ProgressShape ProgressShape::Of(const PlayerData& fresh) {
    ProgressShape shape;
    for (const WorldData& w : fresh.worldData) {
        shape.levelsPerWorld.push_back(static_cast<int>(w.levelData.size()));
        std::vector<std::string> names;
        // A null name becomes an empty string here.
        for (const LevelData& l : w.levelData) names.push_back(l.LevelName.value_or(""));
        shape.levelNames.push_back(std::move(names));
    }
    shape.shipCount = static_cast<int>(fresh.shipData.size());
    for (const MedalsData& m : fresh.medalsData)
        shape.tiersPerMedalCategory.push_back(static_cast<int>(m.medalsAchieved.size()));
    return shape;
}

}  // namespace nova

#pragma once
// What the configuration holds, as far as the progress record depends on it.
#include "state/save/PlayerData.h"

#include <string>
#include <vector>

namespace nova {

struct ProgressShape {
    std::vector<int> levelsPerWorld;          // one entry per configured world
    int shipCount = 0;
    std::vector<int> tiersPerMedalCategory;   // one entry per configured category
    // Names for level records the repair creates (levelNames[world][level]); a
    // missing entry gives a null name.
    std::vector<std::vector<std::string>> levelNames;
    // Number of race camera views; 0 when not known (then only negative indices
    // are out of range).
    int cameraViewCount = 0;

    // The shape of a record freshly built from the configuration.
    static ProgressShape Of(const PlayerData& fresh);
};

}  // namespace nova

#pragma once
// Pool of display names for computer ships; a race draws distinct names from it.
#include <string>
#include <vector>

namespace nova {

struct EnemyNamesAsset {
    std::vector<std::string> EnemyNames;
};

}  // namespace nova

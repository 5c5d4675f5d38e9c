#pragma once
#include "state/save/LevelData.h"
#include "state/save/NullableString.h"

#include <cstdint>
#include <vector>

namespace nova {

// Progress in one world of the career.
struct WorldData {
    NullableString WorldName;
    std::int32_t WorldTotalWinnedStars = 0;
    std::vector<LevelData> levelData;

    bool operator==(const WorldData&) const = default;
};

}  // namespace nova

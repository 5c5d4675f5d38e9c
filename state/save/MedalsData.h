#pragma once
#include "state/save/NullableString.h"

#include <vector>

namespace nova {

// The tiers achieved in one medal category.
struct MedalsData {
    // One tier of the category (written as "MedalsData+MedalAchievements").
    struct MedalAchievements {
        NullableString MedalName;
        bool IsMedalAchieved = false;

        bool operator==(const MedalAchievements&) const = default;
    };

    NullableString medalType;
    std::vector<MedalAchievements> medalsAchieved;

    bool operator==(const MedalsData&) const = default;
};

using MedalAchievements = MedalsData::MedalAchievements;

}  // namespace nova

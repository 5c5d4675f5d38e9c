#pragma once
// The career: mission keys and worlds.
#include "state/config/Worlds.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

struct LevelAsset {
    static constexpr int kMissionKeyCount = 10;
    // Keys 0..5 are recognised by their literal values (icons, rank text).
    static constexpr std::array<std::string_view, 6> kFixedMissionKeys{
        "Rank", "BulletKilling", "MissileKilling", "PlasmaBeamKilling", "BombKilling", "LightningGunKilling"};

    // Position decides the statistic: 0 rank, 1..5 kills per weapon, 6 smashing,
    // 7 total kills, 8 boosts, 9 deaths.
    std::vector<std::string> AllMissionStarDescriptions;
    std::vector<Worlds> worlds;
};

}  // namespace nova

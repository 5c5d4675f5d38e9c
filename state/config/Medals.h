#pragma once
// One medal category with its tiers.
#include "state/config/MedalFeatures.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

struct Medals {
    // The categories the medal evaluation knows; any other never achieves.
    static constexpr std::array<std::string_view, 14> kKnownTypes{
        "LevelCompletion",        "ShipsOwned",  "BulletKillingMedal", "MissileKillingMedal",
        "PlasmaBeamKillingMedal", "BombKillingMedal", "LightningGunKillingMedal", "UsingShield",
        "TotalKill",              "Smashing",    "WinnedStars",        "PassThroughBoostMedal",
        "ShipUpgrade",            "OpenUniverse"};

    std::string medalType;  // category key; also the text key of its title
    std::vector<MedalFeatures> medalFeatures;
};

}  // namespace nova

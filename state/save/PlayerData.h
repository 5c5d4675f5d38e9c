#pragma once
// Root record of the progress file. The defaults are the values before the first
// save; the three lists are built from the configuration by the game.
#include "state/save/MedalsData.h"
#include "state/save/NullableString.h"
#include "state/save/ShipData.h"
#include "state/save/WorldData.h"

#include <cstdint>
#include <vector>

namespace nova {

struct PlayerData {
    NullableString UserName;
    std::int32_t totalGamesPlayed = 0;
    std::int32_t killWithBullet = 0;
    std::int32_t killWithMissile = 0;
    std::int32_t killWithPlasmaBeam = 0;
    std::int32_t killWithBomb = 0;
    std::int32_t killWithLightningGun = 0;
    std::int32_t smashing = 0;
    std::int32_t totalKill = 0;
    std::int32_t doubleKill = 0;
    std::int32_t currentWorldID = 0;
    std::int32_t currentLevelID = 0;
    std::int32_t usingBoost = 0;
    std::int32_t usingShield = 0;
    float totalPlayTime = 0;
    std::int32_t playerDeath = 0;
    std::int32_t shipsOwned = 1;
    std::int32_t totalWinnedStars = 0;
    std::int32_t selectedShipID = 0;
    double totalCoins = 1000;
    double totalDiamond = 4;
    std::int32_t totalUpgradeNumber = 0;
    std::int32_t initialItem = -2;  // a weapon item 0..5, or -2 for none
    bool isRateUsClicked = false;
    bool isFacebookLikeClicked = false;
    bool isTwitterFollowClicked = false;
    bool isInstagramFollowClicked = false;
    bool isYouTubeSubscribeClicked = false;
    std::int32_t lastCameraPosIndex = 0;
    std::vector<WorldData> worldData;
    std::vector<ShipData> shipData;
    std::vector<MedalsData> medalsData;

    bool operator==(const PlayerData&) const = default;
};

}  // namespace nova

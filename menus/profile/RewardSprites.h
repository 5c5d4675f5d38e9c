#pragma once
// The pictures of the rewards, drawn in code once and registered with the
// sprite library: the medal badges of the medal table ("Medal Icons/Tier1" …
// "Tier5": a medallion on a ribbon, bronze, silver, gold, platinum and crystal
// by tier) and the currency icons "Rewards/Coin", "Rewards/Diamond",
// "Rewards/Star" and the video button's "Rewards/Video".
namespace nova {

class RewardSprites {
public:
    // Registers every picture (once per process; later calls do nothing).
    static void RegisterAll();
};

}  // namespace nova

// A whole race where the computer ships use the items they pick up: they fire
// every weapon kind, hurt the player and each other, and the player, though
// hurt and sometimes killed, still finishes.
#include "tests/enemy/support/EnemyRaceHarness.h"
#include "weapons/WeaponStats.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace nova;
using namespace nova::test;

// Runs one three-lap race per weapon kind with the track's items set to that kind, and adds up
// shots, deaths and damage. The totals are checked after the last race, so no single race has to
// show them all.
TEST(EnemyWeaponsRace, TheFieldFiresEveryWeaponAtThePlayerAndEachOther) {
    std::array<int, kWeaponCount> fired{};
    int enemyDeaths = 0, playerDeaths = 0, playerFinished = 0;
    float playerDamage = 0;
    int races = 0;
    for (const WeaponInfo& weapon : kWeapons) {
        // A fresh harness reloads the config, which Run edits in place; with the default seed the
        // races differ only in their items.
        EnemyRaceHarness harness;
        EnemyRaceOptions o;
        o.track = "NebulaRing";
        // The cast relies on LevelItemType numbering the weapon kinds as WeaponIndex does.
        o.itemType = static_cast<LevelItemType>(WeaponIndex(weapon.weapon));
        ++races;
        o.enemies = MixedField(7);
        o.playerFires = true;
        const EnemyRaceResult r = harness.Run(o);
        const WeaponStats& stats = WeaponStats::Current();
        for (int i = 0; i < kWeaponCount; ++i) fired[static_cast<std::size_t>(i)] += stats.enemyShots[static_cast<std::size_t>(i)];
        for (const ShipRecord& s : r.ships) {
            EXPECT_FALSE(s.nonFinite) << s.name;
            if (!s.isPlayer) {
                enemyDeaths += s.deaths;
                continue;
            }
            playerDeaths += s.deaths;
            // These are running totals per cause, so they are added once, after the run.
            for (const auto& [cause, amount] : s.damageTaken) playerDamage += amount;
            // Without waitForPlayer the run can stop when the last computer ship finishes; the
            // player must have its 3 laps by then.
            if (s.lapsCompleted >= o.laps) ++playerFinished;
            std::printf("%s: player deaths %d, laps %d\n", std::string(weapon.name).c_str(), s.deaths, s.lapsCompleted);
        }
    }
    for (const WeaponInfo& w : kWeapons) {
        std::printf("  computer ships fired %s %d times\n", std::string(w.name).c_str(), fired[static_cast<std::size_t>(WeaponIndex(w.weapon))]);
        EXPECT_GT(fired[static_cast<std::size_t>(WeaponIndex(w.weapon))], 0) << w.name;
    }
    std::printf("  computer ship deaths %d, player deaths %d, player damage %.0f\n", enemyDeaths, playerDeaths, playerDamage);
    EXPECT_GT(enemyDeaths, 0) << "the computer ships' shots reach each other";
    EXPECT_GT(playerDamage, 0) << "...and the player";
    // A race that fails to start returns no ships and so fails here too.
    EXPECT_EQ(playerFinished, races) << "the player still finishes";
}

// Whole races, headless with a fixed seed, run the way `novacircuit --race
// W:L --headless --autoplay` runs them: the autoplay bot drives the player and
// the computer ships drive themselves.
#include "tests/enemy/support/EnemyRaceHarness.h"

#include "engine/core/Engine.h"
#include "race/director/HelperScript.h"
#include "race/modes/AbstractRaceType.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace nova;
using namespace nova::test;

namespace {

void Print(const std::string& track, const EnemyRaceResult& r) {
    std::printf("%s: lap %.0f m, %.1f s raced, %.2f CPU s, %d ranking passes, %d out of order\n", track.c_str(),
                r.trackLength, r.raceSeconds, r.cpuSeconds, r.rankPasses, r.rankDisorders);
    for (const ShipRecord& s : r.ships)
        std::printf("  %-14s %-8s %-7s laps %d finish %6.1f s replaced %d wrong way %.2f s%s\n", s.name.c_str(),
                    s.model.c_str(), s.isPlayer ? "player" : std::string(ToString(s.difficulty)).c_str(),
                    s.lapsCompleted, s.finishSeconds, s.replacements, s.longestWrongWay, s.nonFinite ? " NaN" : "");
    std::printf("  last computer ship within 100 m of the player %.0f%%, 150 m %.0f%%, 250 m %.0f%% of the race\n",
                100 * r.FractionWithin(100), 100 * r.FractionWithin(150), 100 * r.FractionWithin(250));
}

// What every computer ship of a finished race must show: the laps done in
// time, at most two re-placements, no long wrong-way spell, no NaN.
void ExpectCleanRace(const EnemyRaceResult& r, int laps) {
    ASSERT_GT(r.trackLength, 0.0f);
    for (const ShipRecord& s : r.ships) {
        EXPECT_FALSE(s.nonFinite) << s.name;
        if (s.isPlayer) continue;
        // Three laps at 30 m/s or more, with room for the start and a few contacts.
        const double bound = 1.5 * laps * r.trackLength / 30.0 + 20.0;
        EXPECT_GE(s.finishSeconds, 0.0) << s.name << " (" << s.model << ") did not finish " << laps << " laps";
        EXPECT_LE(s.finishSeconds, bound) << s.name;
        EXPECT_LE(s.replacements, 2) << s.name;
        EXPECT_LE(s.longestWrongWay, 2.0) << s.name;
    }
    EXPECT_GT(r.rankPasses, 0);
    EXPECT_EQ(r.rankDisorders, 0) << "ranks must follow laps, then checkpoints";
}

class EnemyRaceOnTrack : public ::testing::TestWithParam<std::string> {};

}  // namespace

// The full field on its own: the player waits on the grid (its finish would
// end the race for the ships behind it) and the speed balance is off (it has
// its own test below). `bench/ai/seven_sweep` runs the same race over more
// seeds.
TEST_P(EnemyRaceOnTrack, SevenComputerShipsOfMixedDifficultyRaceThreeLaps) {
    EnemyRaceHarness harness;
    EnemyRaceOptions o;
    o.track = GetParam();
    o.enemies = MixedField(7);
    o.playerDrives = false;
    o.balance = false;
    const EnemyRaceResult r = harness.Run(o);
    Print(o.track, r);
    ASSERT_EQ(r.ships.size(), 8u);
    ExpectCleanRace(r, o.laps);
}

// The same field with the player bot in it and the speed balance on, as a
// career race runs: the balance holds the leaders back and lets the last
// ship close up, so the last computer ship stays in reach of the player for
// most of the race; nobody is put back more than twice and the ranks follow
// laps and checkpoints until the player's finish ends the race.
TEST_P(EnemyRaceOnTrack, SpeedBalanceKeepsTheFieldAroundThePlayer) {
    EnemyRaceHarness harness;
    EnemyRaceOptions o;
    o.track = GetParam();
    o.enemies = MixedField(7);
    const EnemyRaceResult r = harness.Run(o);
    Print(o.track + " with the player", r);
    ASSERT_EQ(r.ships.size(), 8u);
    ASSERT_NE(r.Player(), nullptr);
    EXPECT_EQ(r.Player()->lapsCompleted, o.laps) << "the player bot finishes the race";
    for (const ShipRecord& s : r.ships) {
        EXPECT_FALSE(s.nonFinite) << s.name;
        EXPECT_LE(s.replacements, 2) << s.name;
        if (!s.isPlayer) {
            EXPECT_GE(s.lapsCompleted, o.laps - 1) << s.name << " was lapped";
        }
    }
    EXPECT_EQ(r.rankDisorders, 0);
    EXPECT_GE(r.FractionWithin(150), 0.8);
}

INSTANTIATE_TEST_SUITE_P(Tracks, EnemyRaceOnTrack, ::testing::Values("NebulaRing", "CrystalCanyon", "OrbitalSpire"),
                         [](const auto& info) { return info.param; });

// One computer ship of each difficulty class alongside the player on the
// track the bot can finish: the patrol loop on its own path over three laps.
TEST(EnemyRace, ComputerShipsFollowTheirPathsForThreeLapsOnNebulaRing) {
    struct Case {
        const char* model;
        EnemyDifficulty difficulty;
    } cases[] = {{"EnemyShips/Comet", EnemyDifficulty::Easy}, {"EnemyShips/Raptor", EnemyDifficulty::Normal}};
    for (const Case& c : cases) {
        EnemyRaceHarness harness;
        EnemyRaceOptions o;
        o.enemies = {{c.model, c.difficulty}};
        // When the player finishes first the race ends: the ships still on
        // their last lap are stopped and given estimated times from the
        // distance they have left. Keep the finishing list of that moment.
        std::vector<EndingGameShipSorting> finishing;
        harness.afterFrame = [&finishing](Engine& e) {
            HelperScript* director = HelperScript::Instance();
            if (!finishing.empty() || !director || !director->raceState.Finished()) return;
            if (AbstractRaceType* mode = e.FindObjectOfType<AbstractRaceType>()) finishing = mode->shipSorting;
        };
        EnemyRaceResult r = harness.Run(o);
        for (ShipRecord& s : r.ships) {
            if (s.isPlayer || s.finishSeconds >= 0) continue;
            EXPECT_GE(s.lapsCompleted, o.laps - 1) << s.name << " was more than a lap behind when the race ended";
            for (const EndingGameShipSorting& entry : finishing)
                if (entry.shipName == s.name) s.finishSeconds = entry.shipTime;
        }
        Print(o.track + " " + c.model, r);
        ASSERT_EQ(r.ships.size(), 2u);
        ExpectCleanRace(r, o.laps);
    }
}

// A Phantom (37 m/s) against the player's Comet (30 m/s): the speed balance
// holds it back once it is ahead, so it stays in reach; without the balance
// it runs away.
TEST(EnemyRace, SpeedBalanceKeepsAFasterShipWithinReachOfThePlayer) {
    EnemyRaceResult with, without;
    {
        EnemyRaceHarness harness;
        EnemyRaceOptions o;
        o.enemies = {{"EnemyShips/Phantom", EnemyDifficulty::Hard}};
        with = harness.Run(o);
        Print("balanced", with);
    }
    {
        EnemyRaceHarness harness;
        EnemyRaceOptions o;
        o.enemies = {{"EnemyShips/Phantom", EnemyDifficulty::Hard}};
        o.balance = false;
        without = harness.Run(o);
        Print("unbalanced", without);
    }
    ASSERT_FALSE(with.lastEnemyDistance.empty());
    ASSERT_FALSE(without.lastEnemyDistance.empty());
    EXPECT_GE(with.FractionWithin(160), 0.8);
    EXPECT_LT(without.FractionWithin(160), 0.6);
    const ShipRecord* a = nullptr;
    const ShipRecord* b = nullptr;
    for (const ShipRecord& s : with.ships) if (!s.isPlayer) a = &s;
    for (const ShipRecord& s : without.ships) if (!s.isPlayer) b = &s;
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->finishSeconds, b->finishSeconds) << "the balance slows the leader";
}

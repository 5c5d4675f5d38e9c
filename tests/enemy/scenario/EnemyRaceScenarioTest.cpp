// Whole races, headless with a fixed seed, run the way `novacircuit --race
// W:L --headless --autoplay` runs them: the autoplay bot drives the player and
// the computer ships drive themselves.
#include "tests/enemy/support/EnemyRaceHarness.h"

#include "enemy/health/EnemyAIHealth.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "race/director/HelperScript.h"
#include "race/modes/AbstractRaceType.h"
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>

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
    for (const ShipRecord& s : r.ships) {
        if (!s.isPlayer) continue;
        std::printf("  player deaths %d, damage taken:", s.deaths);
        for (const auto& [cause, amount] : s.damageTaken) std::printf(" %s %.0f", cause.c_str(), amount);
        std::printf("\n");
    }
    std::printf("  last computer ship within 100 m of the player %.0f%%, 150 m %.0f%%, 250 m %.0f%% of the race\n",
                100 * r.FractionWithin(100), 100 * r.FractionWithin(150), 100 * r.FractionWithin(250));
    std::printf("  a computer ship within 50 m of the player %.0f%%, 100 m %.0f%% of the race\n",
                100 * r.FractionWithCompany(50), 100 * r.FractionWithCompany(100));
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
        EXPECT_LE(s.replacements - s.deaths, 2) << s.name << " (a respawn after a death is no recovery)";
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
// ship close up, so the last computer ship stays within sight of the player
// for most of the race; nobody is put back more than twice and the ranks follow
// laps and checkpoints until the player's finish ends the race. The player may
// finish last (after a death late in the race): the run waits for it.
TEST_P(EnemyRaceOnTrack, SpeedBalanceKeepsTheFieldAroundThePlayer) {
    EnemyRaceHarness harness;
    EnemyRaceOptions o;
    o.track = GetParam();
    o.enemies = MixedField(7);
    o.waitForPlayer = true;
    const EnemyRaceResult r = harness.Run(o);
    Print(o.track + " with the player", r);
    ASSERT_EQ(r.ships.size(), 8u);
    ASSERT_NE(r.Player(), nullptr);
    EXPECT_EQ(r.Player()->lapsCompleted, o.laps) << "the player bot finishes the race";
    for (const ShipRecord& s : r.ships) {
        EXPECT_FALSE(s.nonFinite) << s.name;
        EXPECT_LE(s.replacements - s.deaths, 2) << s.name << " (a respawn after a death is no recovery)";
        if (!s.isPlayer) {
            EXPECT_GE(s.lapsCompleted, o.laps - 1) << s.name << " was lapped";
        }
    }
    EXPECT_EQ(r.rankDisorders, 0);
    // Easy ships race below their model's top speed, so the last of a mixed
    // field drops further back than the balance alone would let it; the player
    // still races among the field.
    EXPECT_GE(r.FractionWithin(250), 0.6);
    EXPECT_GE(r.FractionWithCompany(100), 0.8);
}

INSTANTIATE_TEST_SUITE_P(Tracks, EnemyRaceOnTrack, ::testing::Values("NebulaRing", "CrystalCanyon", "OrbitalSpire", "SolarForge", "FrostHalo", "VoidCitadel"),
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

// Computer ships that finish cruise on along their paths, slower than they
// raced, and drift away from the lane they raced on towards an edge, so the
// ships still racing do not meet them stopped on the line.
TEST(EnemyRace, FinishedShipsCruiseOnBesideTheLine) {
    EnemyRaceHarness harness;
    EnemyRaceOptions o;
    o.laps = 1;
    o.enemies = {{"EnemyShips/Comet", EnemyDifficulty::Hard}, {"EnemyShips/Viper", EnemyDifficulty::Hard}};
    o.playerDrives = false;  // the field finishes first
    o.stopWhenEnemiesFinished = false;
    o.maxRaceSeconds = 75;
    struct Watch {
        Vec3 atFinish{0.0f};
        float lateralAtFinish = 0, lateralNow = 0, travelled = 0, fastest = 0, halfWidth = 0;
        double since = -1;
        Vec3 last{0.0f};
        bool onRoad = true;
    };
    std::map<std::string, Watch> watched;
    std::vector<TrackFrame> frames;
    harness.afterFrame = [&](Engine& e) {
        TrackInfo* info = e.FindObjectOfType<TrackInfo>();
        if (!info || !info->curve) return;
        if (frames.empty())
            for (float d = 0; d < info->curve->Length(); d += 1.0f) frames.push_back(info->curve->Frame(d));
        auto across = [&](const Vec3& p) {
            const TrackFrame* best = &frames.front();
            for (const TrackFrame& f : frames)
                if (glm::length(f.position - p) < glm::length(best->position - p)) best = &f;
            return std::pair{glm::dot(p - best->position, best->right), best};
        };
        for (EnemyAIHealth* h : e.FindObjectsOfType<EnemyAIHealth>()) {
            if (!h->HasFinished()) continue;
            const Vec3 p = h->GetTransform().Position();
            Watch& w = watched[h->GetGameObject().Name()];
            const auto [lateral, frame] = across(p);
            if (w.since < 0) {
                w.since = Time::GameTime();
                w.atFinish = w.last = p;
                w.lateralAtFinish = lateral;
            }
            if (Time::GameTime() - w.since > 6.0) continue;
            w.travelled += glm::length(p - w.last);
            w.last = p;
            w.lateralNow = lateral;
            w.halfWidth = frame->halfWidth;
            w.onRoad = w.onRoad && std::abs(lateral) < frame->halfWidth && glm::dot(p - frame->position, frame->up) > -1.0f;
            if (Time::GameTime() - w.since > 1.0)
                w.fastest = std::max(w.fastest, glm::length(h->GetComponent<Rigidbody>()->Velocity()));
        }
    };
    harness.Run(o);
    ASSERT_EQ(watched.size(), 2u);
    for (const auto& [name, w] : watched) {
        SCOPED_TRACE(name);
        EXPECT_GT(w.travelled, 50.0f) << "stopped after the finish";
        EXPECT_LT(w.fastest, 0.75f * 32.0f) << "still racing";
        EXPECT_GT(std::abs(w.lateralNow - w.lateralAtFinish), 2.0f) << "stayed on its racing lane";
        EXPECT_TRUE(w.onRoad) << "left the road";
    }
}

// The medal rules: which lifetime value each category compares with its
// requirement, the tier boundaries, "OpenUniverse" by open world, and the
// pass that marks new tiers and pays each exactly once.
#include "menus/profile/MedalEvaluation.h"

#include "state/config/ConfigLoader.h"
#include "state/config/MedalAsset.h"
#include "state/save/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace nova;

namespace {

// A player with three worlds of two levels; only the first world is open.
PlayerData Player() {
    // The world flags are written for the first level only, so every second level keeps its
    // default. Cases rely on this shape: positions 0 to 2 exist, position 3 lies past the end, and
    // only position 0 counts as open until a case changes it.
    PlayerData p;
    for (int w = 0; w < 3; ++w) {
        WorldData world;
        world.levelData.resize(2);
        world.levelData[0].LevelButtonInteractable = (w == 0);
        p.worldData.push_back(world);
    }
    return p;
}

// One row of the rule table. `set` edits a fresh Player() just before the check, so a row states
// only what differs from that player; an empty `set` tests the defaults. `achieved` is the
// expected answer for `type` and `requirement`.
struct RuleCase {
    const char* name;
    const char* type;
    int requirement;
    std::function<void(PlayerData&)> set;
    bool achieved;
};

}  // namespace

// Most counters get a pair of rows around the requirement, such as 10 and 9, which pins the
// comparison as "at least": a strict "greater than" would fail the row at 10. The rows that fill a
// different counter with 99 would fail if two categories were wired to the same field.
TEST(MedalEvaluation, EachCategoryComparesItsOwnLifetimeValueWithTheRequirement) {
    const RuleCase cases[] = {
        // Every counted category, one below, at and above its requirement.
        {"bullet kills below", "BulletKillingMedal", 10, [](PlayerData& p) { p.killWithBullet = 9; }, false},
        {"bullet kills at", "BulletKillingMedal", 10, [](PlayerData& p) { p.killWithBullet = 10; }, true},
        {"bullet kills above", "BulletKillingMedal", 10, [](PlayerData& p) { p.killWithBullet = 11; }, true},
        {"missile kills at", "MissileKillingMedal", 10, [](PlayerData& p) { p.killWithMissile = 10; }, true},
        {"missile kills below", "MissileKillingMedal", 10, [](PlayerData& p) { p.killWithMissile = 9; }, false},
        {"plasma kills at", "PlasmaBeamKillingMedal", 40, [](PlayerData& p) { p.killWithPlasmaBeam = 40; }, true},
        {"plasma kills below", "PlasmaBeamKillingMedal", 40, [](PlayerData& p) { p.killWithPlasmaBeam = 39; }, false},
        {"bomb kills at", "BombKillingMedal", 10, [](PlayerData& p) { p.killWithBomb = 10; }, true},
        {"bomb kills below", "BombKillingMedal", 10, [](PlayerData& p) { p.killWithBomb = 9; }, false},
        {"lightning kills at", "LightningGunKillingMedal", 10, [](PlayerData& p) { p.killWithLightningGun = 10; }, true},
        {"lightning kills below", "LightningGunKillingMedal", 10, [](PlayerData& p) { p.killWithLightningGun = 9; }, false},
        {"total kills at", "TotalKill", 25, [](PlayerData& p) { p.totalKill = 25; }, true},
        {"total kills below", "TotalKill", 25, [](PlayerData& p) { p.totalKill = 24; }, false},
        {"smashing at", "Smashing", 5, [](PlayerData& p) { p.smashing = 5; }, true},
        {"smashing below", "Smashing", 5, [](PlayerData& p) { p.smashing = 4; }, false},
        {"shields at", "UsingShield", 10, [](PlayerData& p) { p.usingShield = 10; }, true},
        {"shields below", "UsingShield", 10, [](PlayerData& p) { p.usingShield = 9; }, false},
        {"boosts at", "PassThroughBoostMedal", 50, [](PlayerData& p) { p.usingBoost = 50; }, true},
        {"boosts below", "PassThroughBoostMedal", 50, [](PlayerData& p) { p.usingBoost = 49; }, false},
        {"stars at", "WinnedStars", 12, [](PlayerData& p) { p.totalWinnedStars = 12; }, true},
        {"stars below", "WinnedStars", 12, [](PlayerData& p) { p.totalWinnedStars = 11; }, false},
        {"upgrades at", "ShipUpgrade", 5, [](PlayerData& p) { p.totalUpgradeNumber = 5; }, true},
        {"upgrades below", "ShipUpgrade", 5, [](PlayerData& p) { p.totalUpgradeNumber = 4; }, false},
        {"ships at", "ShipsOwned", 2, [](PlayerData& p) { p.shipsOwned = 2; }, true},
        {"ships below (the first ship only)", "ShipsOwned", 2, [](PlayerData&) {}, false},
        // A category reads its own counter, not a neighbour's.
        {"missile medal ignores bullet kills", "MissileKillingMedal", 10, [](PlayerData& p) { p.killWithBullet = 99; }, false},
        {"total kill medal ignores double kills", "TotalKill", 25, [](PlayerData& p) { p.doubleKill = 99; }, false},
        {"boost medal ignores shields", "PassThroughBoostMedal", 50, [](PlayerData& p) { p.usingShield = 99; }, false},
        // The player level is one more than every three stars.
        {"level 3 with 8 stars", "LevelCompletion", 3, [](PlayerData& p) { p.totalWinnedStars = 8; }, true},
        {"level 2 with 5 stars", "LevelCompletion", 3, [](PlayerData& p) { p.totalWinnedStars = 5; }, false},
        {"level 3 with 6 stars", "LevelCompletion", 3, [](PlayerData& p) { p.totalWinnedStars = 6; }, true},
        {"level 1 with no stars", "LevelCompletion", 1, [](PlayerData&) {}, true},
        {"level 1 is not level 2", "LevelCompletion", 2, [](PlayerData& p) { p.totalWinnedStars = 2; }, false},
        // "OpenUniverse": the world at the requirement's position has its first level open.
        {"third world open", "OpenUniverse", 2, [](PlayerData& p) { p.worldData[2].levelData[0].LevelButtonInteractable = true; }, true},
        {"third world closed", "OpenUniverse", 2, [](PlayerData& p) { p.worldData[1].levelData[0].LevelButtonInteractable = true; }, false},
        {"only a later level open", "OpenUniverse", 1, [](PlayerData& p) { p.worldData[1].levelData[1].LevelButtonInteractable = true; }, false},
        {"first world open from the start", "OpenUniverse", 0, [](PlayerData&) {}, true},
        {"world past the saved ones", "OpenUniverse", 3, [](PlayerData&) {}, false},
        {"negative world", "OpenUniverse", -1, [](PlayerData&) {}, false},
        {"world without levels", "OpenUniverse", 1, [](PlayerData& p) { p.worldData[1].levelData.clear(); }, false},
        // Unknown categories never achieve, even at requirement 0.
        {"unknown type", "FastestLap", 0, [](PlayerData& p) { p.totalKill = 1000; }, false},
        {"empty type", "", 0, [](PlayerData&) {}, false},
        {"type differs in case", "totalkill", 1, [](PlayerData& p) { p.totalKill = 1000; }, false},
    };
    // The player is rebuilt for each row, so a counter set by one row can't help a later one to
    // pass. The row name is streamed into the failure message because all rows share the same
    // assertion.
    for (const RuleCase& c : cases) {
        PlayerData p = Player();
        c.set(p);
        EXPECT_EQ(MedalEvaluation::CheckMedalAchievement(p, c.type, c.requirement), c.achieved) << c.name;
    }
}

// The level is the stars divided by three, rounded down, plus one: 8 stars give 2 + 1 = 3, and 72
// give 24 + 1 = 25. The negative rows require rounding towards minus infinity: -1 gives -1 + 1 = 0
// and -4 gives -2 + 1 = -1, while plain C++ integer division truncates towards zero and would give
// 1 and 0.
TEST(MedalEvaluation, PlayerLevelRoundsDownEveryThreeStars) {
    const std::pair<int, int> cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {8, 3}, {9, 4}, {72, 25}, {-1, 0}, {-3, 0}, {-4, -1}};
    for (auto [stars, level] : cases) EXPECT_EQ(MedalEvaluation::PlayerLevel(stars), level) << stars << " stars";
}

namespace {

// A small table with requirements low enough to trace by hand. The tiers of a row rise, so one
// value can reach several at once: 5 kills reach 2 and 5 but not 9. "OpenUniverse" asks for
// position 1, the second world, which Player() leaves closed.
MedalAsset Table() {
    MedalAsset t;
    // The reward is paid per tier, not per row or per pass, so the expected payments below are all
    // multiples of 3.
    t.medalReward = 3;
    t.medals = {
        {"TotalKill", {{"TotalKill_1", 2, "Medal Icons/Tier1"}, {"TotalKill_2", 5, "Medal Icons/Tier2"},
                       {"TotalKill_3", 9, "Medal Icons/Tier3"}}},
        {"ShipsOwned", {{"ShipsOwned_1", 2, "Medal Icons/Tier1"}, {"ShipsOwned_2", 3, "Medal Icons/Tier2"}}},
        {"OpenUniverse", {{"OpenUniverse_1", 1, "Medal Icons/Tier1"}}},
    };
    return t;
}

// Saved progress shaped like the table, nothing achieved.
void Fresh(PlayerData& p, const MedalAsset& t) {
    // Rows and tiers are written in table order, because the tests address saved progress and
    // table by the same indexes. Clearing first makes the result independent of what the player
    // held before. Call this before touching any medalsData entry, since it replaces them all.
    p.medalsData.clear();
    for (const Medals& m : t.medals) {
        MedalsData row;
        row.medalType = m.medalType;
        for (const MedalFeatures& f : m.medalFeatures) row.medalsAchieved.push_back({f.medalName, false});
        p.medalsData.push_back(row);
    }
}

// Keeps the order and any duplicates of the result, so comparing with a list of names checks the
// sequence of the awards as well as their presence.
std::vector<std::string> Names(const std::vector<MedalEvaluation::NewMedal>& v) {
    std::vector<std::string> out;
    for (const auto& m : v) out.push_back(m.feature->medalName);
    return out;
}

using Names_t = std::vector<std::string>;

}  // namespace

TEST(MedalEvaluation, APassMarksTheNewTiersAndPaysEachOnce) {
    // One pass over a prepared player. `fresh` lists the tiers the pass must report, in order, and
    // `diamonds` is the amount added to the starting balance, not the final balance.
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> before;  // the progress before the pass (held tiers, counters)
        Names_t fresh;
        double diamonds;                           // paid by this pass
    };
    // Each expected payment is the number of fresh tiers times 3. In the case with several rows, 9
    // kills reach all three kill tiers, 2 ships reach one and the opened second world one more, so
    // 5 x 3 = 15.
    const Case cases[] = {
        {"nothing reached", [](PlayerData& p) { p.totalKill = 1; }, {}, 0},
        {"first tier exactly at its requirement", [](PlayerData& p) { p.totalKill = 2; }, {"TotalKill_1"}, 3},
        {"two tiers of one row in one pass", [](PlayerData& p) { p.totalKill = 5; }, {"TotalKill_1", "TotalKill_2"}, 6},
        {"tiers of several rows, in table order",
         [](PlayerData& p) {
             // Three different sources are set together: a kill counter, the ship count and a
             // level flag. The result must follow the rows of the table.
             p.totalKill = 9;
             p.shipsOwned = 2;
             p.worldData[1].levelData[0].LevelButtonInteractable = true;
         },
         {"TotalKill_1", "TotalKill_2", "TotalKill_3", "ShipsOwned_1", "OpenUniverse_1"}, 15},
        {"a tier already held pays nothing again",
         [](PlayerData& p) {
             // Five kills meet both the first and the second tier, but the first is already
             // marked, so only the second is reported and paid: 3 diamonds instead of 6.
             p.totalKill = 5;
             p.medalsData[0].medalsAchieved[0].IsMedalAchieved = true;
         },
         {"TotalKill_2"}, 3},
        {"a held tier stays held when its value drops",
         [](PlayerData& p) {
             // The second tier, which needs 5 kills, is held although the counter is 0. The pass
             // must neither take it away nor report it, and the first tier stays unmarked because
             // 0 is below 2.
             p.totalKill = 0;
             p.medalsData[0].medalsAchieved[1].IsMedalAchieved = true;
         },
         {}, 0},
        {"every tier up to the value, in order", [](PlayerData& p) { p.shipsOwned = 3; }, {"ShipsOwned_1", "ShipsOwned_2"}, 6},
    };
    const MedalAsset table = Table();
    for (const Case& c : cases) {
        PlayerData p = Player();
        // The saved rows must exist before `before` runs, because some cases index straight into
        // medalsData.
        Fresh(p, table);
        // Starting from a balance other than zero shows that the pass adds to it: a pass that
        // overwrote the balance would give 3 instead of 7 for one tier.
        p.totalDiamond = 4;
        c.before(p);
        // AwardNewMedals changes the player in place, so the earlier flags have to be copied now
        // to tell held tiers from new ones afterwards.
        const PlayerData held = p;
        const auto fresh = MedalEvaluation::AwardNewMedals(p, table);
        EXPECT_EQ(Names(fresh), c.fresh) << c.name;
        EXPECT_DOUBLE_EQ(p.totalDiamond, 4 + c.diamonds) << c.name;
        // Checks the flags against the report in both directions: a tier is marked afterwards
        // exactly when it was held before or appears in `fresh`. This catches a tier marked but
        // not reported, one reported but not marked, and a held one that was cleared.
        for (std::size_t i = 0; i < p.medalsData.size(); ++i)
            for (std::size_t j = 0; j < p.medalsData[i].medalsAchieved.size(); ++j) {
                const bool wasHeld = held.medalsData[i].medalsAchieved[j].IsMedalAchieved;
                bool isNew = false;
                // `category` and `tier` are positions in the saved rows and their tiers, so they
                // compare directly with i and j.
                for (const auto& m : fresh) isNew = isNew || (m.category == i && m.tier == j);
                EXPECT_EQ(p.medalsData[i].medalsAchieved[j].IsMedalAchieved, wasHeld || isNew)
                    << c.name << ": row " << i << " tier " << j;
            }
        // Nothing changed since: a second pass finds and pays nothing.
        EXPECT_TRUE(MedalEvaluation::AwardNewMedals(p, table).empty()) << c.name;
        EXPECT_DOUBLE_EQ(p.totalDiamond, 4 + c.diamonds) << c.name;
    }
}

TEST(MedalEvaluation, OnlyTheRowsOfTheGivenCategoryWhenOneIsNamed) {
    const MedalAsset table = Table();
    PlayerData p = Player();
    Fresh(p, table);
    p.totalKill = 9;
    p.shipsOwned = 2;
    // Two ships meet the first ship tier (2) but not the second (3). The 9 kills would earn three
    // more tiers, which the category argument must hold back.
    EXPECT_EQ(Names(MedalEvaluation::AwardNewMedals(p, table, "ShipsOwned")), Names_t{"ShipsOwned_1"});
    EXPECT_FALSE(p.medalsData[0].medalsAchieved[0].IsMedalAchieved) << "other rows are left for their own pass";
    // The pass without a category now collects the three kill tiers left over. The ship tier is
    // already marked, so the count is 3 and not 4.
    EXPECT_EQ(Names(MedalEvaluation::AwardNewMedals(p, table)).size(), 3u);
}

TEST(MedalEvaluation, RowsAndTiersThatOnlyOneSideHasAreSkipped) {
    const MedalAsset table = Table();
    PlayerData p = Player();
    p.totalKill = 9;
    p.shipsOwned = 3;
    // An older save: the first row has one tier, the last row is missing.
    Fresh(p, table);
    // Nine kills would reach all three kill tiers, but only the first still has a place to be
    // stored. Dropping the last row also removes "OpenUniverse" from the save.
    p.medalsData[0].medalsAchieved.resize(1);
    p.medalsData.pop_back();
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(Names(MedalEvaluation::AwardNewMedals(p, table)), (Names_t{"TotalKill_1", "ShipsOwned_1", "ShipsOwned_2"}));
    // A save with more rows and tiers than the table: the extra ones are left alone.
    PlayerData q = Player();
    Fresh(q, table);
    q.totalKill = 9;
    q.medalsData[0].medalsAchieved.push_back({"Extra", false});
    // The added row repeats the type and the tiers of the first one. Nine kills would satisfy it
    // if rows were matched by type, so its flag staying false shows that a row past the end of the
    // table is ignored.
    q.medalsData.push_back(q.medalsData[0]);
    const auto fresh = MedalEvaluation::AwardNewMedals(q, table);
    EXPECT_EQ(fresh.size(), 3u);
    EXPECT_FALSE(q.medalsData[0].medalsAchieved[3].IsMedalAchieved);
    EXPECT_FALSE(q.medalsData[3].medalsAchieved[0].IsMedalAchieved);
}

TEST(MedalEvaluation, TheGamesMedalTableFirstTiers) {
    const ConfigLoadResult loaded = ConfigLoader::LoadAll(std::string(NOVA_SOURCE_DIR) + "/content");
    // An assertion that stops the test is needed here, because the next line dereferences the
    // assets.
    ASSERT_TRUE(loaded.assets) << loaded.error;
    // This is a reference into `loaded`, which therefore has to outlive every use of the table.
    const MedalAsset& table = loaded.assets->medalAsset;
    PlayerData p = Player();
    Fresh(p, table);
    p.totalDiamond = 0;
    // A first race of a new player: three stars (level 2) and one bullet kill.
    p.totalWinnedStars = 3;
    // A single kill raises both its weapon's counter and the total, as the row for each is checked
    // separately. Neither may reach a first tier in the game's own table.
    p.killWithBullet = 1;
    p.totalKill = 1;
    const auto fresh = MedalEvaluation::AwardNewMedals(p, table);
    // Three stars give 3 / 3 + 1 = level 2. The check must stop the test on failure, since the
    // lines below read fresh[0].
    ASSERT_EQ(Names(fresh), Names_t{"LevelCompletion_1"}) << "pilot level 2 is the only tier reached";
    EXPECT_EQ(fresh[0].feature->completeImage, "Medal Icons/Tier1");
    // The balance started at 0 and one tier was reached, so it equals one reward. Reading the
    // amount from the table keeps the test valid when the configured reward changes.
    EXPECT_DOUBLE_EQ(p.totalDiamond, table.medalReward);
}

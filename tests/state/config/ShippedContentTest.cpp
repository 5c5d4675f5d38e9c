// The authored career, garage, medals and tracks: they load without a warning
// and make a playable career.
#include "state/config/ConfigLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace nova;

namespace {

// Loads the shipped content once for the whole suite and lets the tests share the result through a
// static pointer. The suite owns it: it is created before the first test and deleted after the
// last, and the tests reach the assets through a const reference, so their order does not matter.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { result_ = new ConfigLoadResult(ConfigLoader::LoadAll(NOVA_SOURCE_DIR "/content")); }
    static void TearDownTestSuite() { delete result_; }

    // A fatal failure here keeps the test body from running, so with a failed load each test
    // reports the loader's error and Assets() is not dereferenced.
    void SetUp() override { ASSERT_TRUE(result_->ok()) << result_->error; }
    const ConfigAssets& Assets() const { return *result_->assets; }

    static ConfigLoadResult* result_;
};

ConfigLoadResult* ShippedContent::result_ = nullptr;

// The weapon a kill mission counts, or nullopt for other missions.
std::optional<LevelItemType> WeaponOfMission(const std::string& key) {
    static const std::map<std::string, LevelItemType> weapons{{"BulletKilling", LevelItemType::Bullet},
                                                              {"MissileKilling", LevelItemType::GuidedMissile},
                                                              {"PlasmaBeamKilling", LevelItemType::PlasmaBeam},
                                                              {"BombKilling", LevelItemType::Bomb},
                                                              {"LightningGunKilling", LevelItemType::LightningGun}};
    // A key that is not in the table is no error: "Rank", for example, gives nullopt, and the
    // caller then skips the weapon check.
    auto it = weapons.find(key);
    if (it == weapons.end()) return std::nullopt;
    return it->second;
}

}  // namespace

TEST_F(ShippedContent, LoadsWithoutWarnings) {
    // Each warning becomes a failure of its own, so one run lists them all.
    for (const auto& w : result_->warnings) ADD_FAILURE() << w;
}

TEST_F(ShippedContent, CareerUsesEveryRaceTypeItemAndMissionKey) {
    const LevelAsset& career = Assets().levelAsset;
    ASSERT_GE(career.worlds.size(), 3u);
    std::set<std::string> raceTypes, missionKeys;
    std::set<LevelItemType> items;
    for (const Worlds& world : career.worlds) {
        EXPECT_GE(world.levels.size(), 6u) << world.worldName;
        for (const Levels& level : world.levels) {
            // Whatever is not a classic race counts as Knockout, so two entries in the set mean
            // that both kinds occur in the career.
            raceTypes.insert(level.IsClassicRace() ? "Classic" : "Knockout");
            items.insert(level.levelItemType);
            for (const Missions& m : level.missions) missionKeys.insert(m.missionName);
        }
    }
    EXPECT_EQ(raceTypes.size(), 2u);
    EXPECT_EQ(items, (std::set<LevelItemType>{LevelItemType::Random, LevelItemType::Bullet, LevelItemType::GuidedMissile,
                                              LevelItemType::Shield, LevelItemType::PlasmaBeam, LevelItemType::Bomb,
                                              LevelItemType::LightningGun}));
    // Only the number of distinct keys is compared, so a new mission key needs both a higher
    // kMissionKeyCount and a level that uses it.
    EXPECT_EQ(missionKeys.size(), static_cast<std::size_t>(LevelAsset::kMissionKeyCount));
}

TEST_F(ShippedContent, MissionsCanBeFulfilledOnTheirLevel) {
    for (const Worlds& world : Assets().levelAsset.worlds) {
        for (const Levels& level : world.levels) {
            for (const Missions& m : level.missions) {
                SCOPED_TRACE(level.levelName + " " + m.missionName);
                // A weapon's kills need that weapon from the item regions.
                if (auto weapon = WeaponOfMission(m.missionName)) {
                    // A BombKilling mission, for example, passes on a level with Bomb or Random
                    // items and fails on one with Shield.
                    EXPECT_TRUE(level.levelItemType == *weapon || level.levelItemType == LevelItemType::Random);
                }
                // The rank text reads "top three" and carries no number.
                if (m.missionName == "Rank") {
                    EXPECT_EQ(m.comparisonType, "Equal or Less Than");
                    EXPECT_EQ(m.requirement, 3);
                }
                if (m.missionName == "PlayerDeath") {
                    EXPECT_EQ(m.comparisonType, "Equal or Less Than");
                }
                EXPECT_GT(m.missionReward, 0.0f);
            }
        }
    }
}

TEST_F(ShippedContent, LaterWorldsOpenAfterAFairShareOfStars) {
    const auto& worlds = Assets().levelAsset.worlds;
    int slotsBefore = 0;
    int previousRequired = -1;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        // The rate applies to the mission slots of the earlier worlds and is rounded down. With 18
        // slots before and a rate of 0.5, 9 are required, which lies within the integer bounds 18
        // / 3 = 6 and 18 * 4 / 5 = 14. The first world has no slots before it and so requires 0,
        // which the second must exceed.
        int required = static_cast<int>(std::floor(slotsBefore * worlds[w].worldOpeningRate));
        if (w > 0) {
            // Not free, not all stars: between a third and four fifths of what came before.
            EXPECT_GE(required, slotsBefore / 3) << worlds[w].worldName;
            EXPECT_LE(required, slotsBefore * 4 / 5) << worlds[w].worldName;
            EXPECT_GT(required, previousRequired);
        }
        previousRequired = required;
        // Added after the checks, so that a world's own missions do not count towards opening it.
        slotsBefore += static_cast<int>(worlds[w].levels.size()) * Levels::kMissionCount;
    }
}

TEST_F(ShippedContent, ShipsRiseInStatsAndPriceAndStayOnTheBars) {
    const GarageAsset& garage = Assets().garageAsset;
    ASSERT_GE(garage.spaceShips.size(), 5u);
    EXPECT_TRUE(garage.spaceShips[0].shipPrice.empty()) << "ship 0 is owned from the start";
    std::map<std::string, float> lastPrice;
    for (std::size_t i = 0; i < garage.spaceShips.size(); ++i) {
        const SpaceShips& ship = garage.spaceShips[i];
        SCOPED_TRACE(ship.shipMeshModelName);
        if (i > 0) {
            const SpaceShips& prev = garage.spaceShips[i - 1];
            EXPECT_GT(ship.shipDesiredSpeed, prev.shipDesiredSpeed);
            EXPECT_GT(ship.shipDurability, prev.shipDurability);
            EXPECT_GT(ship.shipStrike, prev.shipStrike);
            EXPECT_GT(ship.shipWeaponTime, prev.shipWeaponTime);
            std::set<std::string> currencies;
            for (const ShipPrice& p : ship.shipPrice) {
                currencies.insert(p.Currency);
                // Prices are compared per currency. The map yields 0 for a currency not seen
                // before, so the first ship on sale only needs a price above 0, and each later one
                // must cost more than the last price in that currency.
                EXPECT_GT(p.Price, lastPrice[p.Currency]) << p.Currency;
                lastPrice[p.Currency] = p.Price;
            }
            EXPECT_EQ(currencies, (std::set<std::string>{"Coins", "Diamond"}));
        }
        // `maxima`, `stat` and the ship's upgrade tracks are matched by index alone, so all three
        // must keep the order speed, durability, strike, weapon time.
        const float maxima[] = {garage.maxShipSpeed, garage.maxShipDurability, garage.maxShipStrike,
                                garage.maxShipWeaponTime};
        float stat[] = {ship.shipDesiredSpeed, ship.shipDurability, ship.shipStrike, ship.shipWeaponTime};
        for (int t = 0; t < SpaceShips::kUpgradeTrackCount; ++t) {
            const auto& steps = ship.upGrades[t].upgradeFeatures;
            EXPECT_GE(steps.size(), 5u);
            for (std::size_t s = 0; s < steps.size(); ++s) {
                EXPECT_GT(steps[s].upgradeAmount, 0.0f);
                if (s > 0) {
                    EXPECT_GT(steps[s].upgradePrice, steps[s - 1].upgradePrice);
                }
                stat[t] += steps[s].upgradeAmount;
            }
            // By now `stat[t]` is the base value plus every step: a base of 100 with five steps of
            // 4 ends at 120, which must not pass the bar's maximum. As each step is expected to be
            // positive, checking the fully upgraded ship covers the stages before it.
            EXPECT_LE(stat[t], maxima[t]) << "track " << t;
        }
    }
    // The first upgrade step is affordable with the starting 1000 coins.
    EXPECT_LE(garage.spaceShips[0].upGrades[0].upgradeFeatures[0].upgradePrice, 1000.0f);
}

TEST_F(ShippedContent, MedalTableHasEveryKnownCategory) {
    const MedalAsset& medals = Assets().medalAsset;
    EXPECT_GT(medals.medalReward, 0.0f);
    std::set<std::string> types;
    for (const Medals& m : medals.medals) {
        types.insert(m.medalType);
        EXPECT_GE(m.medalFeatures.size(), 3u) << m.medalType;
        EXPECT_LE(m.medalFeatures.size(), 5u) << m.medalType;
    }
    // Comparing whole sets fails on a missing category as well as on an unknown one.
    EXPECT_EQ(types, std::set<std::string>(Medals::kKnownTypes.begin(), Medals::kKnownTypes.end()));
}

TEST_F(ShippedContent, SixTracksEachWithEveryGraphicsState) {
    std::set<std::string> used;
    for (const Worlds& w : Assets().levelAsset.worlds)
        for (const Levels& l : w.levels) used.insert(l.trackName);
    EXPECT_EQ(used, (std::set<std::string>{"NebulaRing", "CrystalCanyon", "OrbitalSpire", "SolarForge", "FrostHalo", "VoidCitadel"}));

    const auto& settings = Assets().trackSettingsAsset;
    for (const std::string& name : used) {
        SCOPED_TRACE(name);
        const TrackSettings& t = settings.trackSettings[settings.IndexForTrack(name)];
        // An index alone does not show that the right entry was found, so the name is compared
        // before the entry's states are checked.
        ASSERT_EQ(t.trackName, name);
        EXPECT_EQ(t.ForQuality(GraphicsQuality::Normal).graphicQualityDegree, GraphicsQuality::Normal);
        EXPECT_EQ(t.ForQuality(GraphicsQuality::High).graphicQualityDegree, GraphicsQuality::High);
        EXPECT_EQ(t.ForVisualEffects(VisualEffects::Close).visualEffectDegree, VisualEffects::Close);
        EXPECT_EQ(t.ForVisualEffects(VisualEffects::Open).visualEffectDegree, VisualEffects::Open);
        EXPECT_EQ(Assets().trackImages[TrackImages::IndexForTrack(Assets().trackImages, name)].trackName, name);
    }
}

TEST_F(ShippedContent, NamePoolCoversTheLargestFieldManyTimesOver) {
    const auto& names = Assets().enemyNamesAsset.EnemyNames;
    // Going through a set keeps repeated names from counting towards the 24.
    EXPECT_GE(std::set<std::string>(names.begin(), names.end()).size(), 24u);
    // size() counts bytes, so a name with accented letters in UTF-8 reaches the limit with fewer
    // than 16 characters.
    for (const auto& n : names) EXPECT_LE(n.size(), 16u) << n;  // fits the results column
}

/*
 * Feeds the config loader damaged, incomplete and odd copies of the shipped documents and checks
 * the error, the defaults or the warnings that come back. A table row damages a fresh
 * ConfigDocuments either as JSON or, after it has been turned into text, as raw characters;
 * ParseAll must then fail with a message that names file and entry, and log it. Further tests run
 * LoadAll against a folder that lacks one file, leave out optional fields, and make edits that
 * must load with warnings. The edits address shipped entries by position, so they need that
 * content to keep at least four worlds, five ships and three track settings entries.
 */
#include "ConfigTestTexts.h"

#include "engine/core/Log.h"
#include "state/config/ConfigLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace nova;
using nova::test::ConfigDocuments;
using nlohmann::json;

namespace {

// One row of the table. Either hook may be null, and the test then skips that stage. The fragments
// are looked for separately in one error message, so a row can pin the path and the reason without
// fixing the whole wording. The name becomes part of the test name, so it has to be unique and
// made of letters, digits and underscores.
struct BrokenCase {
    const char* name;
    std::function<void(ConfigDocuments&)> breakIt;
    std::function<void(ConfigTexts&)> breakText;  // for damage that JSON cannot express
    std::vector<std::string> expectedFragments;
};

std::vector<BrokenCase> BrokenCases() {
    return {
        {"WorldIdOutOfOrder", [](auto& d) { d.level["worlds"][1]["worldID"] = 0; }, nullptr,
         {"LevelAsset.json: worlds[1].worldID:", "position 1"}},
        {"LevelIdOutOfOrder", [](auto& d) { d.level["worlds"][0]["levels"][2]["levelID"] = 3; }, nullptr,
         {"LevelAsset.json: worlds[0].levels[2].levelID:", "position 2"}},
        {"TwoMissions", [](auto& d) { d.level["worlds"][0]["levels"][1]["missions"].erase(2); }, nullptr,
         {"LevelAsset.json: worlds[0].levels[1].missions:", "holds 2 missions"}},
        {"FourMissions",
         [](auto& d) {
             // Appends a copy of a mission that is already there, so all four entries are well
             // formed and the count is what the loader has to object to.
             auto& m = d.level["worlds"][2]["levels"][5]["missions"];
             m.push_back(m[0]);
         },
         nullptr, {"LevelAsset.json: worlds[2].levels[5].missions:", "holds 4 missions"}},
        {"ThreeUpgradeTracks", [](auto& d) { d.garage["spaceShips"][2]["upGrades"].erase(3); }, nullptr,
         {"GarageAsset.json: spaceShips[2].upGrades:", "holds 3 tracks"}},
        {"ShipIndexOutOfOrder", [](auto& d) { d.garage["spaceShips"][4]["shipIndex"] = 1; }, nullptr,
         {"GarageAsset.json: spaceShips[4].shipIndex:"}},
        {"TruncatedJson", nullptr, [](ConfigTexts& t) { t.levelAsset.resize(t.levelAsset.size() / 2); },
         {"LevelAsset.json: not valid JSON", "line"}},
        {"EmptyFile", nullptr, [](ConfigTexts& t) { t.trackImages.clear(); }, {"TrackImages.json: not valid JSON"}},
        {"InvalidUtf8", nullptr, [](ConfigTexts& t) { t.enemyNamesAsset = "{\"EnemyNames\": [\"\xC3\x28\"]}"; },
         {"EnemyNamesAsset.json: not valid JSON"}},
        {"StringForInteger", [](auto& d) { d.level["worlds"][0]["levels"][0]["levelLapNumber"] = "three"; }, nullptr,
         {"LevelAsset.json: worlds[0].levels[0].levelLapNumber:", "must be an integer, found a string"}},
        {"FractionForInteger", [](auto& d) { d.level["worlds"][1]["levels"][3]["missions"][1]["requirement"] = 2.5; },
         nullptr, {"LevelAsset.json: worlds[1].levels[3].missions[1].requirement:", "must be an integer"}},
        {"StringForNumber", [](auto& d) { d.garage["spaceShips"][1]["shipStrike"] = "1.3"; }, nullptr,
         {"GarageAsset.json: spaceShips[1].shipStrike:", "must be a number"}},
        {"NumberForBoolean", [](auto& d) { d.trackSettings["trackSettings"][0]["ignoringObsAngle"] = 1; }, nullptr,
         {"TrackSettingsAsset.json: trackSettings[0].ignoringObsAngle:", "true or false"}},
        {"ObjectForList", [](auto& d) { d.medal["medals"] = json::object(); }, nullptr,
         {"MedalAsset.json: medals:", "must be a list"}},
        {"ListForObject", [](auto& d) { d.level = json::array(); }, nullptr, {"LevelAsset.json: top level:", "object"}},
        {"MisspeltField",
         [](auto& d) {
             // The correctly spelt key stays in the level, so the error must come from the
             // additional unknown key and not from a missing field.
             auto& level = d.level["worlds"][0]["levels"][4];
             level["levelPlayerNumbr"] = level["levelPlayerNumber"];
         },
         nullptr, {"LevelAsset.json: worlds[0].levels[4].levelPlayerNumbr:", "unknown field"}},
        {"MissingRequiredField", [](auto& d) { d.garage["spaceShips"][3].erase("shipIndex"); }, nullptr,
         {"GarageAsset.json: spaceShips[3].shipIndex:", "missing"}},
        {"UnknownItemType", [](auto& d) { d.level["worlds"][3]["levels"][0]["levelItemType"] = "Laser"; }, nullptr,
         {"LevelAsset.json: worlds[3].levels[0].levelItemType:", "'Laser'", "LightningGun"}},
        {"ItemTypeAsNumber", [](auto& d) { d.level["worlds"][0]["levels"][0]["levelItemType"] = 0; }, nullptr,
         {"worlds[0].levels[0].levelItemType:", "member name"}},
        {"UnknownDifficulty",
         [](auto& d) { d.level["worlds"][0]["levels"][0]["levelEnemies"][1]["enemyDifficult"] = "Insane"; }, nullptr,
         {"worlds[0].levels[0].levelEnemies[1].enemyDifficult:", "'Insane'"}},
        {"MissionKeyNotListed",
         [](auto& d) { d.level["worlds"][1]["levels"][0]["missions"][2]["missionName"] = "LaserKilling"; }, nullptr,
         {"LevelAsset.json: worlds[1].levels[0].missions[2].missionName:", "LaserKilling"}},
        {"FixedMissionKeyRenamed", [](auto& d) { d.level["AllMissionStarDescriptions"][1] = "BulletKills"; }, nullptr,
         {"LevelAsset.json: AllMissionStarDescriptions[1]:", "\"BulletKilling\""}},
        {"NineMissionKeys", [](auto& d) { d.level["AllMissionStarDescriptions"].erase(9); }, nullptr,
         {"LevelAsset.json: AllMissionStarDescriptions:", "holds 9 keys"}},
        {"OpeningRateAboveOne", [](auto& d) { d.level["worlds"][2]["worldOpeningRate"] = 1.5; }, nullptr,
         {"LevelAsset.json: worlds[2].worldOpeningRate:"}},
        {"WorldWithoutLevels", [](auto& d) { d.level["worlds"][3]["levels"] = json::array(); }, nullptr,
         {"LevelAsset.json: worlds[3].levels:", "at least one level"}},
        {"UnknownCurrency", [](auto& d) { d.garage["spaceShips"][1]["shipPrice"][0]["Currency"] = "Gold"; }, nullptr,
         {"GarageAsset.json: spaceShips[1].shipPrice[0].Currency:", "\"Gold\""}},
        {"DuplicateModelName", [](auto& d) { d.garage["spaceShips"][3]["shipMeshModelName"] = "Viper"; }, nullptr,
         {"GarageAsset.json: spaceShips[3].shipMeshModelName:", "\"Viper\""}},
        {"ZeroBarScale", [](auto& d) { d.garage["maxShipSpeed"] = 0; }, nullptr, {"GarageAsset.json: maxShipSpeed:"}},
        {"NoShips", [](auto& d) { d.garage["spaceShips"] = json::array(); }, nullptr, {"GarageAsset.json: spaceShips:"}},
        {"OpenUniverseBeyondLastWorld",
         [](auto& d) {
             // The medal is found by its type, but the expected path below says medals[13]. Moving
             // this medal in the shipped file therefore breaks the row until that number follows.
             for (auto& m : d.medal["medals"])
                 if (m["medalType"] == "OpenUniverse") m["medalFeatures"][0]["requiredMedalCompletion"] = 9;
         },
         nullptr, {"MedalAsset.json: medals[13].medalFeatures[0].requiredMedalCompletion:", "world position 9"}},
        {"NamePoolSmallerThanField",
         [](auto& d) {
             // The three names that stay are valid in themselves; the fault lies between two
             // files. The error is filed under the names file, but must also name the level whose
             // field needs more distinct names than the pool holds.
             auto& names = d.enemyNames["EnemyNames"];
             names.erase(names.begin() + 3, names.end());
         },
         nullptr, {"EnemyNamesAsset.json: EnemyNames:", "holds 3 distinct names", "LevelAsset.json worlds[0].levels[2]"}},
        {"NoTrackSettings", [](auto& d) { d.trackSettings["trackSettings"] = json::array(); }, nullptr,
         {"TrackSettingsAsset.json: trackSettings:", "at least one entry"}},
        {"NoQualityEntries",
         [](auto& d) { d.trackSettings["trackSettings"][1]["graphicQualitySettings"] = json::array(); }, nullptr,
         {"TrackSettingsAsset.json: trackSettings[1].graphicQualitySettings:"}},
        {"UnknownQuality",
         [](auto& d) {
             d.trackSettings["trackSettings"][2]["graphicQualitySettings"][1]["graphicQualityDegree"] = "Ultra";
         },
         nullptr,
         {"TrackSettingsAsset.json: trackSettings[2].graphicQualitySettings[1].graphicQualityDegree:", "'Ultra'"}},
        {"EmptyEnemyName", [](auto& d) { d.enemyNames["EnemyNames"][5] = ""; }, nullptr,
         {"EnemyNamesAsset.json: EnemyNames[5]:", "empty"}},
    };
}

// Carries the table row and no state of its own, as the documents are built anew inside the test
// body for each row.
class BrokenConfig : public ::testing::TestWithParam<BrokenCase> {};

}  // namespace

// Runs one row through both stages of damage and then the loader. A row that fills neither hook
// would pass the shipped content through unbroken and fail at the first assertion.
TEST_P(BrokenConfig, GivesAnErrorNamingFileAndEntry) {
    const BrokenCase& c = GetParam();
    ConfigDocuments docs;
    // Calling an empty std::function throws, so rows that pass nullptr need this check.
    if (c.breakIt) c.breakIt(docs);
    ConfigTexts texts = docs.Texts();
    // Text damage has to follow Texts(), which would otherwise overwrite it. It covers what a
    // parsed document cannot hold or write out: half a file, an empty file, or bytes that are not
    // UTF-8, on which dump() throws by default.
    if (c.breakText) c.breakText(texts);

    // Has to exist before ParseAll runs, because the error is expected to be logged during that
    // call.
    LogCapture log;
    ConfigLoadResult result = ConfigLoader::ParseAll(texts);

    ASSERT_FALSE(result.ok());
    // Each missing fragment is reported on its own together with the full message, so one run
    // shows everything a changed wording has broken.
    for (const auto& fragment : c.expectedFragments) EXPECT_NE(result.error.find(fragment), std::string::npos)
        << "missing \"" << fragment << "\" in: " << result.error;
    // The error handed to the caller must also stand in the log, at error level and with the same
    // text.
    EXPECT_TRUE(log.contains(result.error, LogLevel::Error));
}

// The name generator puts the row's name in place of a running number, so a failure reads as
// .../TruncatedJson, and a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Table, BrokenConfig, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through LoadAll and real files, since ParseAll takes texts that have already been read and
// cannot meet a missing file.
TEST(ConfigLoader, MissingFileIsAnErrorNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "nova_config_missing_file";
    // Clears what an aborted earlier run may have left. Without this, copy_file would throw on a
    // file that already exists, and a leftover file could hide the missing one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "config");
    // Lists five of the six config files. kTrackImagesFile is left out on purpose and is the one
    // the error must name.
    for (const char* name : {ConfigAssets::kLevelFile, ConfigAssets::kGarageFile, ConfigAssets::kMedalFile,
                             ConfigAssets::kTrackSettingsFile, ConfigAssets::kEnemyNamesFile})
        std::filesystem::copy_file(std::filesystem::path(NOVA_SOURCE_DIR) / "content/config" / name, dir / "config" / name);

    LogCapture log;
    ConfigLoadResult result = ConfigLoader::LoadAll(dir);

    // Non-fatal checks let the test go on to remove its temporary folder even when they fail.
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("TrackImages.json: cannot read"), std::string::npos) << result.error;
    std::filesystem::remove_all(dir);
}

// Removes optional fields in three ways: single keys from a level and a track entry, all but one
// key of a visual effect entry, and everything but the ships from the garage. The numbers expected
// below are the defaults of the records themselves, so a changed default has to be changed here
// too.
TEST(ConfigLoader, OmittedFieldsTakeTheRecordDefaults) {
    ConfigDocuments docs;
    auto& level = docs.level["worlds"][0]["levels"][0];
    level.erase("extraEnemyStrike");
    level.erase("enemyDurabilityPercentage");
    auto& track = docs.trackSettings["trackSettings"][0];
    track.erase("ignoringObsAngle");
    track["visualEffectSettings"][0] = json{{"visualEffectDegree", "Close"}};
    // The new document is complete before the assignment replaces the old one, so the ship list
    // can still be copied from it. Every manipulator and bar maximum of the garage is gone
    // afterwards.
    docs.garage = json{{"spaceShips", docs.garage["spaceShips"]}};

    ConfigLoadResult result = ConfigLoader::ParseAll(docs.Texts());

    // Must be fatal, because the lines below dereference the assets.
    ASSERT_TRUE(result.ok()) << result.error;
    const Levels& l = result.assets->levelAsset.worlds[0].levels[0];
    EXPECT_FLOAT_EQ(l.extraEnemyStrike, 1.25f);
    EXPECT_FLOAT_EQ(l.enemyDurabilityPercentage, 0.55f);
    const TrackSettings& t = result.assets->trackSettingsAsset.trackSettings[0];
    EXPECT_TRUE(t.ignoringObsAngle);
    const VisualEffectSettings& v = t.visualEffectSettings[0];
    EXPECT_FLOAT_EQ(v.ambientIntensity, 0.0f);
    EXPECT_FLOAT_EQ(v.directionalLightIntensity, 8.0f);
    EXPECT_FLOAT_EQ(v.spotLightRange, 100.0f);
    EXPECT_FLOAT_EQ(v.spotLightAngle, 179.0f);
    EXPECT_FLOAT_EQ(v.spotLightIntensity, 2.0f);
    EXPECT_FLOAT_EQ(v.bloomIntensity, 0.0f);
    const GarageAsset& g = result.assets->garageAsset;
    EXPECT_FLOAT_EQ(g.speedManipulator, 7.8f);
    EXPECT_FLOAT_EQ(g.durabilityManipulator, 1.0f);
    EXPECT_FLOAT_EQ(g.strikeManipulator, 20.0f);
    EXPECT_FLOAT_EQ(g.weaponTimeManipulator, 20.0f);
    EXPECT_FLOAT_EQ(g.maxShipSpeed, 46.0f);
    EXPECT_FLOAT_EQ(g.maxShipDurability, 873.0f);
    EXPECT_FLOAT_EQ(g.maxShipStrike, 5.0f);
    EXPECT_FLOAT_EQ(g.maxShipWeaponTime, 10.0f);
}

// Makes three edits that must not stop the game from loading, and expects four warnings: the
// unknown track name lacks an entry in two files and is reported once for each.
TEST(ConfigLoader, PlayableOdditiesLoadWithAWarning) {
    ConfigDocuments docs;
    docs.level["worlds"][0]["levels"][3]["missions"][1]["comparisonType"] = "Equal or Greater";
    docs.level["worlds"][1]["levels"][2]["trackName"] = "DustBowl";
    docs.medal["medals"][2]["medalType"] = "FlagCapture";

    LogCapture log;
    ConfigLoadResult result = ConfigLoader::ParseAll(docs.Texts());

    ASSERT_TRUE(result.ok()) << result.error;
    // True if any warning contains the fragment. The order of the warnings and the rest of their
    // wording are left open.
    auto warned = [&](const std::string& fragment) {
        for (const auto& w : result.warnings)
            if (w.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(warned("LevelAsset.json: worlds[0].levels[3].missions[1].comparisonType"));
    EXPECT_TRUE(warned("worlds[1].levels[2].trackName: \"DustBowl\" has no entry in TrackSettingsAsset.json"));
    EXPECT_TRUE(warned("worlds[1].levels[2].trackName: \"DustBowl\" has no entry in TrackImages.json"));
    EXPECT_TRUE(warned("MedalAsset.json: medals[2].medalType: \"FlagCapture\""));
    // Compares counts, so a warning that is logged without being returned, or returned without
    // being logged, shows up here.
    EXPECT_EQ(log.count(LogLevel::Warning), static_cast<int>(result.warnings.size()));
    // The unknown track falls back to the first settings entry.
    EXPECT_EQ(result.assets->trackSettingsAsset.IndexForTrack("DustBowl"), 0);
}

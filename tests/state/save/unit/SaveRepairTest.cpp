// Loaded records are brought back within what the configuration and the game
// can use; a sound record is left exactly as it is.
#include "tests/state/save/SaveSamples.h"

#include "engine/core/Log.h"
#include "state/save/SaveRepair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace nova {
namespace {

// One row of the progress table. The damage step edits a sound career and the shape it is judged
// against, so a row can break the save, change the configuration, or do both. The check then gets
// the damaged record and the repaired one, which lets it test for fields that must stay as they
// were as well as for fields that must change.
struct ProgressRepairCase {
    const char* name;
    std::function<void(PlayerData&, ProgressShape&)> damage;  // edits the loaded record and the configuration
    std::function<void(const PlayerData& before, const PlayerData& after)> check;
};

// Takes the configured sizes from the record itself, so an undamaged record fits its own shape.
// The camera view count is set by hand to 3, which makes 0 to 2 the valid camera positions and 3
// the first one that repair must reset.
ProgressShape shapeOf(const PlayerData& d) {
    ProgressShape s = ProgressShape::Of(d);
    s.cameraViewCount = 3;
    return s;
}

// The table is built once and returned by reference. Each row works on its own copy of the career,
// so rows don't depend on their order and a new one can go anywhere.
const std::vector<ProgressRepairCase>& progressCases() {
    static const std::vector<ProgressRepairCase> table{
        {"lists longer than configured are cut",
         [](PlayerData& d, ProgressShape&) {
             // Duplicating an entry makes each list one longer than the shape, which was taken
             // before the damage. The worlds go from 3 to 4, for example, and must come back to 3.
             // The nested level and medal lists are cut in the same way.
             d.worldData.push_back(d.worldData[0]);
             d.shipData.push_back(d.shipData[0]);
             d.medalsData.push_back(d.medalsData[0]);
             d.worldData[0].levelData.push_back(d.worldData[0].levelData[0]);
             d.medalsData[0].medalsAchieved.push_back({"extra", true});
         },
         [](const PlayerData& before, const PlayerData& after) {
             EXPECT_EQ(after.worldData.size(), 3u);
             EXPECT_EQ(after.shipData.size(), 5u);
             EXPECT_EQ(after.medalsData.size(), 14u);
             EXPECT_EQ(after.worldData[0].levelData.size(), 6u);
             EXPECT_EQ(after.medalsData[0].medalsAchieved.size(), 3u);
             // World 1 was not damaged, so cutting the lists around it must not alter it.
             EXPECT_EQ(after.worldData[1], before.worldData[1]);
         }},
        {"a world that gained levels gets fresh closed ones",
         [](PlayerData&, ProgressShape& s) {
             // The configuration grows here while the save stays the same: the shape now asks for
             // 8 levels in world 1 and the record has 6. The count and the names are extended
             // together because the new entries take their names from the list, index 6 getting
             // "Level7".
             s.levelsPerWorld[1] = 8;
             s.levelNames[1].push_back("Level7");
             s.levelNames[1].push_back("Level8");
         },
         [](const PlayerData& before, const PlayerData& after) {
             ASSERT_EQ(after.worldData[1].levelData.size(), 8u);
             // The player's six saved levels must come through unchanged, with the new ones added
             // only behind them.
             for (int i = 0; i < 6; ++i) EXPECT_EQ(after.worldData[1].levelData[i], before.worldData[1].levelData[i]);
             EXPECT_EQ(after.worldData[1].levelData[6], SaveRepair::FreshLevel("Level7"));
             EXPECT_FALSE(after.worldData[1].levelData[7].LevelButtonInteractable);
             // A fresh level starts with the same three mission flags that repair enforces on
             // saved levels, all false.
             EXPECT_EQ(after.worldData[1].levelData[7].CompletedMissions, std::vector<bool>(3, false));
         }},
        {"shorter saved lists are left to the merge",
         [](PlayerData& d, ProgressShape&) {
             // Unlike the levels inside a world, missing worlds, ships and medals are not filled
             // in by the repair. The record must come back equal, and the runner then also demands
             // that no line is reported.
             d.worldData.pop_back();
             d.shipData.pop_back();
             d.medalsData.pop_back();
         },
         [](const PlayerData& before, const PlayerData& after) { EXPECT_EQ(after, before); }},
        {"CompletedMissions becomes three entries",
         [](PlayerData& d, ProgressShape&) {
             // Covers a missing list, one that is too short and one that is too long. Saved flags
             // keep their positions: {true} is padded to {true, false, false}, and {true, false,
             // true, true} loses only its fourth entry.
             d.worldData[0].levelData[0].CompletedMissions = std::nullopt;
             d.worldData[0].levelData[1].CompletedMissions = std::vector<bool>{true};
             d.worldData[0].levelData[2].CompletedMissions = std::vector<bool>{true, false, true, true};
         },
         [](const PlayerData&, const PlayerData& after) {
             EXPECT_EQ(after.worldData[0].levelData[0].CompletedMissions, std::vector<bool>(3, false));
             EXPECT_EQ(after.worldData[0].levelData[1].CompletedMissions, (std::vector<bool>{true, false, false}));
             EXPECT_EQ(after.worldData[0].levelData[2].CompletedMissions, (std::vector<bool>{true, false, true}));
         }},
        {"career position outside the career",
         [](PlayerData& d, ProgressShape&) {
             // With three worlds the valid IDs are 0 to 2, so 3 is the first one outside. The
             // level goes back to 0 together with the world, because a level number means nothing
             // without a valid world.
             d.currentWorldID = 3;
             d.currentLevelID = 4;
         },
         [](const PlayerData&, const PlayerData& after) {
             EXPECT_EQ(after.currentWorldID, 0);
             EXPECT_EQ(after.currentLevelID, 0);
         }},
        {"level outside its world",
         [](PlayerData& d, ProgressShape&) {
             // World 2 is the last valid one and must be kept. Only the level is outside, so only
             // the level returns to 0.
             d.currentWorldID = 2;
             d.currentLevelID = 6;
         },
         [](const PlayerData&, const PlayerData& after) {
             EXPECT_EQ(after.currentWorldID, 2);
             EXPECT_EQ(after.currentLevelID, 0);
         }},
        {"selected ship outside the list", [](PlayerData& d, ProgressShape&) { d.selectedShipID = 5; },
         [](const PlayerData&, const PlayerData& after) { EXPECT_EQ(after.selectedShipID, 0); }},
        {"selected ship not owned", [](PlayerData& d, ProgressShape&) { d.selectedShipID = 1; },
         [](const PlayerData&, const PlayerData& after) { EXPECT_EQ(after.selectedShipID, 0); }},
        {"initial item not a weapon", [](PlayerData& d, ProgressShape&) { d.initialItem = 6; },
         [](const PlayerData&, const PlayerData& after) { EXPECT_EQ(after.initialItem, -2); }},
        {"initial item Random is no item", [](PlayerData& d, ProgressShape&) { d.initialItem = -1; },
         [](const PlayerData&, const PlayerData& after) { EXPECT_EQ(after.initialItem, -2); }},
        {"camera view beyond the views", [](PlayerData& d, ProgressShape&) { d.lastCameraPosIndex = 3; },
         [](const PlayerData&, const PlayerData& after) { EXPECT_EQ(after.lastCameraPosIndex, 0); }},
        {"negative camera view with the count unknown",
         [](PlayerData& d, ProgressShape& s) {
             // A count of 0 stands for an unknown number of views, so there is no upper limit to
             // test against. A negative index is wrong whatever the count is and must still become
             // 0.
             s.cameraViewCount = 0;
             d.lastCameraPosIndex = -1;
         },
         [](const PlayerData&, const PlayerData& after) { EXPECT_EQ(after.lastCameraPosIndex, 0); }},
        {"negative counters",
         [](PlayerData& d, ProgressShape&) {
             // Negative counters become 0, both at the top of the record and inside a world.
             d.totalKill = -5;
             d.usingBoost = -1;
             d.worldData[0].WorldTotalWinnedStars = -2;
         },
         [](const PlayerData&, const PlayerData& after) {
             EXPECT_EQ(after.totalKill, 0);
             EXPECT_EQ(after.usingBoost, 0);
             EXPECT_EQ(after.worldData[0].WorldTotalWinnedStars, 0);
         }},
        {"balances not finite or negative",
         [](PlayerData& d, ProgressShape&) {
             d.totalCoins = std::nan("");
             d.totalDiamond = -3;
             d.totalPlayTime = -INFINITY;
         },
         [](const PlayerData&, const PlayerData& after) {
             // Coins that are not a number come back as 1000, not as 0. The negative diamonds and
             // the infinite play time do become 0.
             EXPECT_EQ(after.totalCoins, 1000);
             EXPECT_EQ(after.totalDiamond, 0);
             EXPECT_EQ(after.totalPlayTime, 0);
         }},
        {"the first ship and the first level are always available",
         [](PlayerData& d, ProgressShape&) {
             // Locks everything a player needs to start. Repair must reopen ship 0 and level 0 of
             // world 0, and the owned count must agree with the reopened ship, going from 0 to 1.
             d.shipData[0].IsPurchased = false;
             d.shipsOwned = 0;
             d.worldData[0].levelData[0].LevelButtonInteractable = false;
         },
         [](const PlayerData&, const PlayerData& after) {
             EXPECT_TRUE(after.shipData[0].IsPurchased);
             EXPECT_EQ(after.shipsOwned, 1);
             EXPECT_TRUE(after.worldData[0].levelData[0].LevelButtonInteractable);
         }},
        {"ship records out of step",
         [](PlayerData& d, ProgressShape&) {
             // A ship's index must equal its position in the list, so the entry at position 3 gets
             // 3 back. The negative upgrade step on the next ship becomes 0.
             d.shipData[3].ShipIndex = 0;
             d.shipData[4].StrikeCurrentUpgradeID = -1;
         },
         [](const PlayerData&, const PlayerData& after) {
             EXPECT_EQ(after.shipData[3].ShipIndex, 3);
             EXPECT_EQ(after.shipData[4].StrikeCurrentUpgradeID, 0);
         }},
    };
    return table;
}

// The shape is taken before the damage and the comparison copy after it, so the shape describes
// the sound career while the copy holds exactly what the repair was given. Swapping either step
// would hide the damage from the test.
TEST(SaveRepair, ProgressCases) {
    for (const ProgressRepairCase& c : progressCases()) {
        SCOPED_TRACE(c.name);
        PlayerData d = test::fullCareer();
        ProgressShape shape = shapeOf(d);
        c.damage(d, shape);
        const PlayerData before = d;
        LogCapture log;
        const auto lines = SaveRepair::RepairProgress(d, shape);
        c.check(before, d);
        // Every returned line must also have been logged as a warning, so the capture has to exist
        // before the repair runs.
        EXPECT_EQ(static_cast<int>(lines.size()), log.count(LogLevel::Warning));
        // Works in both directions: a silent change fails, and so does a line reported for a
        // record that did not change.
        EXPECT_EQ(lines.empty(), d == before) << "a line for every change, none without one";
    }
}

// Guards against repairs that are too eager, using both a filled record and a default one. Each
// must come back equal and without a single line.
TEST(SaveRepair, SoundRecordsAreUntouched) {
    for (PlayerData d : {test::fullCareer(), PlayerData{}}) {
        const PlayerData before = d;
        EXPECT_TRUE(SaveRepair::RepairProgress(d, shapeOf(before)).empty());
        EXPECT_EQ(d, before);
    }
    for (PlayerGameSettings p : {PlayerGameSettings{}, test::customSettings()}) {
        const GameSettings before = p.gameSettings;
        EXPECT_TRUE(SaveRepair::RepairSettings(p.gameSettings).empty());
        EXPECT_EQ(p.gameSettings, before);
    }
}

// Settings are judged against fixed limits, so unlike the progress rows there is no shape to edit,
// and the check needs only the repaired result.
struct SettingsRepairCase {
    const char* name;
    std::function<void(GameSettings&)> damage;
    std::function<void(const GameSettings&)> check;
};

TEST(SaveRepair, SettingsCases) {
    // Limits are tested from both sides: control scheme 3 stays and 4 becomes 0, tilt sensitivity
    // 99.5 stays and 100 becomes 50. Draw distance is pulled to the nearer limit, 150 to 100 and
    // 10 to 30, but a value that is not a number has no nearer limit and becomes 50.
    const std::vector<SettingsRepairCase> cases{
        {"control scheme beyond the four", [](GameSettings& s) { s.selectedGameControlID = 4; },
         [](const GameSettings& s) { EXPECT_EQ(s.selectedGameControlID, 0); }},
        {"negative control scheme", [](GameSettings& s) { s.selectedGameControlID = -1; },
         [](const GameSettings& s) { EXPECT_EQ(s.selectedGameControlID, 0); }},
        {"last control scheme kept", [](GameSettings& s) { s.selectedGameControlID = 3; },
         [](const GameSettings& s) { EXPECT_EQ(s.selectedGameControlID, 3); }},
        {"fire mode", [](GameSettings& s) { s.AutoFireIndex = 2; },
         [](const GameSettings& s) { EXPECT_EQ(s.AutoFireIndex, 1); }},
        {"unknown speed unit",
         [](GameSettings& s) {
             // Index, text and factor belong together. When the index is unknown, all three return
             // to the km/h set, even though each of them was damaged separately.
             s.speedUnitIndex = 5;
             s.speedUnitText = "furlongs";
             s.speedUnitMultiplier = 0.1f;
         },
         [](const GameSettings& s) {
             EXPECT_EQ(s.speedUnitIndex, 0);
             EXPECT_EQ(s.speedUnitText, "km/h");
             EXPECT_EQ(s.speedUnitMultiplier, 3.6f);
         }},
        {"speed unit text that does not match", [](GameSettings& s) { s.speedUnitIndex = 1; },
         [](const GameSettings& s) { EXPECT_EQ(s.speedUnitText, "mph"); }},
        {"null speed unit text", [](GameSettings& s) { s.speedUnitText = std::nullopt; },
         [](const GameSettings& s) { EXPECT_EQ(s.speedUnitText, "km/h"); }},
        {"speed factor of zero",
         [](GameSettings& s) {
             // Index and text agree here, so the unit is kept and only the factor is replaced,
             // with the one that belongs to mph and not the km/h one.
             s.speedUnitIndex = 1;
             s.speedUnitText = "mph";
             s.speedUnitMultiplier = 0;
         },
         [](const GameSettings& s) { EXPECT_EQ(s.speedUnitMultiplier, 2.24f); }},
        {"unknown graphics values",
         [](GameSettings& s) {
             // The casts make values that no enumerator has, as a damaged file could. Each setting
             // has its own fallback.
             s.graphicsQuality = static_cast<GraphicsQuality>(7);
             s.visualEffects = static_cast<VisualEffects>(-1);
         },
         [](const GameSettings& s) {
             EXPECT_EQ(s.graphicsQuality, GraphicsQuality::High);
             EXPECT_EQ(s.visualEffects, VisualEffects::Open);
         }},
        {"draw distance too far", [](GameSettings& s) { s.cameraFar = 150; },
         [](const GameSettings& s) { EXPECT_EQ(s.cameraFar, 100); }},
        {"draw distance too near", [](GameSettings& s) { s.cameraFar = 10; },
         [](const GameSettings& s) { EXPECT_EQ(s.cameraFar, 30); }},
        {"draw distance not a number", [](GameSettings& s) { s.cameraFar = NAN; },
         [](const GameSettings& s) { EXPECT_EQ(s.cameraFar, 50); }},
        {"tilt sensitivity of 100 leaves no angle", [](GameSettings& s) { s.accelerometerSensitivity = 100; },
         [](const GameSettings& s) { EXPECT_EQ(s.accelerometerSensitivity, 50); }},
        {"tilt sensitivity just below 100 kept", [](GameSettings& s) { s.accelerometerSensitivity = 99.5f; },
         [](const GameSettings& s) { EXPECT_EQ(s.accelerometerSensitivity, 99.5f); }},
        {"negative tilt sensitivity", [](GameSettings& s) { s.accelerometerSensitivity = -1; },
         [](const GameSettings& s) { EXPECT_EQ(s.accelerometerSensitivity, 50); }},
        {"volumes out of the mixer's range",
         [](GameSettings& s) {
             s.soundFXVolume = -100;
             s.musicVolume = 25;
             s.GeneralVolume = INFINITY;
         },
         [](const GameSettings& s) {
             // A volume that is too low is not pulled to the nearest limit: -100 becomes -10,
             // although -80 is still accepted as the row below shows. Values above the range,
             // infinity included, become 0.
             EXPECT_EQ(s.soundFXVolume, -10);
             EXPECT_EQ(s.musicVolume, 0);
             EXPECT_EQ(s.GeneralVolume, 0);
         }},
        {"quietest volume kept", [](GameSettings& s) { s.soundFXVolume = -80; },
         [](const GameSettings& s) { EXPECT_EQ(s.soundFXVolume, -80); }},
        {"an unknown language is left to start-up", [](GameSettings& s) { s.gameLanguage = "French"; },
         [](const GameSettings& s) { EXPECT_EQ(s.gameLanguage, "French"); }},
    };
    for (const SettingsRepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from default settings, so a row only has to set the fields it is about.
        GameSettings s;
        c.damage(s);
        const GameSettings before = s;
        LogCapture log;
        const auto lines = SaveRepair::RepairSettings(s);
        c.check(s);
        // NaN is not equal even to itself, so the comparison could not tell a changed record from
        // an unchanged one. The row with that draw distance skips this check; infinity compares
        // normally and needs no exception.
        if (!std::isnan(before.cameraFar)) {
            EXPECT_EQ(lines.empty(), s == before) << "a line for every change, none without one";
        }
    }
}

}  // namespace
}  // namespace nova

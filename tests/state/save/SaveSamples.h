/*
 * Builds save records with fixed contents in memory, so each call hands a test an independent
 * value to encode, store or change. Most functions fill the plain structs directly. nullListsFile
 * instead turns a given career into the codec's object graph, edits that graph and returns the
 * written bytes, because a list in the structs can be empty but not null. Everything is inline, so
 * several test files can include the header.
 */
#pragma once
// Records used by several save tests: a full career, one full of edge values,
// one with long lists, and changed settings.
#include "engine/serial/NrbfWriter.h"
#include "state/save/PlayerData.h"
#include "state/save/PlayerGameSettings.h"
#include "state/save/ProgressCodec.h"

#include <cmath>
#include <limits>
#include <string>

namespace nova::test {

// The order matters: fullCareer creates its medal categories in it, and its achieved flags depend
// on the position.
inline const char* const kMedalKeys[] = {
    "LevelCompletion", "ShipsOwned", "BulletKillingMedal", "MissileKillingMedal", "PlasmaBeamKillingMedal",
    "BombKillingMedal", "LightningGunKillingMedal", "UsingShield", "TotalKill", "Smashing", "WinnedStars",
    "PassThroughBoostMedal", "ShipUpgrade", "OpenUniverse"};

// 3 worlds of 6 levels, 5 ships, 14 medal categories of 3 tiers, after some play.
inline PlayerData fullCareer() {
    PlayerData d;
    d.UserName = "Pilot";
    d.totalGamesPlayed = 57;
    d.killWithBullet = 1234;
    d.killWithMissile = 210;
    d.killWithPlasmaBeam = 99;
    d.killWithBomb = 45;
    d.killWithLightningGun = 17;
    d.smashing = 8;
    // Agrees with the counters above, smashing included: 1234 + 210 + 99 + 45 + 17 + 8 = 1613.
    // Change them together.
    d.totalKill = 1613;
    d.doubleKill = 23;
    d.currentWorldID = 1;
    d.currentLevelID = 2;
    d.usingBoost = 31;
    d.usingShield = 12;
    d.totalPlayTime = 3723.7f;
    d.playerDeath = 19;
    d.shipsOwned = 2;
    // The sum of the per-world totals set below, 11 + 3 + 0.
    d.totalWinnedStars = 14;
    d.selectedShipID = 2;
    d.totalCoins = 12345.5;
    d.totalDiamond = 7;
    // Matches the upgrade ids given to the ships below: 2 + 1 on ship 0 and 4 + 1 on ship 2.
    d.totalUpgradeNumber = 8;
    d.initialItem = 3;
    d.isRateUsClicked = true;
    d.isInstagramFollowClicked = true;
    d.lastCameraPosIndex = 2;
    for (int w = 0; w < 3; ++w) {
        WorldData world;
        world.WorldName = "World" + std::to_string(w + 1);
        world.WorldTotalWinnedStars = w == 0 ? 11 : w == 1 ? 3 : 0;
        for (int l = 0; l < 6; ++l) {
            LevelData level;
            level.LevelName = "Level" + std::to_string(l + 1);
            // World 0 is played through, world 1 up to its second level, world 2 not at all.
            const bool played = w == 0 || (w == 1 && l < 2);
            // The flags vary by level so that mixed-up records show: level index 3 of world 0
            // gives true, false, false, while index 2 gives three times true.
            level.CompletedMissions = std::vector<bool>{played, played && l % 2 == 0, played && l != 3};
            // Also opens the level after the last one played, index 2 of world 1.
            level.LevelButtonInteractable = played || (w == 1 && l == 2);
            world.levelData.push_back(level);
        }
        d.worldData.push_back(world);
    }
    const char* ships[] = {"ShipA", "ShipB", "ShipC", "ShipD", "ShipE"};
    for (int i = 0; i < 5; ++i) {
        ShipData s;
        s.ShipMeshModelName = ships[i];
        s.ShipIndex = i;
        s.IsPurchased = i == 0 || i == 2;
        s.ShipDesiredSpeed = 30 + 4.1f * i;
        s.ShipDurability = 300 + 120.5f * i;
        s.ShipStrike = 1 + 0.3f * i;
        // Evaluated from the left in float, so ship 1 gets about 4.333. The third has no exact
        // binary form, which shows any rounding on the way through a file.
        s.ShipWeaponTime = 4 + 1.0f / 3.0f * i;
        s.SpeedCurrentUpgradeID = i == 0 ? 2 : 0;
        s.DurabilityCurrentUpgradeID = i == 2 ? 4 : 0;
        s.StrikeCurrentUpgradeID = i == 0 ? 1 : 0;
        s.WeaponTimeCurrentUpgradeID = i == 2 ? 1 : 0;
        d.shipData.push_back(s);
    }
    // Counts on across the categories instead of restarting, so the achieved tier moves: the first
    // category gets its first tier, the second its second, the third its third and the fourth
    // none.
    int n = 0;
    for (const char* key : kMedalKeys) {
        MedalsData m;
        m.medalType = key;
        for (int t = 0; t < 3; ++t)
            m.medalsAchieved.push_back({std::string(key) + std::to_string(t + 1), (n++ % 4) == 0});
        d.medalsData.push_back(m);
    }
    return d;
}

// Null next to empty strings, arrays of other lengths, empty lists side by side,
// unusual numbers.
inline PlayerData edgeCareer() {
    PlayerData d;
    d.UserName = "";
    // Negative zero compares equal to zero, so only a look at the sign or the bits shows whether
    // it survived.
    d.totalPlayTime = -0.0f;
    // Gives 0.30000000000000004 rather than 0.3, so it survives only if the full double is kept.
    d.totalCoins = 0.1 + 0.2;
    d.totalDiamond = 1e300;
    d.initialItem = -2;
    d.killWithBomb = std::numeric_limits<std::int32_t>::min();
    d.doubleKill = std::numeric_limits<std::int32_t>::max();
    WorldData named;
    // The name takes 314 bytes in UTF-8, 14 before the run of w. A length prefix holds 7 bits per
    // byte, so anything above 127 needs a second one.
    named.WorldName = "Dünya 世界 " + std::string(300, 'w');  // two-byte length prefix
    // The four levels step through null, empty, one and five missions. Null and empty are
    // different values and must not be merged.
    LevelData a;
    a.LevelName = std::nullopt;
    a.CompletedMissions = std::nullopt;
    LevelData b;
    b.LevelName = "";
    b.CompletedMissions = std::vector<bool>{};
    LevelData c;
    c.LevelName = "c";
    c.CompletedMissions = std::vector<bool>{true};
    c.LevelButtonInteractable = true;
    LevelData e;
    e.LevelName = "Çağrı";
    e.CompletedMissions = std::vector<bool>{true, false, true, true, false};
    named.levelData = {a, b, c, e};
    WorldData empty1;
    empty1.WorldName = std::nullopt;
    WorldData empty2;
    empty2.WorldName = "";
    d.worldData = {named, empty1, empty2};
    ShipData s;
    s.ShipMeshModelName = std::nullopt;
    // The smallest positive float is denormal and would become 0 if such values were flushed.
    s.ShipDesiredSpeed = std::numeric_limits<float>::denorm_min();
    s.ShipDurability = std::numeric_limits<float>::max();
    s.ShipStrike = 1.0f / 3.0f;
    s.ShipWeaponTime = -1.5e-7f;
    d.shipData = {s};
    MedalsData none;
    none.medalType = std::nullopt;
    MedalsData one;
    one.medalType = "";
    one.medalsAchieved = {{std::nullopt, true}, {"", false}};
    MedalsData none2;
    none2.medalType = "x";
    d.medalsData = {none, one, none2};
    return d;
}

// Lists long enough for null runs of ObjectNullMultiple256 (255) and
// ObjectNullMultiple (511).
inline PlayerData longCareer() {
    PlayerData d;
    WorldData w;
    w.WorldName = "Long";
    // A .NET list doubles its array as it grows, so 513 items sit in 1024 slots and leave 511
    // null.
    for (int i = 0; i < 513; ++i) {
        LevelData l;
        l.LevelName = "L" + std::to_string(i);
        l.LevelButtonInteractable = i % 3 == 0;
        w.levelData.push_back(l);
    }
    d.worldData = {w};
    MedalsData m;
    m.medalType = "Many";
    // By the same doubling, 257 items sit in 512 slots and leave 255 null, the most that a
    // one-byte count can hold.
    for (int i = 0; i < 257; ++i) m.medalsAchieved.push_back({"T" + std::to_string(i), i % 2 == 1});
    d.medalsData = {m};
    return d;
}

inline PlayerGameSettings customSettings() {
    PlayerGameSettings p;
    GameSettings& s = p.gameSettings;
    s.selectedGameControlID = 2;
    s.isAutoAcceleration = false;
    s.AutoFireIndex = 0;
    s.speedUnitIndex = 1;
    s.speedUnitMultiplier = 2.24f;
    s.speedUnitText = "mph";
    s.graphicsQuality = GraphicsQuality::Normal;
    s.visualEffects = VisualEffects::Close;
    s.cameraFar = 75.5f;
    s.accelerometerSensitivity = 33.3f;
    s.soundFXVolume = -25.5f;
    s.musicVolume = -7.25f;
    s.GeneralVolume = -3;
    s.gameLanguage = "Turkish";
    return p;
}

// One text is null and the other empty, so a codec that treats them alike changes one of the two.
inline PlayerGameSettings emptyStringSettings() {
    PlayerGameSettings p;
    p.gameSettings.speedUnitText = std::nullopt;
    p.gameSettings.gameLanguage = "";
    return p;
}

// The file of `career` as the runtime writes a record never filled: the ship
// and medal lists and the second world's levels are null.
inline std::vector<std::uint8_t> nullListsFile(const PlayerData& career) {
    // Starting from the codec's own graph keeps everything but the nulled lists as a normal save
    // would have it.
    NrbfGraph g = ProgressCodec::ToGraph(career);
    NrbfNode& root = g.Node(g.Root());
    // Finds a member's position by name, so the edits follow the class's own member order. The
    // name must exist in that class.
    const auto member = [](const NrbfNode& n, const char* name) { return static_cast<std::size_t>(n.classInfo->MemberIndex(name)); };
    root.members[member(root, "shipData")] = NrbfValue::Null();
    root.members[member(root, "medalsData")] = NrbfValue::Null();
    // A list is stored in two steps: the member refers to a list object, whose first member refers
    // to the array with the items.
    NrbfNode& worlds = g.Node(root.members[member(root, "worldData")].Node());
    NrbfNode& items = g.Node(worlds.members[0].Node());
    // Slots count from 0, so slot 1 is the second world. A career with fewer worlds passes through
    // with its levels untouched.
    for (auto& [slot, value] : items.items) {
        if (slot != 1) continue;
        NrbfNode& world = g.Node(value.Node());
        world.members[member(world, "levelData")] = NrbfValue::Null();
    }
    return NrbfWriter::Write(g);
}

}  // namespace nova::test

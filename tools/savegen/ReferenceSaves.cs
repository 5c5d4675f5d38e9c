// The careers and settings of the reference save files. Every name is built at
// run time, so no two members share one string object (a literal would be
// interned and then written once and referenced after).
using System.Collections.Generic;

public static class ReferenceSaves {
    static string Name(string stem, int number) { return stem + number.ToString(); }

    static LevelData Level(int number, bool open, bool a, bool b, bool c) {
        return new LevelData {
            LevelName = Name("Level", number),
            CompletedMissions = new bool[] { a, b, c },
            LevelButtonInteractable = open,
        };
    }

    static WorldData World(int number, int stars, params LevelData[] levels) {
        var world = new WorldData { WorldName = Name("World", number), WorldTotalWinnedStars = stars };
        foreach (var level in levels) world.levelData.Add(level);
        return world;
    }

    static ShipData Ship(char letter, int index, bool purchased, float speed, float durability, float strike,
                         float weaponTime, int speedUp, int durabilityUp, int strikeUp, int weaponUp) {
        return new ShipData {
            ShipMeshModelName = "Ship" + letter.ToString(),
            ShipIndex = index,
            IsPurchased = purchased,
            ShipDesiredSpeed = speed,
            ShipDurability = durability,
            ShipStrike = strike,
            ShipWeaponTime = weaponTime,
            SpeedCurrentUpgradeID = speedUp,
            DurabilityCurrentUpgradeID = durabilityUp,
            StrikeCurrentUpgradeID = strikeUp,
            WeaponTimeCurrentUpgradeID = weaponUp,
        };
    }

    static MedalsData Medals(string type, string tier, params bool[] achieved) {
        var medals = new MedalsData { medalType = string.Copy(type) };
        for (int i = 0; i < achieved.Length; ++i)
            medals.medalsAchieved.Add(new MedalsData.MedalAchievements {
                MedalName = Name(tier, i + 1), IsMedalAchieved = achieved[i] });
        return medals;
    }

    // A first save: two worlds of three levels with only the first open, three
    // ships with the first owned, two medal categories; no name yet.
    public static PlayerData FirstSave() {
        var p = new PlayerData { shipsOwned = 1, totalCoins = 1000.0, totalDiamond = 4.0, initialItem = -2 };
        p.worldData.Add(World(1, 0, Level(1, true, false, false, false), Level(2, false, false, false, false),
                              Level(3, false, false, false, false)));
        p.worldData.Add(World(2, 0, Level(1, false, false, false, false), Level(2, false, false, false, false),
                              Level(3, false, false, false, false)));
        p.shipData.Add(Ship('A', 0, true, 30f, 300f, 1f, 4f, 0, 0, 0, 0));
        p.shipData.Add(Ship('B', 1, false, 34f, 420f, 1.5f, 5.5f, 0, 0, 0, 0));
        p.shipData.Add(Ship('C', 2, false, 38f, 560f, 2f, 8.5f, 0, 0, 0, 0));
        p.medalsData.Add(Medals("TotalKill", "TK", false, false, false));
        p.medalsData.Add(Medals("ShipsOwned", "SO", false, false));
        return p;
    }

    // The same career after some play: every member changed.
    public static PlayerData PlayedSave() {
        var p = new PlayerData {
            UserName = "\u00c7a\u011fr\u0131 \u661f",
            totalGamesPlayed = 57, killWithBullet = 1234, killWithMissile = 210, killWithPlasmaBeam = 99,
            killWithBomb = 45, killWithLightningGun = 17, smashing = 8, totalKill = 1613, doubleKill = 23,
            currentWorldID = 1, currentLevelID = 2, usingBoost = 31, usingShield = 12, totalPlayTime = 3723.7f,
            playerDeath = 19, shipsOwned = 2, totalWinnedStars = 11, selectedShipID = 1, totalCoins = 12345.5,
            totalDiamond = 7.0, totalUpgradeNumber = 8, initialItem = 3, isRateUsClicked = true,
            isFacebookLikeClicked = true, isTwitterFollowClicked = false, isInstagramFollowClicked = true,
            isYouTubeSubscribeClicked = false, lastCameraPosIndex = 2,
        };
        p.worldData.Add(World(1, 8, Level(1, true, true, true, true), Level(2, true, true, false, true),
                              Level(3, true, true, true, true)));
        p.worldData.Add(World(2, 3, Level(1, true, true, true, false), Level(2, true, false, false, true),
                              Level(3, false, false, false, false)));
        p.shipData.Add(Ship('A', 0, true, 33.3f, 337.5f, 1.3f, 3.75f, 2, 1, 3, 0));
        p.shipData.Add(Ship('B', 1, true, 35.7f, 420f, 1.5f, 1f / 3f, 1, 0, 0, 1));
        p.shipData.Add(Ship('C', 2, false, 0.1f, 560f, 2f, 8.5f, 0, 0, 0, 0));
        p.medalsData.Add(Medals("TotalKill", "TK", true, true, false));
        p.medalsData.Add(Medals("ShipsOwned", "SO", true, false));
        return p;
    }

    public static PlayerGameSettings DefaultSettings() { return new PlayerGameSettings(); }

    // Every setting changed.
    public static PlayerGameSettings CustomSettings() {
        var s = new PlayerGameSettings();
        var g = s.gameSettings;
        g.selectedGameControlID = 2;
        g.isAutoAcceleration = false;
        g.AutoFireIndex = 0;
        g.speedUnitIndex = 1;
        g.speedUnitMultiplier = 2.23694f;
        g.speedUnitText = "mph";
        g.graphicsQuality = GraphicsQuality.Normal;
        g.visualEffects = VisualEffects.Close;
        g.cameraFar = 75.5f;
        g.accelerometerSensitivity = 33.3f;
        g.soundFXVolume = -25.5f;
        g.musicVolume = -7.25f;
        g.GeneralVolume = -3f;
        g.gameLanguage = "ChineseSimplified";
        return s;
    }

    public static readonly KeyValuePair<string, System.Func<object>>[] All = {
        new KeyValuePair<string, System.Func<object>>("progress-default", () => FirstSave()),
        new KeyValuePair<string, System.Func<object>>("progress-played", () => PlayedSave()),
        new KeyValuePair<string, System.Func<object>>("settings-default", () => DefaultSettings()),
        new KeyValuePair<string, System.Func<object>>("settings-custom", () => CustomSettings()),
    };
}

// The saved records, member for member and in member order as the game writes
// them. Compiled into the assembly "NovaCircuit", the library our files name, so
// that the .NET runtime's own BinaryFormatter resolves the classes.
using System;
using System.Collections.Generic;

[Serializable]
public class PlayerData {
    public string UserName;
    public int totalGamesPlayed;
    public int killWithBullet;
    public int killWithMissile;
    public int killWithPlasmaBeam;
    public int killWithBomb;
    public int killWithLightningGun;
    public int smashing;
    public int totalKill;
    public int doubleKill;
    public int currentWorldID;
    public int currentLevelID;
    public int usingBoost;
    public int usingShield;
    public float totalPlayTime;
    public int playerDeath;
    public int shipsOwned;
    public int totalWinnedStars;
    public int selectedShipID;
    public double totalCoins;
    public double totalDiamond;
    public int totalUpgradeNumber;
    public int initialItem;
    public bool isRateUsClicked;
    public bool isFacebookLikeClicked;
    public bool isTwitterFollowClicked;
    public bool isInstagramFollowClicked;
    public bool isYouTubeSubscribeClicked;
    public int lastCameraPosIndex;
    public List<WorldData> worldData = new List<WorldData>();
    public List<ShipData> shipData = new List<ShipData>();
    public List<MedalsData> medalsData = new List<MedalsData>();
}

[Serializable]
public class WorldData {
    public string WorldName;
    public int WorldTotalWinnedStars;
    public List<LevelData> levelData = new List<LevelData>();
}

[Serializable]
public class LevelData {
    public string LevelName;
    public bool[] CompletedMissions;
    public bool LevelButtonInteractable;
}

[Serializable]
public class ShipData {
    public string ShipMeshModelName;
    public int ShipIndex;
    public bool IsPurchased;
    public float ShipDesiredSpeed;
    public float ShipDurability;
    public float ShipStrike;
    public float ShipWeaponTime;
    public int SpeedCurrentUpgradeID;
    public int DurabilityCurrentUpgradeID;
    public int StrikeCurrentUpgradeID;
    public int WeaponTimeCurrentUpgradeID;
}

[Serializable]
public class MedalsData {
    public string medalType;
    public List<MedalAchievements> medalsAchieved = new List<MedalAchievements>();

    [Serializable]
    public class MedalAchievements {
        public string MedalName;
        public bool IsMedalAchieved;
    }
}

public enum GraphicsQuality { Normal = 0, High = 1 }
public enum VisualEffects { Close = 0, Open = 1 }

[Serializable]
public class PlayerGameSettings {
    public GameSettings gameSettings = new GameSettings();
}

[Serializable]
public class GameSettings {
    public int selectedGameControlID;
    public bool isAutoAcceleration = true;
    public int AutoFireIndex = 1;
    public int speedUnitIndex;
    public float speedUnitMultiplier = 3.6f;
    public string speedUnitText = "km/h";
    public GraphicsQuality graphicsQuality = GraphicsQuality.High;
    public VisualEffects visualEffects = VisualEffects.Open;
    public float cameraFar = 50f;
    public float accelerometerSensitivity = 50f;
    public float soundFXVolume = -10f;
    public float musicVolume;
    public float GeneralVolume;
    public string gameLanguage;
}

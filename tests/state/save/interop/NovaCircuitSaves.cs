// Mirrors of the saved records, compiled as the assembly "NovaCircuit" so that
// the .NET runtime's own BinaryFormatter resolves the classes our files name.
//   mono NovaCircuit.exe dump FILE            prints the record as JSON
//   mono NovaCircuit.exe reserialize IN OUT   reads IN and writes it again to OUT
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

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

public static class NovaCircuitSaves {
    static object Read(string path) {
        using (var stream = File.OpenRead(path)) return new BinaryFormatter().Deserialize(stream);
    }

    static void Escape(StringBuilder sb, string s) {
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"' || c == '\\') sb.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7e) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        sb.Append('"');
    }

    static string Number(double v, string text) {
        if (double.IsNaN(v)) return "\"NaN\"";
        if (double.IsPositiveInfinity(v)) return "\"Infinity\"";
        if (double.IsNegativeInfinity(v)) return "\"-Infinity\"";
        return text;
    }

    static void Write(StringBuilder sb, object value) {
        if (value == null) { sb.Append("null"); return; }
        if (value is string) { Escape(sb, (string)value); return; }
        if (value is bool) { sb.Append((bool)value ? "true" : "false"); return; }
        if (value is int) { sb.Append(((int)value).ToString(CultureInfo.InvariantCulture)); return; }
        if (value is float) {
            float f = (float)value;
            sb.Append(Number(f, f.ToString("R", CultureInfo.InvariantCulture)));
            return;
        }
        if (value is double) {
            double d = (double)value;
            sb.Append(Number(d, d.ToString("R", CultureInfo.InvariantCulture)));
            return;
        }
        if (value is Enum) { sb.Append(Convert.ToInt32(value).ToString(CultureInfo.InvariantCulture)); return; }
        if (value is IList) {
            sb.Append('[');
            bool first = true;
            foreach (object item in (IList)value) {
                if (!first) sb.Append(',');
                first = false;
                Write(sb, item);
            }
            sb.Append(']');
            return;
        }
        sb.Append('{');
        bool firstField = true;
        foreach (FieldInfo field in value.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance)) {
            if (!firstField) sb.Append(',');
            firstField = false;
            Escape(sb, field.Name);
            sb.Append(':');
            Write(sb, field.GetValue(value));
        }
        sb.Append('}');
    }

    public static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "dump") {
                var sb = new StringBuilder();
                object root = Read(args[1]);
                sb.Append("{\"class\":");
                Escape(sb, root.GetType().FullName);
                sb.Append(",\"value\":");
                Write(sb, root);
                sb.Append('}');
                Console.Out.Write(sb.ToString());
                return 0;
            }
            if (args.Length == 3 && args[0] == "reserialize") {
                object root = Read(args[1]);
                using (var stream = File.Create(args[2])) new BinaryFormatter().Serialize(stream, root);
                return 0;
            }
            Console.Error.WriteLine("usage: NovaCircuit.exe dump FILE | reserialize IN OUT");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}

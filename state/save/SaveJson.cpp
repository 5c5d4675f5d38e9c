#include "state/save/SaveJson.h"

#include "state/save/SaveFormatError.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

namespace nova {
namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

ojson nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

bool isWhole(double v) {
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15 && !(v == 0 && std::signbit(v));
}

ojson floatJson(float f) {
    if (!std::isfinite(f)) return nonFinite(f);
    if (isWhole(f)) return static_cast<std::int64_t>(f);
    // The double nearest to the float's shortest decimal form prints as that form.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

ojson doubleJson(double d) {
    if (!std::isfinite(d)) return nonFinite(d);
    if (isWhole(d)) return static_cast<std::int64_t>(d);
    return d;
}

ojson stringJson(const NullableString& s) {
    if (!s) return nullptr;
    return *s;
}

// Reads one JSON object member by member and refuses members nobody asked for.
class In {
public:
    In(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw SaveFormatError(fmt::format("{}: expected an object", label()));
    }
    // Refuses members that were never asked for.
    void done() const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!seen_.count(it.key()))
                throw SaveFormatError(fmt::format("{}: unknown member \"{}\"", label(), it.key()));
    }

    const json& at(const char* name) {
        auto it = j_.find(name);
        if (it == j_.end()) throw SaveFormatError(fmt::format("{}: member \"{}\" is missing", label(), name));
        seen_.insert(name);
        return *it;
    }
    std::string where(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

    std::int32_t int32(const char* name) {
        const json& v = at(name);
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(v.get<std::uint64_t>());
        } else if (v.is_number_integer()) {
            const std::int64_t i = v.get<std::int64_t>();
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(i);
        }
        bad(name, "an integer from -2147483648 to 2147483647");
    }
    double number(const char* name, const char* what) {
        const json& v = at(name);
        if (v.is_number()) return v.get<double>();
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<double>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
        }
        bad(name, what);
    }
    float single(const char* name) { return static_cast<float>(number(name, "a number")); }
    double float64(const char* name) { return number(name, "a number"); }
    bool boolean(const char* name) {
        const json& v = at(name);
        if (!v.is_boolean()) bad(name, "true or false");
        return v.get<bool>();
    }
    NullableString string(const char* name) {
        const json& v = at(name);
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) bad(name, "a string or null");
        return v.get<std::string>();
    }
    // A list; null (as the dump shows a null list) is written as an empty one.
    const json& array(const char* name) {
        static const json empty = json::array();
        const json& v = at(name);
        if (v.is_null()) return empty;
        if (!v.is_array()) bad(name, "an array or null");
        return v;
    }

    [[noreturn]] void bad(const char* name, const char* what) const {
        throw SaveFormatError(fmt::format("{}: expected {}", where(name), what));
    }

private:
    std::string label() const { return path_.empty() ? "root" : path_; }
    const json& j_;
    std::string path_;
    std::set<std::string> seen_;
};

LevelData levelFromJson(const json& j, const std::string& path) {
    In in(j, path);
    LevelData l;
    l.LevelName = in.string("LevelName");
    const json& missions = in.at("CompletedMissions");
    if (missions.is_null()) {
        l.CompletedMissions.reset();
    } else {
        if (!missions.is_array()) in.bad("CompletedMissions", "an array of booleans or null");
        std::vector<bool> flags;
        for (const json& b : missions) {
            if (!b.is_boolean()) in.bad("CompletedMissions", "an array of booleans or null");
            flags.push_back(b.get<bool>());
        }
        l.CompletedMissions = std::move(flags);
    }
    l.LevelButtonInteractable = in.boolean("LevelButtonInteractable");
    in.done();
    return l;
}

WorldData worldFromJson(const json& j, const std::string& path) {
    In in(j, path);
    WorldData w;
    w.WorldName = in.string("WorldName");
    w.WorldTotalWinnedStars = in.int32("WorldTotalWinnedStars");
    const json& levels = in.array("levelData");
    for (std::size_t i = 0; i < levels.size(); ++i)
        w.levelData.push_back(levelFromJson(levels[i], fmt::format("{}.levelData[{}]", path, i)));
    in.done();
    return w;
}

ShipData shipFromJson(const json& j, const std::string& path) {
    In in(j, path);
    ShipData s;
    s.ShipMeshModelName = in.string("ShipMeshModelName");
    s.ShipIndex = in.int32("ShipIndex");
    s.IsPurchased = in.boolean("IsPurchased");
    s.ShipDesiredSpeed = in.single("ShipDesiredSpeed");
    s.ShipDurability = in.single("ShipDurability");
    s.ShipStrike = in.single("ShipStrike");
    s.ShipWeaponTime = in.single("ShipWeaponTime");
    s.SpeedCurrentUpgradeID = in.int32("SpeedCurrentUpgradeID");
    s.DurabilityCurrentUpgradeID = in.int32("DurabilityCurrentUpgradeID");
    s.StrikeCurrentUpgradeID = in.int32("StrikeCurrentUpgradeID");
    s.WeaponTimeCurrentUpgradeID = in.int32("WeaponTimeCurrentUpgradeID");
    in.done();
    return s;
}

MedalsData medalFromJson(const json& j, const std::string& path) {
    In in(j, path);
    MedalsData c;
    c.medalType = in.string("medalType");
    const json& tiers = in.array("medalsAchieved");
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        In t(tiers[i], fmt::format("{}.medalsAchieved[{}]", path, i));
        MedalAchievements a;
        a.MedalName = t.string("MedalName");
        a.IsMedalAchieved = t.boolean("IsMedalAchieved");
        t.done();
        c.medalsAchieved.push_back(std::move(a));
    }
    in.done();
    return c;
}

}  // namespace

ojson SaveJson::toJson(const PlayerData& d) {
    ojson j;
    j["UserName"] = stringJson(d.UserName);
    j["totalGamesPlayed"] = d.totalGamesPlayed;
    j["killWithBullet"] = d.killWithBullet;
    j["killWithMissile"] = d.killWithMissile;
    j["killWithPlasmaBeam"] = d.killWithPlasmaBeam;
    j["killWithBomb"] = d.killWithBomb;
    j["killWithLightningGun"] = d.killWithLightningGun;
    j["smashing"] = d.smashing;
    j["totalKill"] = d.totalKill;
    j["doubleKill"] = d.doubleKill;
    j["currentWorldID"] = d.currentWorldID;
    j["currentLevelID"] = d.currentLevelID;
    j["usingBoost"] = d.usingBoost;
    j["usingShield"] = d.usingShield;
    j["totalPlayTime"] = floatJson(d.totalPlayTime);
    j["playerDeath"] = d.playerDeath;
    j["shipsOwned"] = d.shipsOwned;
    j["totalWinnedStars"] = d.totalWinnedStars;
    j["selectedShipID"] = d.selectedShipID;
    j["totalCoins"] = doubleJson(d.totalCoins);
    j["totalDiamond"] = doubleJson(d.totalDiamond);
    j["totalUpgradeNumber"] = d.totalUpgradeNumber;
    j["initialItem"] = d.initialItem;
    j["isRateUsClicked"] = d.isRateUsClicked;
    j["isFacebookLikeClicked"] = d.isFacebookLikeClicked;
    j["isTwitterFollowClicked"] = d.isTwitterFollowClicked;
    j["isInstagramFollowClicked"] = d.isInstagramFollowClicked;
    j["isYouTubeSubscribeClicked"] = d.isYouTubeSubscribeClicked;
    j["lastCameraPosIndex"] = d.lastCameraPosIndex;
    ojson worlds = ojson::array();
    for (const WorldData& w : d.worldData) {
        ojson jw;
        jw["WorldName"] = stringJson(w.WorldName);
        jw["WorldTotalWinnedStars"] = w.WorldTotalWinnedStars;
        ojson levels = ojson::array();
        for (const LevelData& l : w.levelData) {
            ojson jl;
            jl["LevelName"] = stringJson(l.LevelName);
            if (l.CompletedMissions) {
                ojson flags = ojson::array();
                for (bool b : *l.CompletedMissions) flags.push_back(b);
                jl["CompletedMissions"] = std::move(flags);
            } else {
                jl["CompletedMissions"] = nullptr;
            }
            jl["LevelButtonInteractable"] = l.LevelButtonInteractable;
            levels.push_back(std::move(jl));
        }
        jw["levelData"] = std::move(levels);
        worlds.push_back(std::move(jw));
    }
    j["worldData"] = std::move(worlds);
    ojson ships = ojson::array();
    for (const ShipData& s : d.shipData) {
        ojson js;
        js["ShipMeshModelName"] = stringJson(s.ShipMeshModelName);
        js["ShipIndex"] = s.ShipIndex;
        js["IsPurchased"] = s.IsPurchased;
        js["ShipDesiredSpeed"] = floatJson(s.ShipDesiredSpeed);
        js["ShipDurability"] = floatJson(s.ShipDurability);
        js["ShipStrike"] = floatJson(s.ShipStrike);
        js["ShipWeaponTime"] = floatJson(s.ShipWeaponTime);
        js["SpeedCurrentUpgradeID"] = s.SpeedCurrentUpgradeID;
        js["DurabilityCurrentUpgradeID"] = s.DurabilityCurrentUpgradeID;
        js["StrikeCurrentUpgradeID"] = s.StrikeCurrentUpgradeID;
        js["WeaponTimeCurrentUpgradeID"] = s.WeaponTimeCurrentUpgradeID;
        ships.push_back(std::move(js));
    }
    j["shipData"] = std::move(ships);
    ojson medals = ojson::array();
    for (const MedalsData& c : d.medalsData) {
        ojson jc;
        jc["medalType"] = stringJson(c.medalType);
        ojson tiers = ojson::array();
        for (const MedalAchievements& a : c.medalsAchieved) {
            ojson ja;
            ja["MedalName"] = stringJson(a.MedalName);
            ja["IsMedalAchieved"] = a.IsMedalAchieved;
            tiers.push_back(std::move(ja));
        }
        jc["medalsAchieved"] = std::move(tiers);
        medals.push_back(std::move(jc));
    }
    j["medalsData"] = std::move(medals);
    return j;
}

ojson SaveJson::toJson(const PlayerGameSettings& settings) {
    const GameSettings& s = settings.gameSettings;
    ojson g;
    g["selectedGameControlID"] = s.selectedGameControlID;
    g["isAutoAcceleration"] = s.isAutoAcceleration;
    g["AutoFireIndex"] = s.AutoFireIndex;
    g["speedUnitIndex"] = s.speedUnitIndex;
    g["speedUnitMultiplier"] = floatJson(s.speedUnitMultiplier);
    g["speedUnitText"] = stringJson(s.speedUnitText);
    g["graphicsQuality"] = static_cast<std::int32_t>(s.graphicsQuality);
    g["visualEffects"] = static_cast<std::int32_t>(s.visualEffects);
    g["cameraFar"] = floatJson(s.cameraFar);
    g["accelerometerSensitivity"] = floatJson(s.accelerometerSensitivity);
    g["soundFXVolume"] = floatJson(s.soundFXVolume);
    g["musicVolume"] = floatJson(s.musicVolume);
    g["GeneralVolume"] = floatJson(s.GeneralVolume);
    g["gameLanguage"] = stringJson(s.gameLanguage);
    ojson j;
    j["gameSettings"] = std::move(g);
    return j;
}

PlayerData SaveJson::progressFromJson(const json& j) {
    In in(j, "");
    PlayerData d;
    d.UserName = in.string("UserName");
    d.totalGamesPlayed = in.int32("totalGamesPlayed");
    d.killWithBullet = in.int32("killWithBullet");
    d.killWithMissile = in.int32("killWithMissile");
    d.killWithPlasmaBeam = in.int32("killWithPlasmaBeam");
    d.killWithBomb = in.int32("killWithBomb");
    d.killWithLightningGun = in.int32("killWithLightningGun");
    d.smashing = in.int32("smashing");
    d.totalKill = in.int32("totalKill");
    d.doubleKill = in.int32("doubleKill");
    d.currentWorldID = in.int32("currentWorldID");
    d.currentLevelID = in.int32("currentLevelID");
    d.usingBoost = in.int32("usingBoost");
    d.usingShield = in.int32("usingShield");
    d.totalPlayTime = in.single("totalPlayTime");
    d.playerDeath = in.int32("playerDeath");
    d.shipsOwned = in.int32("shipsOwned");
    d.totalWinnedStars = in.int32("totalWinnedStars");
    d.selectedShipID = in.int32("selectedShipID");
    d.totalCoins = in.float64("totalCoins");
    d.totalDiamond = in.float64("totalDiamond");
    d.totalUpgradeNumber = in.int32("totalUpgradeNumber");
    d.initialItem = in.int32("initialItem");
    d.isRateUsClicked = in.boolean("isRateUsClicked");
    d.isFacebookLikeClicked = in.boolean("isFacebookLikeClicked");
    d.isTwitterFollowClicked = in.boolean("isTwitterFollowClicked");
    d.isInstagramFollowClicked = in.boolean("isInstagramFollowClicked");
    d.isYouTubeSubscribeClicked = in.boolean("isYouTubeSubscribeClicked");
    d.lastCameraPosIndex = in.int32("lastCameraPosIndex");
    const json& worlds = in.array("worldData");
    for (std::size_t i = 0; i < worlds.size(); ++i)
        d.worldData.push_back(worldFromJson(worlds[i], fmt::format("worldData[{}]", i)));
    const json& ships = in.array("shipData");
    for (std::size_t i = 0; i < ships.size(); ++i)
        d.shipData.push_back(shipFromJson(ships[i], fmt::format("shipData[{}]", i)));
    const json& medals = in.array("medalsData");
    for (std::size_t i = 0; i < medals.size(); ++i)
        d.medalsData.push_back(medalFromJson(medals[i], fmt::format("medalsData[{}]", i)));
    in.done();
    return d;
}

PlayerGameSettings SaveJson::settingsFromJson(const json& j) {
    In root(j, "");
    In in(root.at("gameSettings"), "gameSettings");
    PlayerGameSettings out;
    GameSettings& s = out.gameSettings;
    s.selectedGameControlID = in.int32("selectedGameControlID");
    s.isAutoAcceleration = in.boolean("isAutoAcceleration");
    s.AutoFireIndex = in.int32("AutoFireIndex");
    s.speedUnitIndex = in.int32("speedUnitIndex");
    s.speedUnitMultiplier = in.single("speedUnitMultiplier");
    s.speedUnitText = in.string("speedUnitText");
    s.graphicsQuality = static_cast<GraphicsQuality>(in.int32("graphicsQuality"));
    s.visualEffects = static_cast<VisualEffects>(in.int32("visualEffects"));
    s.cameraFar = in.single("cameraFar");
    s.accelerometerSensitivity = in.single("accelerometerSensitivity");
    s.soundFXVolume = in.single("soundFXVolume");
    s.musicVolume = in.single("musicVolume");
    s.GeneralVolume = in.single("GeneralVolume");
    s.gameLanguage = in.string("gameLanguage");
    in.done();
    root.done();
    return out;
}

std::string SaveJson::dump(const ojson& j) {
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace nova

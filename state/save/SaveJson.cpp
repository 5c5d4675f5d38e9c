/*
 * Converts the two saved records, progress and settings, to JSON and back. Writing builds an
 * ordered document, which Dump turns into text. Reading wraps each JSON object in an In, which
 * hands out members by name, checks their types and remembers the names asked for, so that a
 * closing Done can refuse the rest. The nested readers pass a growing path down, so a fault deep
 * in a list names its exact place. Both directions spell out the same member names by hand, so a
 * member added to a record has to be added to its writer and its reader together.
 */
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

// JSON has no literal for these values, so they travel as strings that In::Number turns back.
// Callers must have ruled out finite values first: 1.5 passed here would come out as "Infinity".
ojson NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// Decides whether a number can be written as an integer without loss. The bound 9.0e15 lies just
// below 2^53 (9007199254740992), up to which a double holds every whole number exactly. Negative
// zero is excluded because an integer 0 would drop its sign. So 3.0 passes, while 2.5, 1e16 and
// -0.0 do not.
bool IsWhole(double v) {
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15 && !(v == 0 && std::signbit(v));
}

// Whole values become JSON integers, so 3.0f is written as 3 and not 3.0. The others take a detour
// through text: 0.1f widened directly would print as 0.10000000149011612, but its shortest form
// "0.1" parsed as a double prints as 0.1.
ojson FloatJson(float f) {
    if (!std::isfinite(f)) return NonFinite(f);
    if (IsWhole(f)) return static_cast<std::int64_t>(f);
    // The double nearest to the float's shortest decimal form prints as that form.
    char buf[32];
    // to_chars writes no terminator, and strtod below needs one, hence the explicit zero at r.ptr.
    // The shortest form of a float is far shorter than the 32 bytes, which leaves room for it.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// Needs no detour through text as FloatJson does: the value already is a double, the type the JSON
// library prints.
ojson DoubleJson(double d) {
    if (!std::isfinite(d)) return NonFinite(d);
    if (IsWhole(d)) return static_cast<std::int64_t>(d);
    return d;
}

// Keeps a null string apart from an empty one: null becomes JSON null, while an empty string
// becomes "".
ojson StringJson(const NullableString& s) {
    if (!s) return nullptr;
    return *s;
}

// Reads one JSON object member by member and refuses members nobody asked for.
class In {
public:
    // Keeps a reference to the object, not a copy, so the document must outlive the reader. An
    // empty path stands for the root, which Label shows as "root" in messages.
    In(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw SaveFormatError(fmt::format("{}: expected an object", Label()));
    }
    // Refuses members that were never asked for.
    void Done() const {
        // Has to run after the last read, since it compares the object with the names collected so
        // far; a member read later would be reported as unknown. It stops at the first stranger it
        // meets.
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!seen_.count(it.key()))
                throw SaveFormatError(fmt::format("{}: unknown member \"{}\"", Label(), it.key()));
    }

    // Every typed getter goes through here, which is what marks a member as known to Done. A
    // member that is present but null counts as found; whether null is acceptable is up to the
    // caller. The returned reference points into the document.
    const json& At(const char* name) {
        auto it = j_.find(name);
        if (it == j_.end()) throw SaveFormatError(fmt::format("{}: member \"{}\" is missing", Label(), name));
        seen_.insert(name);
        return *it;
    }
    // Avoids a leading dot at the root: "UserName" there, but "worldData[0].WorldName" one level
    // down.
    std::string Where(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

    // The library keeps signed and unsigned integers as distinct kinds, so each is compared in its
    // own type; reading a huge unsigned value as signed first could wrap it into range. 2147483647
    // passes, 2147483648 is refused. A number stored as floating point, such as 5.0, matches
    // neither branch and is refused too.
    std::int32_t Int32(const char* name) {
        const json& v = At(name);
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(v.get<std::uint64_t>());
        } else if (v.is_number_integer()) {
            const std::int64_t i = v.get<std::int64_t>();
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(i);
        }
        Bad(name, "an integer from -2147483648 to 2147483647");
    }
    // Accepts integers as well as fractions, because the writer emits whole floats as integers.
    // The three strings are the ones NonFinite produces, matched exactly; any other string ends in
    // Bad, with the caller's wording of what was expected.
    double Number(const char* name, const char* what) {
        const json& v = At(name);
        if (v.is_number()) return v.get<double>();
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<double>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
        }
        Bad(name, what);
    }
    // Narrows the double from Number. The 0.1 that FloatJson wrote for 0.1f becomes the same float
    // again.
    float Single(const char* name) { return static_cast<float>(Number(name, "a number")); }
    double Float64(const char* name) { return Number(name, "a number"); }
    bool Boolean(const char* name) {
        const json& v = At(name);
        if (!v.is_boolean()) Bad(name, "true or false");
        return v.get<bool>();
    }
    // Null comes back as nullopt and "" as an empty string, mirroring StringJson.
    NullableString String(const char* name) {
        const json& v = At(name);
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) Bad(name, "a string or null");
        return v.get<std::string>();
    }
    // A list; Null (as the dump shows a null list) is written as an empty one.
    const json& Array(const char* name) {
        // Static because the function returns a reference: a local empty array would be gone by
        // the time the caller loops over it.
        static const json empty = json::array();
        const json& v = At(name);
        if (v.is_null()) return empty;
        if (!v.is_array()) Bad(name, "an array or null");
        return v;
    }

    // Being noreturn, it lets Int32 and Number end on a call to it without a return statement.
    [[noreturn]] void Bad(const char* name, const char* what) const {
        throw SaveFormatError(fmt::format("{}: expected {}", Where(name), what));
    }

private:
    std::string Label() const { return path_.empty() ? "root" : path_; }
    const json& j_;
    std::string path_;
    // Names passed to At so far; Done treats members outside this set as unknown.
    std::set<std::string> seen_;
};

// The path parameter already includes the index, such as "worldData[0].levelData[2]", so faults in
// this level are reported under it.
LevelData LevelFromJson(const json& j, const std::string& path) {
    In in(j, path);
    LevelData l;
    l.LevelName = in.String("LevelName");
    // Fetched with At and not Array, because here null and an empty list are different values and
    // both must survive a round trip. Array would merge them.
    const json& missions = in.At("CompletedMissions");
    if (missions.is_null()) {
        l.CompletedMissions.reset();
    } else {
        if (!missions.is_array()) in.Bad("CompletedMissions", "an array of booleans or null");
        std::vector<bool> flags;
        for (const json& b : missions) {
            // Elements are checked one by one, so a 0 or 1 in place of a boolean is refused. The
            // message names the list, not the index of the element.
            if (!b.is_boolean()) in.Bad("CompletedMissions", "an array of booleans or null");
            flags.push_back(b.get<bool>());
        }
        l.CompletedMissions = std::move(flags);
    }
    l.LevelButtonInteractable = in.Boolean("LevelButtonInteractable");
    in.Done();
    return l;
}

// Reads one world and, through LevelFromJson, its levels in array order. A null levelData gives a
// world with no levels.
WorldData WorldFromJson(const json& j, const std::string& path) {
    In in(j, path);
    WorldData w;
    w.WorldName = in.String("WorldName");
    w.WorldTotalWinnedStars = in.Int32("WorldTotalWinnedStars");
    const json& levels = in.Array("levelData");
    for (std::size_t i = 0; i < levels.size(); ++i)
        w.levelData.push_back(LevelFromJson(levels[i], fmt::format("{}.levelData[{}]", path, i)));
    in.Done();
    return w;
}

// A flat record: each getter throws on the first missing or mistyped member, so the order of these
// reads decides which of several faults is reported.
ShipData ShipFromJson(const json& j, const std::string& path) {
    In in(j, path);
    ShipData s;
    s.ShipMeshModelName = in.String("ShipMeshModelName");
    s.ShipIndex = in.Int32("ShipIndex");
    s.IsPurchased = in.Boolean("IsPurchased");
    s.ShipDesiredSpeed = in.Single("ShipDesiredSpeed");
    s.ShipDurability = in.Single("ShipDurability");
    s.ShipStrike = in.Single("ShipStrike");
    s.ShipWeaponTime = in.Single("ShipWeaponTime");
    s.SpeedCurrentUpgradeID = in.Int32("SpeedCurrentUpgradeID");
    s.DurabilityCurrentUpgradeID = in.Int32("DurabilityCurrentUpgradeID");
    s.StrikeCurrentUpgradeID = in.Int32("StrikeCurrentUpgradeID");
    s.WeaponTimeCurrentUpgradeID = in.Int32("WeaponTimeCurrentUpgradeID");
    in.Done();
    return s;
}

// Handles two levels of objects in one function, the category and its tiers.
MedalsData MedalFromJson(const json& j, const std::string& path) {
    In in(j, path);
    MedalsData c;
    c.medalType = in.String("medalType");
    const json& tiers = in.Array("medalsAchieved");
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // Each tier gets its own reader and with it its own set of seen names. Its Done therefore
        // checks that tier alone, and has to be called separately from the outer one.
        In t(tiers[i], fmt::format("{}.medalsAchieved[{}]", path, i));
        MedalAchievements a;
        a.MedalName = t.String("MedalName");
        a.IsMedalAchieved = t.Boolean("IsMedalAchieved");
        t.Done();
        c.medalsAchieved.push_back(std::move(a));
    }
    in.Done();
    return c;
}

}  // namespace

// The order of the assignments is the order of the members in the output, because ordered_json
// keeps insertion order. Moving a line here changes the dump. Floats, doubles and nullable strings
// go through the helpers; integers and booleans are assigned as they are.
ojson SaveJson::ToJson(const PlayerData& d) {
    ojson j;
    j["UserName"] = StringJson(d.UserName);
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
    j["totalPlayTime"] = FloatJson(d.totalPlayTime);
    j["playerDeath"] = d.playerDeath;
    j["shipsOwned"] = d.shipsOwned;
    j["totalWinnedStars"] = d.totalWinnedStars;
    j["selectedShipID"] = d.selectedShipID;
    j["totalCoins"] = DoubleJson(d.totalCoins);
    j["totalDiamond"] = DoubleJson(d.totalDiamond);
    j["totalUpgradeNumber"] = d.totalUpgradeNumber;
    j["initialItem"] = d.initialItem;
    j["isRateUsClicked"] = d.isRateUsClicked;
    j["isFacebookLikeClicked"] = d.isFacebookLikeClicked;
    j["isTwitterFollowClicked"] = d.isTwitterFollowClicked;
    j["isInstagramFollowClicked"] = d.isInstagramFollowClicked;
    j["isYouTubeSubscribeClicked"] = d.isYouTubeSubscribeClicked;
    j["lastCameraPosIndex"] = d.lastCameraPosIndex;
    // Starts as an explicit array: a default-constructed value is null, so an empty list would
    // otherwise be dumped as null and not as [].
    ojson worlds = ojson::array();
    for (const WorldData& w : d.worldData) {
        ojson jw;
        jw["WorldName"] = StringJson(w.WorldName);
        jw["WorldTotalWinnedStars"] = w.WorldTotalWinnedStars;
        ojson levels = ojson::array();
        for (const LevelData& l : w.levelData) {
            ojson jl;
            jl["LevelName"] = StringJson(l.LevelName);
            // A list that was never set is written as null, an existing one without entries as [].
            // LevelFromJson restores the same distinction.
            if (l.CompletedMissions) {
                ojson flags = ojson::array();
                // Taking each element as a plain bool unwraps the proxy object that
                // std::vector<bool> hands out.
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
        js["ShipMeshModelName"] = StringJson(s.ShipMeshModelName);
        js["ShipIndex"] = s.ShipIndex;
        js["IsPurchased"] = s.IsPurchased;
        js["ShipDesiredSpeed"] = FloatJson(s.ShipDesiredSpeed);
        js["ShipDurability"] = FloatJson(s.ShipDurability);
        js["ShipStrike"] = FloatJson(s.ShipStrike);
        js["ShipWeaponTime"] = FloatJson(s.ShipWeaponTime);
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
        jc["medalType"] = StringJson(c.medalType);
        // Built inside the loop and moved into its category, so each category starts with a fresh
        // list of tiers.
        ojson tiers = ojson::array();
        for (const MedalAchievements& a : c.medalsAchieved) {
            ojson ja;
            ja["MedalName"] = StringJson(a.MedalName);
            ja["IsMedalAchieved"] = a.IsMedalAchieved;
            tiers.push_back(std::move(ja));
        }
        jc["medalsAchieved"] = std::move(tiers);
        medals.push_back(std::move(jc));
    }
    j["medalsData"] = std::move(medals);
    return j;
}

// Produces an outer object whose single member gameSettings holds all the values, the nesting that
// SettingsFromJson expects.
ojson SaveJson::ToJson(const PlayerGameSettings& settings) {
    const GameSettings& s = settings.gameSettings;
    ojson g;
    g["selectedGameControlID"] = s.selectedGameControlID;
    g["isAutoAcceleration"] = s.isAutoAcceleration;
    g["AutoFireIndex"] = s.AutoFireIndex;
    g["speedUnitIndex"] = s.speedUnitIndex;
    g["speedUnitMultiplier"] = FloatJson(s.speedUnitMultiplier);
    g["speedUnitText"] = StringJson(s.speedUnitText);
    // The enums are written as their numeric values; a number without a named enumerator is
    // written unchanged.
    g["graphicsQuality"] = static_cast<std::int32_t>(s.graphicsQuality);
    g["visualEffects"] = static_cast<std::int32_t>(s.visualEffects);
    g["cameraFar"] = FloatJson(s.cameraFar);
    g["accelerometerSensitivity"] = FloatJson(s.accelerometerSensitivity);
    g["soundFXVolume"] = FloatJson(s.soundFXVolume);
    g["musicVolume"] = FloatJson(s.musicVolume);
    g["GeneralVolume"] = FloatJson(s.GeneralVolume);
    g["gameLanguage"] = StringJson(s.gameLanguage);
    ojson j;
    j["gameSettings"] = std::move(g);
    return j;
}

// The record is built locally and returned only after all checks, so a fault leaves the caller
// with an exception and no half-filled record. Values are checked for type and integer range only;
// a negative counter, for instance, is accepted here.
PlayerData SaveJson::ProgressFromJson(const json& j) {
    In in(j, "");
    PlayerData d;
    d.UserName = in.String("UserName");
    d.totalGamesPlayed = in.Int32("totalGamesPlayed");
    d.killWithBullet = in.Int32("killWithBullet");
    d.killWithMissile = in.Int32("killWithMissile");
    d.killWithPlasmaBeam = in.Int32("killWithPlasmaBeam");
    d.killWithBomb = in.Int32("killWithBomb");
    d.killWithLightningGun = in.Int32("killWithLightningGun");
    d.smashing = in.Int32("smashing");
    d.totalKill = in.Int32("totalKill");
    d.doubleKill = in.Int32("doubleKill");
    d.currentWorldID = in.Int32("currentWorldID");
    d.currentLevelID = in.Int32("currentLevelID");
    d.usingBoost = in.Int32("usingBoost");
    d.usingShield = in.Int32("usingShield");
    d.totalPlayTime = in.Single("totalPlayTime");
    d.playerDeath = in.Int32("playerDeath");
    d.shipsOwned = in.Int32("shipsOwned");
    d.totalWinnedStars = in.Int32("totalWinnedStars");
    d.selectedShipID = in.Int32("selectedShipID");
    d.totalCoins = in.Float64("totalCoins");
    d.totalDiamond = in.Float64("totalDiamond");
    d.totalUpgradeNumber = in.Int32("totalUpgradeNumber");
    d.initialItem = in.Int32("initialItem");
    d.isRateUsClicked = in.Boolean("isRateUsClicked");
    d.isFacebookLikeClicked = in.Boolean("isFacebookLikeClicked");
    d.isTwitterFollowClicked = in.Boolean("isTwitterFollowClicked");
    d.isInstagramFollowClicked = in.Boolean("isInstagramFollowClicked");
    d.isYouTubeSubscribeClicked = in.Boolean("isYouTubeSubscribeClicked");
    d.lastCameraPosIndex = in.Int32("lastCameraPosIndex");
    // The three lists share one pattern: a null list reads as empty, and the index goes into the
    // path, so the second entry reports faults as "worldData[1]...".
    const json& worlds = in.Array("worldData");
    for (std::size_t i = 0; i < worlds.size(); ++i)
        d.worldData.push_back(WorldFromJson(worlds[i], fmt::format("worldData[{}]", i)));
    const json& ships = in.Array("shipData");
    for (std::size_t i = 0; i < ships.size(); ++i)
        d.shipData.push_back(ShipFromJson(ships[i], fmt::format("shipData[{}]", i)));
    const json& medals = in.Array("medalsData");
    for (std::size_t i = 0; i < medals.size(); ++i)
        d.medalsData.push_back(MedalFromJson(medals[i], fmt::format("medalsData[{}]", i)));
    // Closes the root object after the lists, whose names were marked as seen when Array fetched
    // them.
    in.Done();
    return d;
}

// Two readers are at work: root accepts nothing but gameSettings, and in covers the values inside
// it.
PlayerGameSettings SaveJson::SettingsFromJson(const json& j) {
    In root(j, "");
    In in(root.At("gameSettings"), "gameSettings");
    PlayerGameSettings out;
    GameSettings& s = out.gameSettings;
    s.selectedGameControlID = in.Int32("selectedGameControlID");
    s.isAutoAcceleration = in.Boolean("isAutoAcceleration");
    s.AutoFireIndex = in.Int32("AutoFireIndex");
    s.speedUnitIndex = in.Int32("speedUnitIndex");
    s.speedUnitMultiplier = in.Single("speedUnitMultiplier");
    s.speedUnitText = in.String("speedUnitText");
    // The cast takes any 32-bit integer, so the enum may hold a value with no enumerator.
    // SaveRepair::RepairSettings replaces such values.
    s.graphicsQuality = static_cast<GraphicsQuality>(in.Int32("graphicsQuality"));
    s.visualEffects = static_cast<VisualEffects>(in.Int32("visualEffects"));
    s.cameraFar = in.Single("cameraFar");
    s.accelerometerSensitivity = in.Single("accelerometerSensitivity");
    s.soundFXVolume = in.Single("soundFXVolume");
    s.musicVolume = in.Single("musicVolume");
    s.GeneralVolume = in.Single("GeneralVolume");
    s.gameLanguage = in.String("gameLanguage");
    // Both levels need their own check: this one finds strangers inside gameSettings, the next one
    // finds strangers beside it.
    in.Done();
    root.Done();
    return out;
}

std::string SaveJson::Dump(const ojson& j) {
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace nova

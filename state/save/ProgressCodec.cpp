/*
 * Converts a PlayerData record to and from an object graph, and that graph to and from bytes.
 * Encoding goes through ProgressGraphBuilder, which adds children before the object that refers to
 * them and hands back a reference for the parent's member list. Decoding walks down from the root
 * through SaveObjectView, with one Read function per record type. Writing is positional while
 * reading goes by member name, so a new or renamed member must be changed in the struct, the
 * schema layout, the builder and the reader alike.
 */
#include "state/save/ProgressCodec.h"

#include "engine/serial/NrbfList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "state/save/SaveObjectView.h"
#include "state/save/SaveSchema.h"

namespace nova {
namespace {

using V = NrbfValue;

// Each method turns one record into a graph object and returns a reference to it. The values in
// `m` carry no names, so their order must match the layout given to AddObject; a swap of two
// members of one type would store them under each other's names.
class ProgressGraphBuilder {
public:
    explicit ProgressGraphBuilder(NrbfGraph& graph) : graph_(graph), lists_(graph) {}

    NrbfValue Player(const PlayerData& d) {
        std::vector<V> m;
        // The root has 32 members: the name, 28 scalars and three lists.
        m.reserve(32);
        m.push_back(graph_.StringValue(d.UserName));
        // The braced list fixes the stored order: these 13 counters fill places 2 to 14, right
        // after UserName.
        for (std::int32_t i : {d.totalGamesPlayed, d.killWithBullet, d.killWithMissile, d.killWithPlasmaBeam,
                               d.killWithBomb, d.killWithLightningGun, d.smashing, d.totalKill, d.doubleKill,
                               d.currentWorldID, d.currentLevelID, d.usingBoost, d.usingShield})
            m.push_back(V::Int32(i));
        // Breaks the run of integers because this member is a Single; the four integers after it
        // continue the layout order.
        m.push_back(V::Single(d.totalPlayTime));
        for (std::int32_t i : {d.playerDeath, d.shipsOwned, d.totalWinnedStars, d.selectedShipID})
            m.push_back(V::Int32(i));
        // Coins and diamonds are stored as doubles, unlike the other numbers here, which are Int32
        // or Single.
        m.push_back(V::Float64(d.totalCoins));
        m.push_back(V::Float64(d.totalDiamond));
        m.push_back(V::Int32(d.totalUpgradeNumber));
        m.push_back(V::Int32(d.initialItem));
        for (bool b : {d.isRateUsClicked, d.isFacebookLikeClicked, d.isTwitterFollowClicked,
                       d.isInstagramFollowClicked, d.isYouTubeSubscribeClicked})
            m.push_back(V::Boolean(b));
        m.push_back(V::Int32(d.lastCameraPosIndex));

        // The elements are built first because a list is made from references to finished objects.
        // An empty vector still goes through Build, so it is written as a list and not as null.
        std::vector<V> worlds, ships, medals;
        for (const WorldData& w : d.worldData) worlds.push_back(World(w));
        for (const ShipData& s : d.shipData) ships.push_back(Ship(s));
        for (const MedalsData& c : d.medalsData) medals.push_back(Medal(c));
        m.push_back(lists_.Build(SaveSchema::kWorldData, SaveSchema::kLibraryName, std::move(worlds)));
        m.push_back(lists_.Build(SaveSchema::kShipData, SaveSchema::kLibraryName, std::move(ships)));
        m.push_back(lists_.Build(SaveSchema::kMedalsData, SaveSchema::kLibraryName, std::move(medals)));
        // The root is added last, when the values for its members exist.
        return V::Reference(graph_.AddObject(SaveSchema::PlayerDataLayout(), std::move(m)));
    }

private:
    NrbfValue World(const WorldData& w) {
        std::vector<V> levels;
        for (const LevelData& l : w.levelData) levels.push_back(Level(l));
        // Braced initialisers run left to right, so the name is added to the graph before the
        // level list is built.
        std::vector<V> m{graph_.StringValue(w.WorldName), V::Int32(w.WorldTotalWinnedStars),
                         lists_.Build(SaveSchema::kLevelData, SaveSchema::kLibraryName, std::move(levels))};
        return V::Reference(graph_.AddObject(SaveSchema::WorldDataLayout(), std::move(m)));
    }

    NrbfValue Level(const LevelData& l) {
        // A null array and an empty one stay distinct: nullopt is written as Null, an empty vector
        // as an array of length 0. The length is not forced to three here.
        V missions = V::Null();
        if (l.CompletedMissions) {
            std::vector<V> flags;
            for (bool b : *l.CompletedMissions) flags.push_back(V::Boolean(b));
            missions = V::Reference(graph_.AddPrimitiveArray(NrbfPrimitiveType::Boolean, std::move(flags)));
        }
        std::vector<V> m{graph_.StringValue(l.LevelName), missions, V::Boolean(l.LevelButtonInteractable)};
        return V::Reference(graph_.AddObject(SaveSchema::LevelDataLayout(), std::move(m)));
    }

    NrbfValue Ship(const ShipData& s) {
        // Eleven values in layout order; the four Single values and the four upgrade numbers are
        // easy to swap unnoticed, since their types agree.
        std::vector<V> m{graph_.StringValue(s.ShipMeshModelName), V::Int32(s.ShipIndex), V::Boolean(s.IsPurchased),
                         V::Single(s.ShipDesiredSpeed), V::Single(s.ShipDurability), V::Single(s.ShipStrike),
                         V::Single(s.ShipWeaponTime), V::Int32(s.SpeedCurrentUpgradeID),
                         V::Int32(s.DurabilityCurrentUpgradeID), V::Int32(s.StrikeCurrentUpgradeID),
                         V::Int32(s.WeaponTimeCurrentUpgradeID)};
        return V::Reference(graph_.AddObject(SaveSchema::ShipDataLayout(), std::move(m)));
    }

    NrbfValue Medal(const MedalsData& c) {
        std::vector<V> tiers;
        // Each tier becomes an object of its own, and the category holds them through a list, as a
        // world holds its levels.
        for (const MedalAchievements& a : c.medalsAchieved) {
            std::vector<V> m{graph_.StringValue(a.MedalName), V::Boolean(a.IsMedalAchieved)};
            tiers.push_back(V::Reference(graph_.AddObject(SaveSchema::MedalAchievementsLayout(), std::move(m))));
        }
        std::vector<V> m{graph_.StringValue(c.medalType),
                         lists_.Build(SaveSchema::kMedalAchievements, SaveSchema::kLibraryName, std::move(tiers))};
        return V::Reference(graph_.AddObject(SaveSchema::MedalsDataLayout(), std::move(m)));
    }

    // Not owned: the graph must outlive the builder. `lists_` works on the same graph, so
    // references from both can be mixed in one member list.
    NrbfGraph& graph_;
    NrbfListBuilder lists_;
};

// The Read functions look members up by name, so the order of these calls does not matter, but the
// strings must match the stored names exactly.
LevelData ReadLevel(const SaveObjectView& v) {
    LevelData l;
    l.LevelName = v.String("LevelName");
    // Kept as stored, with no check of the length; code that indexes missions needs a repaired
    // record.
    l.CompletedMissions = v.BooleanArray("CompletedMissions");
    l.LevelButtonInteractable = v.Boolean("LevelButtonInteractable");
    return l;
}

WorldData ReadWorld(const SaveObjectView& v) {
    WorldData w;
    w.WorldName = v.String("WorldName");
    w.WorldTotalWinnedStars = v.Int32("WorldTotalWinnedStars");
    // The second argument names the element type the list is expected to hold. Elements are
    // appended in file order, so a level keeps its index.
    for (const SaveObjectView& l : v.List("levelData", SaveSchema::kLevelData)) w.levelData.push_back(ReadLevel(l));
    return w;
}

// Values are taken over without range checks, upgrade numbers included.
ShipData ReadShip(const SaveObjectView& v) {
    ShipData s;
    s.ShipMeshModelName = v.String("ShipMeshModelName");
    s.ShipIndex = v.Int32("ShipIndex");
    s.IsPurchased = v.Boolean("IsPurchased");
    s.ShipDesiredSpeed = v.Single("ShipDesiredSpeed");
    s.ShipDurability = v.Single("ShipDurability");
    s.ShipStrike = v.Single("ShipStrike");
    s.ShipWeaponTime = v.Single("ShipWeaponTime");
    s.SpeedCurrentUpgradeID = v.Int32("SpeedCurrentUpgradeID");
    s.DurabilityCurrentUpgradeID = v.Int32("DurabilityCurrentUpgradeID");
    s.StrikeCurrentUpgradeID = v.Int32("StrikeCurrentUpgradeID");
    s.WeaponTimeCurrentUpgradeID = v.Int32("WeaponTimeCurrentUpgradeID");
    return s;
}

MedalsData ReadMedal(const SaveObjectView& v) {
    MedalsData c;
    c.medalType = v.String("medalType");
    // Filled by position: the name first, then the flag, as MedalAchievements declares them.
    for (const SaveObjectView& a : v.List("medalsAchieved", SaveSchema::kMedalAchievements))
        c.medalsAchieved.push_back({a.String("MedalName"), a.Boolean("IsMedalAchieved")});
    return c;
}

}  // namespace

NrbfGraph ProgressCodec::ToGraph(const PlayerData& data) {
    NrbfGraph graph;
    // A rough estimate from the top-level counts: 64, plus 64 per world, 4 per ship and 16 per
    // medal category. Five worlds, six ships and four categories give 64 + 320 + 24 + 64 = 472.
    graph.Reserve(64 + 8 * data.worldData.size() * 8 + 4 * data.shipData.size() + 16 * data.medalsData.size());
    ProgressGraphBuilder builder(graph);
    // Player returns a reference value; SetRoot wants the node behind it. Without a root,
    // FromGraph would have no starting point.
    graph.SetRoot(builder.Player(data).Node());
    return graph;
}

// Builds the record in a local, so an exception leaves the caller with no half-read data.
PlayerData ProgressCodec::FromGraph(const NrbfGraph& graph, std::vector<std::string>* nullLists) {
    const SaveObjectView v(graph, NrbfValue::Reference(graph.Root()), SaveSchema::kPlayerData,
                           SaveSchema::kPlayerData, nullLists);
    // Starts with the new-game defaults, such as 1000 coins, but every member is then assigned
    // from the graph.
    PlayerData d;
    d.UserName = v.String("UserName");
    d.totalGamesPlayed = v.Int32("totalGamesPlayed");
    d.killWithBullet = v.Int32("killWithBullet");
    d.killWithMissile = v.Int32("killWithMissile");
    d.killWithPlasmaBeam = v.Int32("killWithPlasmaBeam");
    d.killWithBomb = v.Int32("killWithBomb");
    d.killWithLightningGun = v.Int32("killWithLightningGun");
    d.smashing = v.Int32("smashing");
    d.totalKill = v.Int32("totalKill");
    d.doubleKill = v.Int32("doubleKill");
    d.currentWorldID = v.Int32("currentWorldID");
    d.currentLevelID = v.Int32("currentLevelID");
    d.usingBoost = v.Int32("usingBoost");
    d.usingShield = v.Int32("usingShield");
    d.totalPlayTime = v.Single("totalPlayTime");
    d.playerDeath = v.Int32("playerDeath");
    d.shipsOwned = v.Int32("shipsOwned");
    d.totalWinnedStars = v.Int32("totalWinnedStars");
    d.selectedShipID = v.Int32("selectedShipID");
    d.totalCoins = v.Float64("totalCoins");
    d.totalDiamond = v.Float64("totalDiamond");
    d.totalUpgradeNumber = v.Int32("totalUpgradeNumber");
    d.initialItem = v.Int32("initialItem");
    d.isRateUsClicked = v.Boolean("isRateUsClicked");
    d.isFacebookLikeClicked = v.Boolean("isFacebookLikeClicked");
    d.isTwitterFollowClicked = v.Boolean("isTwitterFollowClicked");
    d.isInstagramFollowClicked = v.Boolean("isInstagramFollowClicked");
    d.isYouTubeSubscribeClicked = v.Boolean("isYouTubeSubscribeClicked");
    d.lastCameraPosIndex = v.Int32("lastCameraPosIndex");
    // The three lists start empty, so appending yields just the stored elements. Indices such as
    // currentWorldID are not checked against them.
    for (const SaveObjectView& w : v.List("worldData", SaveSchema::kWorldData)) d.worldData.push_back(ReadWorld(w));
    for (const SaveObjectView& s : v.List("shipData", SaveSchema::kShipData)) d.shipData.push_back(ReadShip(s));
    for (const SaveObjectView& c : v.List("medalsData", SaveSchema::kMedalsData)) d.medalsData.push_back(ReadMedal(c));
    return d;
}

// Exceptions from the writer pass through; SaveFiles::SaveProgress catches NrbfError before it
// touches the file.
std::vector<std::uint8_t> ProgressCodec::Encode(const PlayerData& data) {
    return NrbfWriter::Write(ToGraph(data));
}

// Asks for no null-list report. A caller that needs one reads the graph itself and passes
// `nullLists` to FromGraph.
PlayerData ProgressCodec::Decode(std::span<const std::uint8_t> bytes) {
    return FromGraph(NrbfReader::Read(bytes));
}

}  // namespace nova

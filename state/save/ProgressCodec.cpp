#include "state/save/ProgressCodec.h"

#include "engine/serial/NrbfList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "state/save/SaveObjectView.h"
#include "state/save/SaveSchema.h"

namespace nova {
namespace {

using V = NrbfValue;

class ProgressGraphBuilder {
public:
    explicit ProgressGraphBuilder(NrbfGraph& graph) : graph_(graph), lists_(graph) {}

    NrbfValue player(const PlayerData& d) {
        std::vector<V> m;
        m.reserve(32);
        m.push_back(graph_.stringValue(d.UserName));
        for (std::int32_t i : {d.totalGamesPlayed, d.killWithBullet, d.killWithMissile, d.killWithPlasmaBeam,
                               d.killWithBomb, d.killWithLightningGun, d.smashing, d.totalKill, d.doubleKill,
                               d.currentWorldID, d.currentLevelID, d.usingBoost, d.usingShield})
            m.push_back(V::int32(i));
        m.push_back(V::single(d.totalPlayTime));
        for (std::int32_t i : {d.playerDeath, d.shipsOwned, d.totalWinnedStars, d.selectedShipID})
            m.push_back(V::int32(i));
        m.push_back(V::float64(d.totalCoins));
        m.push_back(V::float64(d.totalDiamond));
        m.push_back(V::int32(d.totalUpgradeNumber));
        m.push_back(V::int32(d.initialItem));
        for (bool b : {d.isRateUsClicked, d.isFacebookLikeClicked, d.isTwitterFollowClicked,
                       d.isInstagramFollowClicked, d.isYouTubeSubscribeClicked})
            m.push_back(V::boolean(b));
        m.push_back(V::int32(d.lastCameraPosIndex));

        std::vector<V> worlds, ships, medals;
        for (const WorldData& w : d.worldData) worlds.push_back(world(w));
        for (const ShipData& s : d.shipData) ships.push_back(ship(s));
        for (const MedalsData& c : d.medalsData) medals.push_back(medal(c));
        m.push_back(lists_.build(SaveSchema::kWorldData, SaveSchema::kLibraryName, std::move(worlds)));
        m.push_back(lists_.build(SaveSchema::kShipData, SaveSchema::kLibraryName, std::move(ships)));
        m.push_back(lists_.build(SaveSchema::kMedalsData, SaveSchema::kLibraryName, std::move(medals)));
        return V::reference(graph_.addObject(SaveSchema::playerData(), std::move(m)));
    }

private:
    NrbfValue world(const WorldData& w) {
        std::vector<V> levels;
        for (const LevelData& l : w.levelData) levels.push_back(level(l));
        std::vector<V> m{graph_.stringValue(w.WorldName), V::int32(w.WorldTotalWinnedStars),
                         lists_.build(SaveSchema::kLevelData, SaveSchema::kLibraryName, std::move(levels))};
        return V::reference(graph_.addObject(SaveSchema::worldData(), std::move(m)));
    }

    NrbfValue level(const LevelData& l) {
        V missions = V::null();
        if (l.CompletedMissions) {
            std::vector<V> flags;
            for (bool b : *l.CompletedMissions) flags.push_back(V::boolean(b));
            missions = V::reference(graph_.addPrimitiveArray(NrbfPrimitiveType::Boolean, std::move(flags)));
        }
        std::vector<V> m{graph_.stringValue(l.LevelName), missions, V::boolean(l.LevelButtonInteractable)};
        return V::reference(graph_.addObject(SaveSchema::levelData(), std::move(m)));
    }

    NrbfValue ship(const ShipData& s) {
        std::vector<V> m{graph_.stringValue(s.ShipMeshModelName), V::int32(s.ShipIndex), V::boolean(s.IsPurchased),
                         V::single(s.ShipDesiredSpeed), V::single(s.ShipDurability), V::single(s.ShipStrike),
                         V::single(s.ShipWeaponTime), V::int32(s.SpeedCurrentUpgradeID),
                         V::int32(s.DurabilityCurrentUpgradeID), V::int32(s.StrikeCurrentUpgradeID),
                         V::int32(s.WeaponTimeCurrentUpgradeID)};
        return V::reference(graph_.addObject(SaveSchema::shipData(), std::move(m)));
    }

    NrbfValue medal(const MedalsData& c) {
        std::vector<V> tiers;
        for (const MedalAchievements& a : c.medalsAchieved) {
            std::vector<V> m{graph_.stringValue(a.MedalName), V::boolean(a.IsMedalAchieved)};
            tiers.push_back(V::reference(graph_.addObject(SaveSchema::medalAchievements(), std::move(m))));
        }
        std::vector<V> m{graph_.stringValue(c.medalType),
                         lists_.build(SaveSchema::kMedalAchievements, SaveSchema::kLibraryName, std::move(tiers))};
        return V::reference(graph_.addObject(SaveSchema::medalsData(), std::move(m)));
    }

    NrbfGraph& graph_;
    NrbfListBuilder lists_;
};

LevelData readLevel(const SaveObjectView& v) {
    LevelData l;
    l.LevelName = v.string("LevelName");
    l.CompletedMissions = v.booleanArray("CompletedMissions");
    l.LevelButtonInteractable = v.boolean("LevelButtonInteractable");
    return l;
}

WorldData readWorld(const SaveObjectView& v) {
    WorldData w;
    w.WorldName = v.string("WorldName");
    w.WorldTotalWinnedStars = v.int32("WorldTotalWinnedStars");
    for (const SaveObjectView& l : v.list("levelData", SaveSchema::kLevelData)) w.levelData.push_back(readLevel(l));
    return w;
}

ShipData readShip(const SaveObjectView& v) {
    ShipData s;
    s.ShipMeshModelName = v.string("ShipMeshModelName");
    s.ShipIndex = v.int32("ShipIndex");
    s.IsPurchased = v.boolean("IsPurchased");
    s.ShipDesiredSpeed = v.single("ShipDesiredSpeed");
    s.ShipDurability = v.single("ShipDurability");
    s.ShipStrike = v.single("ShipStrike");
    s.ShipWeaponTime = v.single("ShipWeaponTime");
    s.SpeedCurrentUpgradeID = v.int32("SpeedCurrentUpgradeID");
    s.DurabilityCurrentUpgradeID = v.int32("DurabilityCurrentUpgradeID");
    s.StrikeCurrentUpgradeID = v.int32("StrikeCurrentUpgradeID");
    s.WeaponTimeCurrentUpgradeID = v.int32("WeaponTimeCurrentUpgradeID");
    return s;
}

MedalsData readMedal(const SaveObjectView& v) {
    MedalsData c;
    c.medalType = v.string("medalType");
    for (const SaveObjectView& a : v.list("medalsAchieved", SaveSchema::kMedalAchievements))
        c.medalsAchieved.push_back({a.string("MedalName"), a.boolean("IsMedalAchieved")});
    return c;
}

}  // namespace

NrbfGraph ProgressCodec::toGraph(const PlayerData& data) {
    NrbfGraph graph;
    graph.reserve(64 + 8 * data.worldData.size() * 8 + 4 * data.shipData.size() + 16 * data.medalsData.size());
    ProgressGraphBuilder builder(graph);
    graph.setRoot(builder.player(data).node());
    return graph;
}

PlayerData ProgressCodec::fromGraph(const NrbfGraph& graph, std::vector<std::string>* nullLists) {
    const SaveObjectView v(graph, NrbfValue::reference(graph.root()), SaveSchema::kPlayerData,
                           SaveSchema::kPlayerData, nullLists);
    PlayerData d;
    d.UserName = v.string("UserName");
    d.totalGamesPlayed = v.int32("totalGamesPlayed");
    d.killWithBullet = v.int32("killWithBullet");
    d.killWithMissile = v.int32("killWithMissile");
    d.killWithPlasmaBeam = v.int32("killWithPlasmaBeam");
    d.killWithBomb = v.int32("killWithBomb");
    d.killWithLightningGun = v.int32("killWithLightningGun");
    d.smashing = v.int32("smashing");
    d.totalKill = v.int32("totalKill");
    d.doubleKill = v.int32("doubleKill");
    d.currentWorldID = v.int32("currentWorldID");
    d.currentLevelID = v.int32("currentLevelID");
    d.usingBoost = v.int32("usingBoost");
    d.usingShield = v.int32("usingShield");
    d.totalPlayTime = v.single("totalPlayTime");
    d.playerDeath = v.int32("playerDeath");
    d.shipsOwned = v.int32("shipsOwned");
    d.totalWinnedStars = v.int32("totalWinnedStars");
    d.selectedShipID = v.int32("selectedShipID");
    d.totalCoins = v.float64("totalCoins");
    d.totalDiamond = v.float64("totalDiamond");
    d.totalUpgradeNumber = v.int32("totalUpgradeNumber");
    d.initialItem = v.int32("initialItem");
    d.isRateUsClicked = v.boolean("isRateUsClicked");
    d.isFacebookLikeClicked = v.boolean("isFacebookLikeClicked");
    d.isTwitterFollowClicked = v.boolean("isTwitterFollowClicked");
    d.isInstagramFollowClicked = v.boolean("isInstagramFollowClicked");
    d.isYouTubeSubscribeClicked = v.boolean("isYouTubeSubscribeClicked");
    d.lastCameraPosIndex = v.int32("lastCameraPosIndex");
    for (const SaveObjectView& w : v.list("worldData", SaveSchema::kWorldData)) d.worldData.push_back(readWorld(w));
    for (const SaveObjectView& s : v.list("shipData", SaveSchema::kShipData)) d.shipData.push_back(readShip(s));
    for (const SaveObjectView& c : v.list("medalsData", SaveSchema::kMedalsData)) d.medalsData.push_back(readMedal(c));
    return d;
}

std::vector<std::uint8_t> ProgressCodec::encode(const PlayerData& data) {
    return NrbfWriter::write(toGraph(data));
}

PlayerData ProgressCodec::decode(std::span<const std::uint8_t> bytes) {
    return fromGraph(NrbfReader::read(bytes));
}

}  // namespace nova

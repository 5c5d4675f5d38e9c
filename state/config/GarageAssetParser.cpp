// JSON layout of GarageAsset.json: the record fields under their own names.
#include "state/config/ConfigParsers.h"
#include "state/config/JsonObjectReader.h"

namespace nova {
namespace {

using Presence = JsonObjectReader::Presence;

// Currency and Price are marked as required. The Currency text is stored as it stands;
// ConfigValidator decides which currencies are accepted.
ShipPrice ReadPrice(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    ShipPrice p;
    r.Read("Currency", p.Currency, Presence::Required);
    r.Read("Price", p.Price, Presence::Required);
    r.Read("currencySprite", p.currencySprite);
    r.Finish();
    return p;
}

// Price and amount must be given, because a step left at its defaults would hide a gap in the
// file. Negative values pass here and are refused by ConfigValidator.
UpgradeFeatures ReadStep(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    UpgradeFeatures f;
    r.Read("upgradeID", f.upgradeID);
    r.Read("upgradePrice", f.upgradePrice, Presence::Required);
    r.Read("upgradeAmount", f.upgradeAmount, Presence::Required);
    r.Finish();
    return f;
}

// The list of steps must be present but may be empty, which ConfigValidator answers with a
// warning.
Upgrades ReadTrack(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    Upgrades u;
    r.Read("upgradeName", u.upgradeName);
    r.ReadList("upgradeFeatures", u.upgradeFeatures, &ReadStep, Presence::Required);
    r.Finish();
    return u;
}

// The stats that ConfigValidator checks are marked as required, so a forgotten one is reported as
// missing rather than judged by its default value.
SpaceShips ReadShip(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    SpaceShips s;
    r.Read("shipMeshModelName", s.shipMeshModelName, Presence::Required);
    r.Read("shipIndex", s.shipIndex, Presence::Required);
    r.Read("shipHandling", s.shipHandling, Presence::Required);
    r.Read("shipDesiredSpeed", s.shipDesiredSpeed, Presence::Required);
    r.Read("shipDurability", s.shipDurability, Presence::Required);
    r.Read("shipPrefab", s.shipPrefab);
    r.Read("shipStrike", s.shipStrike, Presence::Required);
    r.Read("shipWeaponTime", s.shipWeaponTime, Presence::Required);
    r.Read("lightIntensityWithBloom", s.lightIntensityWithBloom);
    r.Read("lightIntensityWithoutBloom", s.lightIntensityWithoutBloom);
    r.Read("bottomLightIntensityWithBloom", s.bottomLightIntensityWithBloom);
    r.Read("bottomLightIntensityWithoutBloom", s.bottomLightIntensityWithoutBloom);
    // Not marked as required, since the ship at position 0 is owned from the start and needs no
    // price.
    r.ReadList("shipPrice", s.shipPrice, &ReadPrice);
    r.ReadList("upGrades", s.upGrades, &ReadTrack, Presence::Required);
    // Has to follow the last read: a key that has not been asked for by then counts as unknown. A
    // new ship field therefore needs its own read above.
    r.Finish();
    return s;
}

}  // namespace

// Reads top-down: the ship list calls ReadShip, which hands its own lists to ReadPrice and
// ReadTrack, and the latter passes steps to ReadStep. An exception anywhere below abandons the
// whole asset.
GarageAsset ParseGarageAsset(const nlohmann::json& root) {
    // The empty path makes messages start directly with the field name.
    JsonObjectReader r(root, "");
    GarageAsset asset;
    r.Read("speedManipulator", asset.speedManipulator);
    r.Read("durabilityManipulator", asset.durabilityManipulator);
    r.Read("strikeManipulator", asset.strikeManipulator);
    r.Read("weaponTimeManipulator", asset.weaponTimeManipulator);
    r.Read("maxShipSpeed", asset.maxShipSpeed);
    r.Read("maxShipDurability", asset.maxShipDurability);
    r.Read("maxShipStrike", asset.maxShipStrike);
    r.Read("maxShipWeaponTime", asset.maxShipWeaponTime);
    r.ReadList("spaceShips", asset.spaceShips, &ReadShip, Presence::Required);
    r.Finish();
    return asset;
}

}  // namespace nova

/*
 * Works out what a shot costs its target and who is credited. Evaluate asks SourceOf for the
 * shooter, which prefers a ShotOwner record and otherwise reads the shooter from the object
 * hierarchy; the director's factor for that ship is then multiplied by the weapon's power.
 */
#include "enemy/collision/ShotDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/director/HelperScript.h"
#include "weapons/ShotOwner.h"

namespace nova::ShotDamage {

namespace {

const ShotOwner* OwnerOn(const GameObject& o) { return o.GetComponent<const ShotOwner>(); }

// The object with the shot's record: the collider's object or one above it, up
// to (and with) the first object that has a body.
const GameObject* RecordObject(const Collider& shot) {
    for (const Transform* t = &shot.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        // Checked before the body, so a record on the same object as the body still counts.
        if (OwnerOn(o)) return &o;
        // Going past the body could pick up a record that belongs to whatever carries the shot.
        if (o.GetComponentExact<Rigidbody>()) break;
    }
    return nullptr;
}

}  // namespace

float ItemPower(Weapon weapon) { return InfoOf(weapon).power; }

std::string_view KillText(std::string_view shooterTag, Weapon weapon) { return KillCredit(shooterTag, weapon); }

const ShotOwner* OwnerOf(const Collider& shot) {
    const GameObject* o = RecordObject(shot);
    return o ? OwnerOn(*o) : nullptr;
}

Source SourceOf(const Collider& shot, int levelsToModel) {
    if (const ShotOwner* owner = OwnerOf(shot)) return {owner->OwnerShip(), owner->OwnerShipMeshModel(), owner->OwnerShipTag()};
    const Transform* t = &shot.GetTransform();
    // With 2 levels this goes from capsule to beam object to model. If the parents run out, the
    // model name stays empty.
    for (int i = 0; i < levelsToModel && t; ++i) t = t->Parent();
    const GameObject& root = shot.GetTransform().Root().GetGameObject();
    return {&root, t ? std::string_view(t->GetGameObject().Name()) : std::string_view(), root.Tag()};
}

std::optional<Hit> Evaluate(const Collider& shot, Weapon weapon, int levelsToModel, const GameObject& target) {
    HelperScript* director = HelperScript::Instance();
    const Source source = SourceOf(shot, levelsToModel);
    // Compares objects, so without a record a ship's own shot is recognised only when target is
    // the root of the shot's hierarchy.
    if (!director || source.ship == &target) return std::nullopt;
    if (source.tag.empty()) {
        Log::warning("shot '{}' does not say who fired it", shot.GetGameObject().Name());
        return std::nullopt;
    }
    const float factor = director->CheckShipDamageFactor(std::string(source.model), std::string(source.tag));
    // A missile's credit is a view of its object's name, so use it while that object exists.
    const std::string_view credit = weapon == Weapon::GuidedMissile ? MissileName(shot) : KillText(source.tag, weapon);
    return Hit{factor * ItemPower(weapon), credit};
}

std::string_view MissileName(const Collider& missile) {
    const GameObject* o = RecordObject(missile);
    return o ? std::string_view(o->Name()) : std::string_view(missile.GetGameObject().Name());
}

}  // namespace nova::ShotDamage

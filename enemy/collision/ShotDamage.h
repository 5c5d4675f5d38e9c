#pragma once
// What a shot that reaches a computer ship is worth and whom it credits. The
// powers and kill texts are the weapon table's (state/config/Weapon.h); this
// finds who fired the shot: the shot's own record (ShotOwner, on the shot's
// object or an object above it up to its body), or else the hierarchy it
// hangs in (root = shooter, the shooter's model `levelsToModel` above).
#include "state/config/Weapon.h"

#include <optional>
#include <string_view>

namespace nova {

class Collider;
class GameObject;
class ShotOwner;

namespace ShotDamage {

struct Source {
    const GameObject* ship = nullptr;  // the shooter's root (null when unknown)
    std::string_view model;            // the shooter's model name
    std::string_view tag;              // the shooter's root tag
};

float ItemPower(Weapon weapon);
// The shooter's tag followed by the weapon word, for "Player" and "Enemy"
// shooters; "" for any other tag (credits nobody). No allocation.
std::string_view KillText(std::string_view shooterTag, Weapon weapon);

// The record on the shot (its object or above, up to its body); null when none.
const ShotOwner* OwnerOf(const Collider& shot);
// Who fired the shot behind this collider.
Source SourceOf(const Collider& shot, int levelsToModel);
// What the shot behind `shot` does to the ship `target`: the shooter's strike ×
// the weapon's power, credited to the shooter (a missile by its name). Empty
// for the target's own shot and for a shot that does not say who fired it.
struct Hit {
    float amount = 0;
    std::string_view credit;
};
std::optional<Hit> Evaluate(const Collider& shot, Weapon weapon, int levelsToModel, const GameObject& target);

// The name of the object carrying the shot's record (a missile's name credits its kill).
std::string_view MissileName(const Collider& missile);

}  // namespace ShotDamage
}  // namespace nova

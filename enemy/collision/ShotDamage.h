#pragma once
// What a shot that reaches a computer ship is worth: the item's power in the
// weapon catalogue (Bullet 4 per hit, GuidedMissile 30, PlasmaBeam 0.84 and
// LightningGun 1 per physics step), the kill text that names the shooter
// ("PlayerBullet", "EnemyPlasmaBeam", ...) and, for a missile, who fired it.
//
// The powers are the catalogue's values; once the item catalogue component
// exists they should be read from it here, in this one place.
#include <string_view>

namespace nova {

class Collider;
class ShotOwner;

namespace ShotDamage {

enum Item { kBullet = 0, kGuidedMissile = 1, kShield = 2, kPlasmaBeam = 3, kBomb = 4, kLightningGun = 5 };

float ItemPower(Item item);

// The shooter's root tag followed by the weapon word, for "Player" and
// "Enemy" shooters; "" for any other tag (credits nobody). No allocation.
std::string_view KillText(std::string_view shooterTag, Item item);

// The component on the missile (its object, or its body's object) that tells
// who fired it; null when there is none.
const ShotOwner* OwnerOf(const Collider& missile);
// The name of the object carrying that component (the missile's name).
std::string_view MissileName(const Collider& missile);

}  // namespace ShotDamage
}  // namespace nova

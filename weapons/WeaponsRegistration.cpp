/*
 * Enters the item and weapon component types into the global component registry, each under a
 * string equal to its class name, and then registers the item icons. The string is the key a type
 * is registered under, so it has to change together with whatever refers to the component by that
 * name. A new component here needs both its header and its own Add call.
 */
#include "weapons/WeaponsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "weapons/beams/Lightning.h"
#include "weapons/beams/LightningGunScript.h"
#include "weapons/beams/PlasmaBeamScript.h"
#include "weapons/bomb/Bomb.h"
#include "weapons/bomb/BombScript.h"
#include "weapons/bullets/BulletScript.h"
#include "weapons/bullets/DontGoThroughThings.h"
#include "weapons/items/Inventory.h"
#include "weapons/items/ItemDatabase.h"
#include "weapons/items/ItemIcons.h"
#include "weapons/missiles/DestroyGuidedMissile.h"
#include "weapons/missiles/GuidedMissile.h"
#include "weapons/shots/Shot.h"
#include "weapons/shield/ShieldScript.h"
#include "weapons/shots/ShotContacts.h"
#include "weapons/shots/ShotPool.h"

namespace nova {

void RegisterWeaponsComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    r.Add<ItemDatabase>("ItemDatabase");
    r.Add<Inventory>("Inventory");
    r.Add<Shot>("Shot");
    r.Add<ShotPool>("ShotPool");
    r.Add<ShotContacts>("ShotContacts");
    r.Add<BulletScript>("BulletScript");
    r.Add<DontGoThroughThings>("DontGoThroughThings");
    r.Add<GuidedMissile>("GuidedMissile");
    r.Add<DestroyGuidedMissile>("DestroyGuidedMissile");
    r.Add<PlasmaBeamScript>("PlasmaBeamScript");
    r.Add<LightningGunScript>("LightningGunScript");
    r.Add<Lightning>("Lightning");
    r.Add<BombScript>("BombScript");
    r.Add<Bomb>("Bomb");
    r.Add<ShieldScript>("ShieldScript");
    // Goes through its own function because the icons are not a component type.
    RegisterItemIcons();
}

}  // namespace nova

/*
 * Looks the receiver up by its interface type among the given object's components.
 */
#include "weapons/ShipDamageReceiver.h"

#include "engine/core/GameObject.h"

namespace nova {

ShipDamageReceiver* ShipDamageReceiver::Of(GameObject& ship) {
    return ship.GetComponent<ShipDamageReceiver>();
}

}  // namespace nova

#include "weapons/ShipDamageReceiver.h"

#include "engine/core/GameObject.h"

namespace nova {

ShipDamageReceiver* ShipDamageReceiver::Of(GameObject& ship) {
    for (const auto& c : ship.Components())
        if (auto* r = dynamic_cast<ShipDamageReceiver*>(c.get())) return r;
    return nullptr;
}

}  // namespace nova

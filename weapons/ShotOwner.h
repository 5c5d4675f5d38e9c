#pragma once
// A shot that does not hang below its shooter's model (the guided missile
// flies free) tells the ship it hits who fired it: the shooter's model name
// and the tag of the shooter's root ("Player" or "Enemy"). The shot's own
// component implements it; bullets and beams are read from the hierarchy.
#include <string_view>

namespace nova {

class ShotOwner {
public:
    virtual ~ShotOwner() = default;
    virtual std::string_view OwnerShipMeshModel() const = 0;
    virtual std::string_view OwnerShipTag() const = 0;
};

}  // namespace nova

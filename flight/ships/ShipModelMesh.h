#pragma once
// Gives the MeshFilter on its object one of the ship hulls by name
// (ShipMeshes), so templates can name a hull like a built-in shape.
#include "engine/core/Component.h"

#include <string>

namespace nova {

class ShipModelMesh : public Component {
public:
    std::string mesh;  // a ShipMeshes name

    void Reflect(Reflector& r) override;
    void Awake() override;
};

}  // namespace nova

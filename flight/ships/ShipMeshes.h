#pragma once
// The hull meshes of the five ship types, modelled in code. Nose along +z,
// up +y, about 2 m wide and 3.5 m long, the hover point at the origin.
// Submesh 0 is the painted hull (vertex colours), 1 the glowing parts
// (engines, stripes, lights: give it an emissive material), 2 the canopy.
#include <memory>
#include <string>
#include <vector>

namespace nova {

class Mesh;

class ShipMeshes {
public:
    // "Comet", "Viper", "Raptor", "Titan", "Phantom"; null for another name.
    static std::shared_ptr<Mesh> Get(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace nova

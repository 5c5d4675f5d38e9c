#pragma once
// Materials and textures of the track looks, made in code and shared between
// objects that look the same. Bright colours go above 1 so bloom picks them up.
#include "scenery/track/TrackVisual.h"

#include <memory>

namespace nova {

class Material;

class TrackMaterials {
public:
    static std::shared_ptr<Material> For(const TrackVisual& visual);
};

}  // namespace nova

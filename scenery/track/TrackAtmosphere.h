#pragma once
// On the race scene's "Scenery" object: the sky and light of the track, read
// by the renderer's scene set-up (skybox colours, stars, ambient light).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nova {

struct TrackScenery;

class TrackAtmosphere : public Component {
public:
    Color zenith, horizon, nebulaA, nebulaB, ambient, lightColor;
    float nebulaIntensity = 0.6f;
    float starDensity = 0.035f;
    int skySeed = 7;
    float lightIntensity = 1.0f;

    void Reflect(Reflector& r) override;
    void CopyFrom(const TrackScenery& scenery);
};

}  // namespace nova

#pragma once
// On the race scene's "Scenery" object: the sky and light of the track, read
// and handed to the renderer when the object is enabled (skybox colours,
// stars, ambient light).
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
    void OnEnable() override;
    void CopyFrom(const TrackScenery& scenery);
    // Gives the renderer this sky and ambient light (when it is installed).
    void Apply() const;
};

}  // namespace nova

#include "scenery/track/TrackAtmosphere.h"

#include "engine/core/Reflector.h"
#include "scenery/track/TrackDescription.h"

namespace nova {

void TrackAtmosphere::Reflect(Reflector& r) {
    r("zenith", zenith);
    r("horizon", horizon);
    r("nebulaA", nebulaA);
    r("nebulaB", nebulaB);
    r("ambient", ambient);
    r("lightColor", lightColor);
    r("nebulaIntensity", nebulaIntensity);
    r("starDensity", starDensity);
    r("skySeed", skySeed);
    r("lightIntensity", lightIntensity);
}

void TrackAtmosphere::CopyFrom(const TrackScenery& s) {
    zenith = s.zenith;
    horizon = s.horizon;
    nebulaA = s.nebulaA;
    nebulaB = s.nebulaB;
    ambient = s.ambient;
    lightColor = s.lightColor;
    nebulaIntensity = s.nebulaIntensity;
    starDensity = s.starDensity;
    skySeed = s.skySeed;
    lightIntensity = s.lightIntensity;
}

}  // namespace nova

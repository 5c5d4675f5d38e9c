/*
 * Holds one track's sky and light values and passes the sky and ambient part to the renderer.
 * CopyFrom fills the fields from a description, Reflect lists them by name, and OnEnable runs
 * Apply on whatever they hold at that moment. Code that copies values in after the object is
 * enabled therefore has to call Apply itself.
 */
#include "scenery/track/TrackAtmosphere.h"

#include "engine/core/Reflector.h"
#include "engine/render/RenderSystem.h"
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

namespace nova {

void TrackAtmosphere::OnEnable() { Apply(); }

void TrackAtmosphere::Apply() const {
    RenderSystem* render = RenderSystem::Find();
    if (!render) return;
    // Starts from the current settings so that those not listed here keep their values when the
    // whole block is set again.
    SkyboxSettings sky = render->Sky().Settings();
    sky.seed = static_cast<std::uint32_t>(skySeed);
    sky.zenithColor = {zenith.r, zenith.g, zenith.b};
    sky.horizonColor = {horizon.r, horizon.g, horizon.b};
    sky.nebulaColorA = {nebulaA.r, nebulaA.g, nebulaA.b};
    sky.nebulaColorB = {nebulaB.r, nebulaB.g, nebulaB.b};
    sky.nebulaIntensity = nebulaIntensity;
    sky.starDensity = starDensity;
    render->Sky().SetSettings(sky);
    render->Settings().ambientColor = {ambient.r, ambient.g, ambient.b};
}

}  // namespace nova

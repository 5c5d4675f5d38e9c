// JSON layout of TrackSettingsAsset.json, TrackImages.json and EnemyNamesAsset.json.
#include "state/config/ConfigParsers.h"
#include "state/config/JsonObjectReader.h"

namespace nova {
namespace {

using Presence = JsonObjectReader::Presence;

// Apart from the quality name and the camera distance, a field left out keeps the default of
// GraphicQualitySettings, so an entry needs to state just what differs for its track.
GraphicQualitySettings ReadQuality(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    GraphicQualitySettings g;
    // The name is what TrackSettings::ForQuality matches on. It is required because an entry
    // falling back to a default quality could be picked for a setting it was not written for.
    r.ReadEnum("graphicQualityDegree", g.graphicQualityDegree, &ParseGraphicsQuality, "Normal, High",
               Presence::Required);
    r.Read("cameraDefaultFar", g.cameraDefaultFar, Presence::Required);
    r.Read("velocityBias", g.velocityBias);
    r.Read("isPreSampledPath", g.isPreSampledPath);
    r.Read("numberOfSamples", g.numberOfSamples);
    r.Read("precision", g.precision);
    r.Read("lerpFactor", g.lerpFactor);
    r.Finish();
    return g;
}

VisualEffectSettings ReadEffects(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    VisualEffectSettings v;
    // "Close" is the state with effects off and "Open" the one with effects on. The quoted list
    // goes into the error message, while ParseVisualEffects does the actual check.
    r.ReadEnum("visualEffectDegree", v.visualEffectDegree, &ParseVisualEffects, "Close, Open", Presence::Required);
    r.Read("ambientIntensity", v.ambientIntensity);
    r.Read("directionalLightIntensity", v.directionalLightIntensity);
    r.Read("spotLightRange", v.spotLightRange);
    r.Read("spotLightAngle", v.spotLightAngle);
    r.Read("spotLightIntensity", v.spotLightIntensity);
    r.Read("bloomIntensity", v.bloomIntensity);
    r.Read("bloomThreshold", v.bloomThreshold);
    r.Finish();
    return v;
}

// Entries are appended as found, without merging duplicates. If a track lists High twice, both are
// stored and ForQuality later returns the second.
TrackSettings ReadTrack(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    TrackSettings t;
    r.Read("trackName", t.trackName, Presence::Required);
    r.Read("panningCamIndex", t.panningCamIndex);
    r.Read("ignoringObsAngle", t.ignoringObsAngle);
    // Required concerns the key, not the length: an empty array passes this read and leaves the
    // list empty, a case ForQuality answers with built-in defaults.
    r.ReadList("graphicQualitySettings", t.graphicQualitySettings, &ReadQuality, Presence::Required);
    r.ReadList("visualEffectSettings", t.visualEffectSettings, &ReadEffects, Presence::Required);
    r.Finish();
    return t;
}

// The two pictures are optional and stay empty strings when absent, but the track name is needed
// as the key that TrackImages::IndexForTrack searches for.
TrackImages ReadImages(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    TrackImages t;
    r.Read("trackName", t.trackName, Presence::Required);
    r.Read("smallTrackImage", t.smallTrackImage);
    r.Read("largeTrackImage", t.largeTrackImage);
    r.Finish();
    return t;
}

}  // namespace

// The order of the tracks in the file is kept and has a meaning: entry 0 is what IndexForTrack
// falls back to for an unknown name.
TrackSettingsAsset ParseTrackSettingsAsset(const nlohmann::json& root) {
    JsonObjectReader r(root, "");
    TrackSettingsAsset asset;
    r.ReadList("trackSettings", asset.trackSettings, &ReadTrack, Presence::Required);
    r.Finish();
    return asset;
}

// The file is still an object with one "trackImages" key, although the result is a bare vector. A
// top-level array would be rejected by the reader's constructor.
std::vector<TrackImages> ParseTrackImages(const nlohmann::json& root) {
    JsonObjectReader r(root, "");
    std::vector<TrackImages> images;
    r.ReadList("trackImages", images, &ReadImages, Presence::Required);
    r.Finish();
    return images;
}

// The names are plain strings, so the string-list overload of Read handles them and no element
// reader is needed.
EnemyNamesAsset ParseEnemyNamesAsset(const nlohmann::json& root) {
    JsonObjectReader r(root, "");
    EnemyNamesAsset asset;
    r.Read("EnemyNames", asset.EnemyNames, Presence::Required);
    r.Finish();
    return asset;
}

}  // namespace nova

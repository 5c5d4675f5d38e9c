// Selection rules for track settings and track pictures.
#include "engine/core/Log.h"
#include "state/config/TrackImages.h"
#include "state/config/TrackSettings.h"
#include "state/config/TrackSettingsAsset.h"

namespace nova {
namespace {

// Position of the last element whose key matches, else 0.
template <typename List, typename Match>
int LastMatchOrFirst(const List& list, Match match) {
    // Starting at 0 makes "no match" and "match at 0" look the same, and an empty list gives 0
    // too. Callers that index with the result must rule out an empty list first.
    int found = 0;
    // Runs to the end instead of stopping at a match, so later entries override earlier ones: for
    // Normal, High, High a search for High gives 2.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (match(list[i])) found = i;
    return found;
}

}  // namespace

const GraphicQualitySettings& TrackSettings::ForQuality(GraphicsQuality quality) const {
    if (graphicQualitySettings.empty()) {
        Log::error("Track \"{}\" has no graphics quality settings; using defaults", trackName);
        // Static because the function returns a reference, which has to outlive the call.
        static const GraphicQualitySettings defaults;
        return defaults;
    }
    // The reference points into the vector, so it is valid only until that list is changed or
    // destroyed.
    return graphicQualitySettings[LastMatchOrFirst(
        graphicQualitySettings, [quality](const GraphicQualitySettings& s) { return s.graphicQualityDegree == quality; })];
}

const VisualEffectSettings& TrackSettings::ForVisualEffects(VisualEffects effects) const {
    if (visualEffectSettings.empty()) {
        Log::error("Track \"{}\" has no visual effect settings; using defaults", trackName);
        static const VisualEffectSettings defaults;
        return defaults;
    }
    return visualEffectSettings[LastMatchOrFirst(
        visualEffectSettings, [effects](const VisualEffectSettings& s) { return s.visualEffectDegree == effects; })];
}

int TrackSettingsAsset::IndexForTrack(std::string_view trackName) const {
    return LastMatchOrFirst(trackSettings, [trackName](const TrackSettings& s) { return s.trackName == trackName; });
}

// Unlike the settings lookup, the first match wins here, so swapping in LastMatchOrFirst would
// change which picture a duplicated track name shows.
int TrackImages::IndexForTrack(const std::vector<TrackImages>& images, std::string_view trackName) {
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        if (images[i].trackName == trackName) return i;
    return 0;
}

}  // namespace nova

// Selection rules for track settings and track pictures.
#include "state/config/TrackImages.h"
#include "state/config/TrackSettings.h"
#include "state/config/TrackSettingsAsset.h"

namespace nova {
namespace {

// Position of the last element whose key matches, else 0.
template <typename List, typename Match>
int LastMatchOrFirst(const List& list, Match match) {
    int found = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (match(list[i])) found = i;
    return found;
}

}  // namespace

const GraphicQualitySettings& TrackSettings::ForQuality(GraphicsQuality quality) const {
    return graphicQualitySettings.at(LastMatchOrFirst(
        graphicQualitySettings, [quality](const GraphicQualitySettings& s) { return s.graphicQualityDegree == quality; }));
}

const VisualEffectSettings& TrackSettings::ForVisualEffects(VisualEffects effects) const {
    return visualEffectSettings.at(LastMatchOrFirst(
        visualEffectSettings, [effects](const VisualEffectSettings& s) { return s.visualEffectDegree == effects; }));
}

int TrackSettingsAsset::IndexForTrack(std::string_view trackName) const {
    return LastMatchOrFirst(trackSettings, [trackName](const TrackSettings& s) { return s.trackName == trackName; });
}

int TrackImages::IndexForTrack(const std::vector<TrackImages>& images, std::string_view trackName) {
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        if (images[i].trackName == trackName) return i;
    return 0;
}

}  // namespace nova

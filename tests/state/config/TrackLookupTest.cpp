/*
 * Pins down which entry the track lookups choose when a name or state occurs twice, is unknown, or
 * the list is empty. Settings, quality and effect lookups take the last match while the image
 * lookup takes the first; without a match they fall back to the first entry. Empty quality and
 * effect lists give default values and a logged error.
 */
#include "engine/core/Log.h"
#include "state/config/TrackImages.h"
#include "state/config/TrackSettingsAsset.h"

#include <gtest/gtest.h>

using namespace nova;

namespace {

TrackSettings Track(std::string name, int panIndex) {
    TrackSettings t;
    t.trackName = std::move(name);
    t.panningCamIndex = panIndex;
    return t;
}

}  // namespace

TEST(TrackSettingsAsset, TakesTheLastEntryOfTheNameElseEntryZero) {
    TrackSettingsAsset asset;
    asset.trackSettings = {Track("A", 0), Track("B", 1), Track("A", 2), Track("C", 3)};
    EXPECT_EQ(asset.IndexForTrack("A"), 2);
    EXPECT_EQ(asset.IndexForTrack("C"), 3);
    EXPECT_EQ(asset.IndexForTrack("Z"), 0);
    // An empty list gives 0 as well, although there is no entry 0, so the index must not be used
    // without knowing that the list has entries.
    EXPECT_EQ(TrackSettingsAsset{}.IndexForTrack("A"), 0);
}

TEST(TrackSettings, QualityAndEffectsTakeTheLastMatchElseTheFirstEntry) {
    TrackSettings t;
    // Both entries are Normal and differ in their far distance, which shows which of them was
    // chosen.
    t.graphicQualitySettings = {{GraphicsQuality::Normal, 100.0f}, {GraphicsQuality::Normal, 200.0f}};
    t.visualEffectSettings.resize(3);
    t.visualEffectSettings[0].visualEffectDegree = VisualEffects::Open;
    t.visualEffectSettings[0].bloomIntensity = 1.0f;
    t.visualEffectSettings[1].visualEffectDegree = VisualEffects::Close;
    t.visualEffectSettings[2].visualEffectDegree = VisualEffects::Open;
    t.visualEffectSettings[2].bloomIntensity = 3.0f;

    EXPECT_FLOAT_EQ(t.ForQuality(GraphicsQuality::Normal).cameraDefaultFar, 200.0f);
    EXPECT_FLOAT_EQ(t.ForQuality(GraphicsQuality::High).cameraDefaultFar, 100.0f);  // no High entry
    EXPECT_FLOAT_EQ(t.ForVisualEffects(VisualEffects::Open).bloomIntensity, 3.0f);
    EXPECT_EQ(t.ForVisualEffects(VisualEffects::Close).visualEffectDegree, VisualEffects::Close);
}

TEST(TrackImages, TakesTheFirstEntryOfTheNameElseEntryZero) {
    std::vector<TrackImages> images = {{"A", "a1", ""}, {"B", "b", ""}, {"A", "a2", ""}};
    EXPECT_EQ(TrackImages::IndexForTrack(images, "A"), 0);
    EXPECT_EQ(TrackImages::IndexForTrack(images, "B"), 1);
    EXPECT_EQ(TrackImages::IndexForTrack(images, "Z"), 0);
}

TEST(TrackSettings, EmptyListsGiveLoggedDefaultsInsteadOfAFault) {
    TrackSettings t;
    t.trackName = "Bare";
    LogCapture log;
    EXPECT_FLOAT_EQ(t.ForVisualEffects(VisualEffects::Open).directionalLightIntensity, 8.0f);
    EXPECT_EQ(t.ForQuality(GraphicsQuality::High).numberOfSamples, 0);
    // One error for each of the two lookups above.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

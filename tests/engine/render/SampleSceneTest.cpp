#include "RenderFixture.h"

#include "engine/render/sample/RenderSample.h"

namespace nova::test {

using SampleScene = RenderFixture;

// The whole sample drawn after a second of animation: written out for people
// to look at, and checked for the broad layout (dark sky above, lit road below).
TEST_F(SampleScene, ShowsSkyAboveALitRoad) {
    RenderSample sample;
    for (int i = 0; i < 60; ++i) sample.Update(1.0f / 60.0f);
    sample.Fill(world);
    PixelImage img = Draw(640, 360);
    ASSERT_FALSE(img.Empty());
    img.WritePng(ShotPath("sample"));
    EXPECT_GT(ImageStats::DistinctColors(img), 100);
    float sky = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.0f, 0.0f, 1.0f, 0.2f));
    float road = ImageStats::MeanLuma(img, ImageStats::Fraction(img, 0.3f, 0.75f, 0.4f, 0.25f));
    EXPECT_LT(sky, 0.25f);
    EXPECT_GT(road, sky + 0.05f);
    const RenderStats& stats = gl->GetRenderer().LastStats();
    EXPECT_LT(stats.drawCalls, 60);
    EXPECT_GT(stats.particlesDrawn, 0);
}

}  // namespace nova::test

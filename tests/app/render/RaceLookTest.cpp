// A race frame at both graphics qualities: the same moment of the same race
// (seed, fixed frame time, the bot and seven computer ships) drawn by the game
// offscreen, compared with a reference picture of that frame. A pass that
// breaks (no sky, no bloom, no scale-up, objects missing) moves the picture far
// past the tolerance; the two qualities stay close to each other.
//
// To renew the references after a deliberate change of the look, run this test
// with NOVA_WRITE_REFERENCES=1 and look at the pictures before committing them.
#include "../GameRunner.h"

#include "engine/render/PixelImage.h"
#include "engine/render/testing/ImageStats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace nova;
using nova::test::RunGame;
namespace fs = std::filesystem;

namespace {

constexpr float kTolerance = 0.006f;  // mean difference per channel (0..1) against the reference

fs::path Folder(const std::string& name) { return fs::path(NOVA_BINARY_DIR) / "tests" / "app" / "render" / name; }
fs::path Reference(const std::string& quality) {
    return fs::path(NOVA_SOURCE_DIR) / "tests" / "app" / "render" / "reference" / ("race-" + quality + ".png");
}

// 13.5 s into the race of world 0, level 0: the field is racing down the first straight.
PixelImage RaceFrame(const std::string& quality, std::string& output) {
    const fs::path shots = Folder("race-" + quality);
    fs::remove_all(shots);
    test::RunResult r = RunGame({"--race", "0:0", "--offscreen", "--autoplay", "--computer-ships", "7", "--size",
                                 "256x144", "--fixed-frame-time", "0.02", "--seed", "1", "--frames", "676",
                                 "--graphics-quality", quality, "--screenshot-dir", shots.string(),
                                 "--screenshot-every", "13.5", "--data-dir", Folder("race-data-" + quality).string()});
    output = r.output;
    if (r.status != 0) return {};
    return PixelImage::LoadPng((shots / "screenshot_0001.png").string());
}

}  // namespace

TEST(RaceLook, BothQualitiesMatchTheirReferenceFrameAndEachOther) {
    PixelImage frames[2];
    const char* qualities[2] = {"Normal", "High"};
    for (int i = 0; i < 2; ++i) {
        std::string output;
        frames[i] = RaceFrame(qualities[i], output);
        ASSERT_EQ(frames[i].Width(), 256) << qualities[i] << ": no screenshot\n" << output;
        ASSERT_EQ(frames[i].Height(), 144);
        const fs::path reference = Reference(qualities[i]);
        if (std::getenv("NOVA_WRITE_REFERENCES")) {
            fs::create_directories(reference.parent_path());
            ASSERT_TRUE(frames[i].WritePng(reference.string()));
        }
        PixelImage expected = PixelImage::LoadPng(reference.string());
        ASSERT_EQ(expected.Width(), 256) << "missing reference " << reference;
        EXPECT_LT(ImageStats::Difference(frames[i], expected, ImageStats::Whole(expected)), kTolerance)
            << qualities[i] << " frame differs from " << reference;
        EXPECT_GT(ImageStats::DistinctColors(frames[i]), 200) << qualities[i] << ": a drawn race, not a cleared screen";
        EXPECT_GT(ImageStats::BrightShare(frames[i], ImageStats::Whole(frames[i]), 0.8f), 0.01f)
            << qualities[i] << ": the glowing road edges and engines";
    }
    const float between = ImageStats::Difference(frames[0], frames[1], ImageStats::Whole(frames[1]));
    EXPECT_GT(between, 0.0f) << "the two qualities draw the same picture: the levels change nothing";
    // The road's arrows scroll at High and stand still at Normal, so they sit apart by up to half a
    // repeat at the same moment (0.051 of the 0.055 here).
    EXPECT_LT(between, 0.055f) << "Normal has lost too much of High's look";
}

// The game binary drawing offscreen: its numbered screenshots show the
// renderer's sample scene, move with the clock and repeat exactly for the same
// seed and fixed frame time.
#include "../GameRunner.h"

#include "engine/render/PixelImage.h"
#include "engine/render/testing/ImageStats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace nova;
using nova::test::RunGame;
namespace fs = std::filesystem;

namespace {

// Pictures and game data stay under the build directory, apart from the sources.
fs::path Folder(const std::string& name) { return fs::path(NOVA_BINARY_DIR) / "tests" / "app" / "render" / name; }

test::RunResult RunSample(const fs::path& shots) {
    // Pictures left from an earlier run would otherwise satisfy the checks for existing files.
    fs::remove_all(shots);
    // 20 frames of 0.05 make one second of game time, and a picture every 0.5 makes two. The fixed
    // frame time and seed take real time and chance out of the result.
    return RunGame({"--offscreen", "--scene", "RenderSample", "--size", "320x180", "--frames", "20",
                    "--fixed-frame-time", "0.05", "--seed", "7", "--screenshot-dir", shots.string(),
                    "--screenshot-every", "0.5", "--data-dir", Folder("data").string()});
}

}  // namespace

TEST(GameScreenshots, ShowTheSampleMoveWithTheClockAndRepeatExactly) {
    // Each run needs its own folder, because RunSample clears the one it is given.
    const fs::path a = Folder("run-a"), b = Folder("run-b");
    test::RunResult first = RunSample(a);
    // ASSERT ends the test here, since the later steps need the pictures of a finished run.
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(fs::exists(a / "screenshot_0002.png")) << first.output;
    EXPECT_FALSE(fs::exists(a / "screenshot_0003.png")) << "one picture per half second of a one-second run";

    PixelImage early = PixelImage::LoadPng((a / "screenshot_0001.png").string());
    PixelImage late = PixelImage::LoadPng((a / "screenshot_0002.png").string());
    // The size must match the --size argument before the pixels are compared.
    ASSERT_EQ(late.Width(), 320);
    ASSERT_EQ(late.Height(), 180);
    EXPECT_GT(ImageStats::DistinctColors(late), 64) << "a drawn scene, not a cleared screen";
    EXPECT_GT(ImageStats::BrightShare(late, ImageStats::Whole(late), 0.8f), 0.002f) << "the glowing lights";
    EXPECT_GT(ImageStats::Difference(early, late, ImageStats::Whole(late)), 0.001f) << "the scene moves";

    test::RunResult second = RunSample(b);
    ASSERT_EQ(second.status, 0) << second.output;
    PixelImage again = PixelImage::LoadPng((b / "screenshot_0002.png").string());
    ASSERT_EQ(again.Width(), 320);
    // Exactly zero, with no tolerance: this compares the same moment of two separate runs, while
    // the check above compares two moments of one run.
    EXPECT_EQ(ImageStats::Difference(late, again, ImageStats::Whole(late)), 0.0f)
        << "the same seed and fixed frame time give the same picture";
}

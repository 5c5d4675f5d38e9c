/*
 * Drives a ScreenshotSchedule with made-up clock values, so no engine or image is needed, and
 * checks when a picture is due and how the files are numbered.
 */
#include "app/game/ScreenshotSchedule.h"

#include <gtest/gtest.h>

using namespace nova;

TEST(ScreenshotSchedule, OnePictureEachIntervalNumberedFromOne) {
    ScreenshotSchedule s("shots", 1.0);
    std::vector<int> dueFrames;
    double clock = 0.0;
    for (int frame = 1; frame <= 30; ++frame) {  // the engine's clock adds up 0.1 s frames
        clock += 0.1;
        if (s.IsDue(clock)) dueFrames.push_back(frame);
    }
    EXPECT_EQ(dueFrames, (std::vector<int>{10, 20, 30})) << "a sum of tenths lands a hair below the second; still due";
    // Numbering follows NextPath, not IsDue: three frames were due above, yet the first path is
    // 0001 and Taken counts the two paths handed out.
    EXPECT_EQ(s.NextPath(), "shots/screenshot_0001.png");
    EXPECT_EQ(s.NextPath(), "shots/screenshot_0002.png");
    EXPECT_EQ(s.Taken(), 2);
}

// After the picture at 2.2 the next one is due at 2.5, so missed intervals are not made up.
TEST(ScreenshotSchedule, ALongFrameTakesOnePictureAndSkipsAhead) {
    ScreenshotSchedule s("d", 0.5);
    EXPECT_FALSE(s.IsDue(0.4));
    EXPECT_TRUE(s.IsDue(2.2));   // 0.5 .. 2.0 passed in one frame
    EXPECT_FALSE(s.IsDue(2.4));
    EXPECT_TRUE(s.IsDue(2.5));
}

TEST(ScreenshotSchedule, DisabledWithoutAFolder) {
    ScreenshotSchedule s;
    EXPECT_FALSE(s.IsEnabled());
    EXPECT_FALSE(s.IsDue(100.0));
}

/*
 * Nested log captures act as a stack: the inner one alone takes the warning, and once it is
 * destroyed the outer one receives the next error.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace nova;

TEST(Log, CaptureSeesLevelsAndRestoresPreviousSink) {
    {
        LogCapture outer;
        {
            LogCapture inner;
            Log::warning("wheel {} lost", 3);
            EXPECT_TRUE(inner.contains("wheel 3 lost", LogLevel::Warning));
            EXPECT_FALSE(inner.contains("wheel 3 lost", LogLevel::Error));
        }
        Log::error("after");
        EXPECT_EQ(outer.count(LogLevel::Error), 1);
        EXPECT_FALSE(outer.contains("wheel"));
    }
}

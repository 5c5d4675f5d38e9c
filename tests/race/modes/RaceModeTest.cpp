// Race-mode helpers: the clock text, the coins-video offer and the reward counter's duration.
#include "race/modes/AbstractRaceType.h"
#include "race/reward/RewardPanel.h"

#include <gtest/gtest.h>

using namespace nova;

// Static functions are called with plain numbers, so no engine or scene is needed, and many inputs
// sit right at the limits of the rule they check.
TEST(AbstractRaceType, CalculateTimeReadsMinutesSecondsAndMilliseconds) {
    // 59.999 must not roll over to a full minute, and a negative time reads as zero.
    const std::pair<float, const char*> cases[] = {{0, "00 : 00 : 000"},       {75.5f, "01 : 15 : 500"},
                                                   {125.25f, "02 : 05 : 250"}, {59.999f, "00 : 59 : 999"},
                                                   {600, "10 : 00 : 000"},     {-3, "00 : 00 : 000"}};
    for (auto [t, text] : cases) EXPECT_EQ(AbstractRaceType::CalculateTime(t), text) << t;
}

TEST(AbstractRaceType, CoinsVideoOffersExtraCoinsBelowHalfTheRewardElseDoubling) {
    EXPECT_EQ(RaceEndFlow::CoinsVideoType(0), "Coins");
    EXPECT_EQ(RaceEndFlow::CoinsVideoType(1499), "Coins");
    EXPECT_EQ(RaceEndFlow::CoinsVideoType(1500), "DoubleCoins");
}

TEST(RewardPanel, CounterDurationFollowsTheTotalWithinHalfASecondAndTheClip) {
    EXPECT_FLOAT_EQ(RewardPanel::CounterDuration(6000, 3), 0.5f);
    // The count runs at 12000 a second: 24000 / 12000 = 2 s. The clip length caps that, but the
    // half-second minimum wins over a shorter clip.
    EXPECT_FLOAT_EQ(RewardPanel::CounterDuration(24000, 3), 2.0f);
    EXPECT_FLOAT_EQ(RewardPanel::CounterDuration(24000, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(RewardPanel::CounterDuration(24000, 0.2f), 0.5f) << "a short clip never makes the range empty";
}

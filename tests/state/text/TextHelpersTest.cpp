/*
 * Pins down the exact strings the text helpers return, comparing each result with a literal. A
 * table drives the ordinal cases, while the other tests check size tags, placeholder substitution
 * and padding directly. The tests share no state and can run in any order.
 */
#include "state/text/TextHelpers.h"

#include <gtest/gtest.h>

using namespace nova;

TEST(TextHelpers, AddOrdinalFollowsEachLanguage) {
    struct Case {
        int num;
        const char* language;
        const char* expected;
    };
    // English takes its suffix from the last digit, except that 11 to 13 keep "th" even after
    // hundreds: 101 gives "101st" but 111 gives "111th". Zero and negatives stay bare. Turkish
    // adds a dot to every number listed, negatives included. Chinese has words for 1, 3 and 10,
    // but 0 and 11 stay digits, as does any number in German or with an empty language.
    const Case cases[] = {
        {1, "English", "1st"},     {2, "English", "2nd"},       {3, "English", "3rd"},
        {4, "English", "4th"},     {11, "English", "11th"},     {12, "English", "12th"},
        {13, "English", "13th"},   {21, "English", "21st"},     {22, "English", "22nd"},
        {23, "English", "23rd"},   {101, "English", "101st"},   {111, "English", "111th"},
        {112, "English", "112th"}, {113, "English", "113th"},   {1000, "English", "1000th"},
        {0, "English", "0"},       {-1, "English", "-1"},       {-11, "English", "-11"},
        {0, "Turkish", "0."},      {1, "Turkish", "1."},        {1234, "Turkish", "1234."},
        {-2, "Turkish", "-2."},    {1, "ChineseSimplified", "第 一名"},
        {3, "ChineseSimplified", "第 三名"}, {10, "ChineseSimplified", "第 十名"},
        {11, "ChineseSimplified", "11"}, {0, "ChineseSimplified", "0"},
        {3, "German", "3"},        {21, "", "21"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextHelpers::AddOrdinal(c.num, c.language), c.expected) << c.num << " in " << c.language;
}

TEST(TextHelpers, RichTextSizeWrapsTheText) {
    EXPECT_EQ(TextHelpers::ChangeRichTextStringSize(43, "12"), "<size=43>12</size>");
    // Neither a negative size nor empty text is special: the number is printed as given and both
    // tags remain.
    EXPECT_EQ(TextHelpers::ChangeRichTextStringSize(-2, ""), "<size=-2></size>");
    EXPECT_EQ(TextHelpers::ChangeRichTextStringSize(30, "第 三名"), "<size=30>第 三名</size>");
}

TEST(TextHelpers, PlaceholderIsReplacedEverywhere) {
    const std::string amount = TextHelpers::Highlight("5,000");
    EXPECT_EQ(amount, "<color=#FF8400FF>5,000</color>");
    EXPECT_EQ(TextHelpers::ReplacePlaceholder("Rate us and earn REPLACE coins", amount),
              "Rate us and earn <color=#FF8400FF>5,000</color> coins");
    EXPECT_EQ(TextHelpers::ReplacePlaceholder("REPLACE or REPLACE", "x"), "x or x");
    // Inserted text is not searched again. A search that restarted from the beginning after each
    // substitution would never finish here.
    EXPECT_EQ(TextHelpers::ReplacePlaceholder("REPLACEREPLACE", "REPLACE"), "REPLACEREPLACE");
    EXPECT_EQ(TextHelpers::ReplacePlaceholder("no number", "1"), "no number");
    EXPECT_EQ(TextHelpers::ReplacePlaceholder("", "1"), "");
}

TEST(TextHelpers, PadRightFillsToTheWidthInUtf16Units) {
    EXPECT_EQ(TextHelpers::PadRight("", 1), " ");
    EXPECT_EQ(TextHelpers::PadRight("Comet", 1), "Comet");
    EXPECT_EQ(TextHelpers::PadRight("ab", 4), "ab  ");
    EXPECT_EQ(TextHelpers::PadRight("ş", 2), "ş ");      // one character, two bytes
    EXPECT_EQ(TextHelpers::PadRight("😀", 2), "😀");      // a surrogate pair already fills two
    // The width is a minimum, so longer text is returned uncut.
    EXPECT_EQ(TextHelpers::PadRight("x", 0), "x");
}

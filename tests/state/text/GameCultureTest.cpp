// Expected texts are what Mono 6.8 prints for ToString("N0", culture) and
// ToUpper(culture) on the same values.
#include "state/text/GameCulture.h"

#include <gtest/gtest.h>

using namespace nova;

namespace {

// One value with the text expected from each of the three cultures; T selects which FormatN0
// argument type is tested.
template <typename T>
struct N0Case {
    T value;
    const char* enUS;
    const char* trTR;
    const char* zhCN;
};

// Callers must spell out T, since it cannot be deduced from a braced list. The trace adds the
// value to each failure message, as all rows share the same three expectations.
template <typename T>
void ExpectN0(const std::vector<N0Case<T>>& cases) {
    const GameCulture en("en-US"), tr("tr-TR"), zh("zh-CN");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(en.FormatN0(c.value), c.enUS);
        EXPECT_EQ(tr.FormatN0(c.value), c.trTR);
        EXPECT_EQ(zh.FormatN0(c.value), c.zhCN);
    }
}

}  // namespace

// Two roundings happen in order: first to 15 significant digits, then to a whole number with
// halves going away from zero. So 0.49999999999999994 becomes 0.5 and then 1, and
// 4503599627370497, which has 16 digits, ends in 500 instead of 497. A result of zero carries no
// minus sign, as the rows for -0.4 and -0.0 show. NaN and the infinities read the same in all
// three cultures.
TEST(GameCulture, N0OfDoublesRoundsMidpointsAwayFromZeroAndAlwaysGroups) {
    ExpectN0<double>({
        {0.0, "0", "0", "0"},
        {0.5, "1", "1", "1"},
        {1.5, "2", "2", "2"},
        {2.5, "3", "3", "3"},
        {-0.5, "-1", "-1", "-1"},
        {-1.5, "-2", "-2", "-2"},
        {-2.5, "-3", "-3", "-3"},
        {-0.4, "0", "0", "0"},
        {-0.0, "0", "0", "0"},
        {0.49999999999999994, "1", "1", "1"},  // 15 significant digits first: 0.5
        {999.5, "1,000", "1.000", "1,000"},
        {1234.5, "1,235", "1.235", "1,235"},
        {-1234.5, "-1,235", "-1.235", "-1,235"},
        {1234567.0, "1,234,567", "1.234.567", "1,234,567"},
        {-987654321.5, "-987,654,322", "-987.654.322", "-987,654,322"},
        {1e15, "1,000,000,000,000,000", "1.000.000.000.000.000", "1,000,000,000,000,000"},
        {100000000000002.5, "100,000,000,000,003", "100.000.000.000.003", "100,000,000,000,003"},
        {12345678901234567.0, "12,345,678,901,234,600", "12.345.678.901.234.600", "12,345,678,901,234,600"},
        {1e21, "1,000,000,000,000,000,000,000", "1.000.000.000.000.000.000.000", "1,000,000,000,000,000,000,000"},
        {4503599627370497.0, "4,503,599,627,370,500", "4.503.599.627.370.500", "4,503,599,627,370,500"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN", "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity", "Infinity", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity", "-Infinity", "-Infinity"},
    });
}

// Floats must not be widened and formatted as doubles, or digits past the seventh would show. The
// literal 16777217 is not representable as a float and is stored as 16777216; cut to seven digits
// it prints as 16,777,220. 123456.7 has exactly seven digits, so only the rounding to a whole
// number changes it, to 123,457.
TEST(GameCulture, N0OfFloatsUsesSevenSignificantDigits) {
    ExpectN0<float>({
        {0.5f, "1", "1", "1"},
        {2.5f, "3", "3", "3"},
        {-2.5f, "-3", "-3", "-3"},
        {1234.5f, "1,235", "1.235", "1,235"},
        {-1234.5f, "-1,235", "-1.235", "-1,235"},
        {123456.7f, "123,457", "123.457", "123,457"},
        {16777217.0f, "16,777,220", "16.777.220", "16,777,220"},
        {3.4e10f, "34,000,000,000", "34.000.000.000", "34,000,000,000"},
    });
}

// Integers must not pass through the double path: the limits have 19 digits, and 15 significant
// digits would replace their tail with zeros. The minimum is a case of its own, because its
// magnitude does not fit in a long long and plain negation would overflow.
TEST(GameCulture, N0OfIntegersIsExact) {
    ExpectN0<long long>({
        {0LL, "0", "0", "0"},
        {-1LL, "-1", "-1", "-1"},
        {999LL, "999", "999", "999"},
        {1000LL, "1,000", "1.000", "1,000"},
        {-1234567LL, "-1,234,567", "-1.234.567", "-1,234,567"},
        {2147483647LL, "2,147,483,647", "2.147.483.647", "2,147,483,647"},
        {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808",
         "-9,223,372,036,854,775,808"},
        {std::numeric_limits<long long>::max(), "9,223,372,036,854,775,807", "9.223.372.036.854.775.807",
         "9,223,372,036,854,775,807"},
    });
    // A plain int argument, as callers pass it, must group in the same way as the long long values
    // above.
    EXPECT_EQ(GameCulture("tr-TR").FormatN0(5000), "5.000");
}

// The steps build on one object: each call starts from the culture the previous one left. The
// rejected French comes right after Turkish, so a reset to the en-US default would be noticed.
TEST(GameCulture, LanguagePicksTheCultureAndOtherLanguagesKeepIt) {
    GameCulture culture;
    EXPECT_EQ(culture.Name(), "en-US");
    EXPECT_TRUE(culture.SetFromLanguage("Turkish"));
    EXPECT_EQ(culture.Name(), "tr-TR");
    EXPECT_EQ(culture.FormatN0(3000), "3.000");
    // False means the name was not recognised, and both the name and the number format stay
    // Turkish.
    EXPECT_FALSE(culture.SetFromLanguage("French"));
    EXPECT_EQ(culture.Name(), "tr-TR");
    EXPECT_EQ(culture.FormatN0(3000), "3.000");
    EXPECT_TRUE(culture.SetFromLanguage("ChineseSimplified"));
    EXPECT_EQ(culture.Name(), "zh-CN");
    EXPECT_TRUE(culture.SetFromLanguage("English"));
    EXPECT_EQ(culture.Name(), "en-US");
    // Language names are matched with their case, so the lower-case spelling is refused although
    // English was accepted just before.
    EXPECT_FALSE(culture.SetFromLanguage("english"));
}

TEST(GameCulture, ToUpperMapsEachCharacterWithTurkishDottedI) {
    struct Case {
        const char* text;
        const char* enUS;
        const char* trTR;
        const char* zhCN;
    };
    // Each character maps to exactly one character. That is why ß stays as it is, the single
    // character ǆ turns into the single character Ǆ, and Chinese characters, which have no case,
    // come through unchanged.
    const Case cases[] = {
        {"resume", "RESUME", "RESUME", "RESUME"},
        {"istanbul ılık iğne", "ISTANBUL ILIK IĞNE", "İSTANBUL ILIK İĞNE", "ISTANBUL ILIK IĞNE"},
        {"çiçek şöyle", "ÇIÇEK ŞÖYLE", "ÇİÇEK ŞÖYLE", "ÇIÇEK ŞÖYLE"},
        {"bir ikinci", "BIR IKINCI", "BİR İKİNCİ", "BIR IKINCI"},
        {"km/h", "KM/H", "KM/H", "KM/H"},
        {"straße ǆ", "STRAßE Ǆ", "STRAßE Ǆ", "STRAßE Ǆ"},  // no expansion to SS
        {"qué pasa", "QUÉ PASA", "QUÉ PASA", "QUÉ PASA"},
        {"继续 abc", "继续 ABC", "继续 ABC", "继续 ABC"},
    };
    const GameCulture en("en-US"), tr("tr-TR"), zh("zh-CN");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(en.ToUpper(c.text), c.enUS);
        EXPECT_EQ(tr.ToUpper(c.text), c.trTR);
        EXPECT_EQ(zh.ToUpper(c.text), c.zhCN);
    }
    // Bytes that are not UTF-8 pass through.
    EXPECT_EQ(en.ToUpper(std::string("a\xFF" "b")), std::string("A\xFF" "B"));
}

/*
 * Checks how locale strings and environment variables become language names. FromLocale is tested
 * on single strings, and FromEnvironment on small maps that replace the real environment, so the
 * results do not depend on the machine.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace nova;

TEST(SystemLanguage, LocalesMapToLanguageNames) {
    // Case, encoding and modifier suffixes do not matter, and both "_" and "-" separate the parts.
    // Chinese needs more than the language code: zh_TW and zh_HK are Traditional, while plain zh
    // is Simplified. Empty, C and POSIX locales mean English, but an unrecognised code gives
    // Unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"tr_TR.UTF-8", "Turkish"},
        {"tr", "Turkish"},
        {"TR_tr", "Turkish"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseSimplified"},  // the script decides, not the region
        {"zh_TW.Big5", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"de_DE", "German"},
        {"de_AT.UTF-8@euro", "German"},
        {"fr", "French"},
        {"fr_CA.ISO-8859-1", "French"},
        {"es_ES", "Spanish"},
        {"pt-BR", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.eucJP", "Japanese"},
        {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
        {"t", "Unknown"},
        {"zhx_CN", "Unknown"},  // not Chinese just because it starts with "zh"
    };
    for (const auto& [locale, expected] : cases) EXPECT_EQ(SystemLanguage::FromLocale(locale), expected) << locale;
}

TEST(SystemLanguage, EnvironmentFollowsLocalePrecedence) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. In the third case all three are set and zh_CN
    // from LC_ALL wins.
    const Case cases[] = {
        {{{"LANG", "tr_TR.UTF-8"}}, "Turkish"},
        {{{"LANG", "tr_TR.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, "German"},
        {{{"LANG", "tr_TR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "zh_CN"}}, "ChineseSimplified"},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, "French"},  // an empty variable does not count
        {{}, "English"},
    };
    for (const Case& c : cases) {
        // Returns nullptr for an unset variable, which keeps it distinct from one that is set but
        // empty.
        auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemLanguage::FromEnvironment(get), c.expected);
    }
}

#pragma once
// The languages the game is played in, by the names stored in the settings
// and used as element names in lang.xml.
#include <string_view>

namespace nova {

struct GameLanguage {
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kTurkish = "Turkish";
    static constexpr std::string_view kChineseSimplified = "ChineseSimplified";

    static constexpr bool IsSupported(std::string_view language) {
        return language == kEnglish || language == kTurkish || language == kChineseSimplified;
    }
};

}  // namespace nova

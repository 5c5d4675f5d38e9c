/*
 * Builds small pieces of display text: rich-text tags, rank texts, placeholder replacement and
 * padding. The functions keep no state and return new strings; the language, where it matters, is
 * passed in by its GameLanguage name.
 */
#include "state/text/TextHelpers.h"

#include "state/text/GameLanguage.h"

#include <array>

namespace nova {
namespace {

// Index 0 holds rank 1, so callers subtract one.
constexpr std::array<std::string_view, 10> kChineseRanks{
    "第 一名", "第 二名", "第 三名", "第 四名", "第 五名", "第 六名", "第 七名", "第 八名", "第 九名", "第 十名"};

// The last two digits are tested first because 11 to 13 break the last-digit rule: 112 gives "th",
// while 21 gives "st". Expects a positive number.
std::string_view EnglishSuffix(int num) {
    int lastTwo = num % 100;
    if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13) return "th";
    switch (num % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

// Length in UTF-16 units, as .NET measures a string.
int Utf16Length(std::string_view text) {
    int units = 0;
    for (unsigned char c : text) {
        // Only the first byte of each character counts, so "第 三名" measures 4 units although it
        // takes 10 bytes.
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences need a surrogate pair
    }
    return units;
}

}  // namespace

std::string TextHelpers::ChangeRichTextStringSize(int fontSize, std::string_view text) {
    return "<size=" + std::to_string(fontSize) + ">" + std::string(text) + "</size>";
}

std::string TextHelpers::AddOrdinal(int num, std::string_view language) {
    const std::string number = std::to_string(num);
    if (language == GameLanguage::kTurkish) return number + ".";
    if (language == GameLanguage::kEnglish) {
        // Zero and negative numbers have no English suffix; the Turkish dot above is added to them
        // too.
        if (num <= 0) return number;
        return number + std::string(EnglishSuffix(num));
    }
    if (language == GameLanguage::kChineseSimplified && num >= 1 && num <= 10)
        return std::string(kChineseRanks[num - 1]);
    // Reached by Chinese positions outside 1 to 10 and by unknown languages: the bare number.
    return number;
}

std::string TextHelpers::Highlight(std::string_view text) {
    return std::string(kHighlightOpen) + std::string(text) + std::string(kHighlightClose);
}

std::string TextHelpers::ReplacePlaceholder(std::string_view text, std::string_view replacement) {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t found = text.find(kPlaceholder, pos);
        if (found == std::string_view::npos) break;
        out.append(text.substr(pos, found - pos));
        out.append(replacement);
        // The search resumes after the placeholder in the source text, so a "REPLACE" inside the
        // replacement is not replaced again and cannot cause an endless loop.
        pos = found + kPlaceholder.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string TextHelpers::PadRight(std::string_view text, int width) {
    std::string out(text);
    int missing = width - Utf16Length(text);
    // Longer text is returned whole, never cut. "第 三名" with width 6 gets two spaces.
    if (missing > 0) out.append(static_cast<std::size_t>(missing), ' ');
    return out;
}

}  // namespace nova

#pragma once
// Pure string helpers of the game's text: rich-text size, rank texts, the
// orange highlight and the "REPLACE" placeholder of localized texts.
#include <string>
#include <string_view>

namespace nova {

class TextHelpers {
public:
    static constexpr std::string_view kHighlightOpen = "<color=#FF8400FF>";
    static constexpr std::string_view kHighlightClose = "</color>";
    static constexpr std::string_view kPlaceholder = "REPLACE";

    /// "<size=" + fontSize + ">" + text + "</size>".
    static std::string ChangeRichTextStringSize(int fontSize, std::string_view text);
    /// The rank text of a 1-based position in the language: "1st", "12th", "3.", "第 三名".
    /// Numbers are plain decimal, without grouping.
    static std::string AddOrdinal(int num, std::string_view language);
    /// text wrapped in the orange highlight colour.
    static std::string Highlight(std::string_view text);
    /// Every "REPLACE" in text replaced by replacement.
    static std::string ReplacePlaceholder(std::string_view text, std::string_view replacement);
    /// Left-aligned in a field of width characters, as .NET's "{0,-width}" pads.
    static std::string PadRight(std::string_view text, int width);
};

}  // namespace nova

#pragma once
// Rich-text markup: <color=#RRGGBBAA> (or #RRGGBB, or a few colour names),
// <size=N> and <b>, nested in any order. A close tag must match the innermost
// open tag; tags that are unknown, malformed, unmatched or left open are kept as
// literal text, so a broken string still shows everything it contains.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

struct TextSpan {
    std::u32string text;
    bool hasColor = false;
    Color color;       // valid when hasColor
    int size = 0;      // 0: the text's own size
    bool bold = false;

    bool SameStyle(const TextSpan& o) const {
        return hasColor == o.hasColor && (!hasColor || color == o.color) && size == o.size && bold == o.bold;
    }
};

class RichText {
public:
    // Largest size accepted in a <size=N> tag; larger values are malformed.
    static constexpr int MaxTagSize = 2000;

    static std::vector<TextSpan> Parse(std::string_view markup);
    // The text with the well-formed tags removed (what a reader sees).
    static std::string Strip(std::string_view markup);
    // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace nova

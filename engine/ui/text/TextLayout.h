#pragma once
// Lays a (rich) UTF-8 string out in a rectangle: best fit, wrapping, line
// spacing, one of nine alignments. Output is positioned glyph quads in the
// rectangle's space (origin at its lower-left corner, y up, in canvas units)
// with atlas coordinates; the glyphs are rendered at size × scale pixels.
#include "engine/core/Math.h"
#include "engine/ui/text/TextAnchor.h"

#include <string_view>
#include <vector>

namespace nova {

class Font;
class FontLibrary;

struct TextSettings {
    const Font* font = nullptr;  // null: the library's default font
    int fontSize = 14;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    Color color;
    bool richText = true;
    float width = 100;
    float height = 30;
    float scale = 1;  // screen pixels per canvas unit
};

struct GlyphQuad {
    Vec2 min;    // lower-left corner
    Vec2 max;    // upper-right corner
    Vec2 uvMin;  // atlas coordinates of the lower-left corner
    Vec2 uvMax;
    int page = 0;
    Color color;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int fontSizeUsed = 0;
    int lineCount = 0;
    int truncatedLines = 0;
    float preferredWidth = 0;   // widest line before wrapping limits
    float preferredHeight = 0;  // height of all lines
    bool fits = true;
};

class TextLayout {
public:
    static void Build(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                      TextLayoutResult& out);
};

}  // namespace nova

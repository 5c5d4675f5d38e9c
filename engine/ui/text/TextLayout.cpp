/*
 * Lays text out in stages that share the builder's character and line arrays. Collect resolves
 * each character to a glyph with its advance at size 1, BreakLines turns those into lines for a
 * given size, and Emit places the kept lines and fetches their glyphs from the atlas. Because
 * advances scale linearly, best fit can try many sizes without asking the fonts again. Lines hold
 * indices into chars_, so Collect must come first and the lines must be rebuilt whenever the size
 * changes.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {

struct LayoutChar {
    char32_t cp = 0;
    ResolvedGlyph glyph;
    float emAdvance = 0;  // advance at size 1
    int fixedSize = 0;    // from a <size> tag; 0 = the text's size
    int span = 0;
};

// A range of chars_ with its measurements. Trailing spaces stay in the range but do not count in
// width.
struct Line {
    int begin = 0;
    int end = 0;  // exclusive, without the line break
    float width = 0;
    float ascent = 0;
    float descent = 0;  // positive, below the baseline
    float advanceHeight = 0;  // line height times spacing
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Scripts written without spaces: a line may break between any two of these.
bool IsIdeographic(char32_t c) {
    // The first range also takes in kana and CJK punctuation; the others add Hangul syllables,
    // compatibility ideographs, full-width forms and the supplementary ideographs.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line (Chinese full-width marks and ASCII).
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0x300D: case 0x300F: case 0xFF09: case '!': case '?': case ',': case '.': case ':': case ';':
        case ')':
            return true;
        default:
            return false;
    }
}

// Holds the state of one layout. It keeps references to the library and the settings, so both must
// outlive it.
class Builder {
public:
    Builder(FontLibrary& fonts, const TextSettings& s) : fonts_(fonts), s_(s) {}

    void Run(std::string_view text, TextLayoutResult& out) {
        // The result may be reused between calls, so each field is reset; without a font it stays
        // empty with fits true.
        out.quads.clear();
        out.fontSizeUsed = 0;
        out.lineCount = 0;
        out.truncatedLines = 0;
        out.preferredWidth = 0;
        out.preferredHeight = 0;
        out.fits = true;
        primary_ = s_.font ? s_.font : fonts_.Default();
        if (!primary_) return;
        Collect(text);

        int size = std::max(s_.fontSize, 1);
        if (s_.bestFit) size = BestFitSize();
        out.fontSizeUsed = size;

        // Needed even after best fit, whose last attempt may have been a size that failed and left
        // its lines here.
        BreakLines(size, lines_);
        float total = TotalHeight(lines_);
        // fits and the preferred sizes describe all the wrapped lines, before any are dropped.
        out.fits = Fits(lines_);
        for (const Line& l : lines_) out.preferredWidth = std::max(out.preferredWidth, l.width);
        out.preferredHeight = total;

        size_t kept = lines_.size();
        if (s_.verticalOverflow == VerticalWrapMode::Truncate) {
            // Always keep the first line: an overly tight rectangle should not
            // make the text vanish.
            while (kept > 1 && TotalHeight(lines_, kept) > s_.height + 0.01f) --kept;
            out.truncatedLines = static_cast<int>(lines_.size() - kept);
            // Measured again so that alignment places only the lines that remain.
            total = TotalHeight(lines_, kept);
        }
        out.lineCount = static_cast<int>(kept);
        Emit(size, kept, total, out);
    }

private:
    void Collect(std::string_view text) {
        chars_.clear();
        spans_.clear();
        if (s_.richText) {
            spans_ = RichText::Parse(text);
        } else {
            TextSpan plain;
            plain.text = Utf8::Decode(text);
            spans_.push_back(std::move(plain));
        }
        for (int si = 0; si < static_cast<int>(spans_.size()); ++si) {
            const TextSpan& span = spans_[si];
            for (size_t i = 0; i < span.text.size(); ++i) {
                char32_t cp = span.text[i];
                if (cp == '\r') {
                    // "\r\n" gives one break, from its '\n'; a '\r' on its own becomes a break
                    // itself.
                    if (i + 1 < span.text.size() && span.text[i + 1] == '\n') continue;
                    cp = '\n';
                }
                if (cp == '\t') cp = ' ';
                LayoutChar c;
                c.cp = cp;
                c.span = si;
                c.fixedSize = span.size;
                // A line break keeps a null font and zero advance. BreakLines leaves it out of
                // every line, so Emit never dereferences that font.
                if (cp != '\n') {
                    c.glyph = fonts_.Resolve(*primary_, cp, span.bold);
                    c.emAdvance = c.glyph.font->Advance(c.glyph.glyph, 1.0f);
                    if (c.glyph.syntheticBold) c.emAdvance += Font::BoldExtra(1.0f);
                }
                chars_.push_back(c);
            }
        }
    }

    // A size set by a tag wins over base, so best fit does not shrink such characters.
    float SizeOf(const LayoutChar& c, int base) const { return static_cast<float>(c.fixedSize ? c.fixedSize : base); }

    void FinishLine(Line& line, int base, std::vector<Line>& lines) const {
        float width = 0, trailing = 0;
        float maxSize = 0;
        for (int i = line.begin; i < line.end; ++i) {
            const float sz = SizeOf(chars_[i], base);
            const float adv = chars_[i].emAdvance * sz;
            width += adv;
            // Runs of spaces add up until a visible character resets them. Advances 5, 5, 3, 3 for
            // "ab" and two spaces give a total of 16, trailing 6 and a line width of 10, which
            // keeps centred and right-aligned text from shifting.
            trailing = IsSpace(chars_[i].cp) ? trailing + adv : 0;
            maxSize = std::max(maxSize, sz);
        }
        // An empty line has no characters to measure, so it takes the height of the base size.
        if (maxSize == 0) maxSize = static_cast<float>(base);
        line.width = width - trailing;
        // Metrics come from the primary font even where a fallback face supplies glyphs, so line
        // spacing does not depend on which face was used.
        line.ascent = primary_->Ascender(maxSize);
        line.descent = -primary_->Descender(maxSize);
        line.advanceHeight = primary_->LineHeight(maxSize) * s_.lineSpacing;
        lines.push_back(line);
    }

    // Greedy wrapping: characters are added until one passes the limit, then the line ends at the
    // latest break, or right before that character if there is none. At least one line is
    // produced, even for empty text, and a final '\n' adds an empty one.
    void BreakLines(int base, std::vector<Line>& lines) const {
        lines.clear();
        const bool wrap = s_.horizontalOverflow == HorizontalWrapMode::Wrap;
        // The small margin keeps float rounding from wrapping text that exactly fills the width.
        const float limit = s_.width + 0.01f;
        Line line;
        float x = 0;
        int lastBreak = -1;  // a line may end after this index
        const int n = static_cast<int>(chars_.size());
        for (int i = 0; i < n; ++i) {
            const LayoutChar& c = chars_[i];
            if (c.cp == '\n') {
                line.end = i;
                FinishLine(line, base, lines);
                line = Line{};
                line.begin = i + 1;
                x = 0;
                lastBreak = -1;
                continue;
            }
            const float adv = c.emAdvance * SizeOf(c, base);
            // Spaces may hang over the edge instead of wrapping. Requiring i > line.begin leaves
            // at least one character on the line, so a rectangle narrower than a glyph still makes
            // progress.
            if (wrap && x + adv > limit && i > line.begin && !IsSpace(c.cp)) {
                int cut = (lastBreak >= line.begin) ? lastBreak + 1 : i;
                line.end = cut;
                FinishLine(line, base, lines);
                line = Line{};
                line.begin = cut;
                x = 0;
                // Characters after the break move to the new line and are measured again. With a
                // width of 30 and advances of 10, "a bc" overflows at 'c': the cut falls before
                // 'b', x restarts at 10, and 'c' brings it to 20. None of the moved characters
                // allows a break, as lastBreak was the latest.
                for (int k = cut; k < i; ++k) x += chars_[k].emAdvance * SizeOf(chars_[k], base);
                lastBreak = -1;
            }
            x += adv;
            // A break between two characters needs an ideographic one on either side, and the next
            // must be allowed to start a line.
            const bool nextBreaksOk = i + 1 < n && !NoBreakBefore(chars_[i + 1].cp) &&
                                      (IsIdeographic(chars_[i + 1].cp) || IsIdeographic(c.cp));
            if (IsSpace(c.cp) || nextBreaksOk) lastBreak = i;
        }
        line.end = n;
        FinishLine(line, base, lines);
    }

    static float TotalHeight(const std::vector<Line>& lines, size_t count = SIZE_MAX) {
        count = std::min(count, lines.size());
        if (count == 0) return 0;
        // From the top of the first line to the bottom of the last. Three lines with ascent 12,
        // descent 4 and advance 20 give 12 + 20 + 20 + 4 = 56. Emit steps its baselines the same
        // way, so the two must change together.
        float h = lines[0].ascent;
        for (size_t k = 1; k < count; ++k) h += lines[k].advanceHeight;
        return h + lines[count - 1].descent;
    }

    bool Fits(const std::vector<Line>& lines) const {
        if (TotalHeight(lines) > s_.height + 0.01f) return false;
        // Checked when wrapping too, since a single wide character can exceed the rectangle.
        for (const Line& l : lines)
            if (l.width > s_.width + 0.01f) return false;
        return true;
    }

    // Binary search for the largest size that fits, taking it that sizes below a fitting one fit
    // as well. For 10 to 40 it tries 25, then 33 if that fits or 17 if not. When nothing fits it
    // returns the lower bound; when minSize exceeds maxSize, only maxSize is tried, raised to 1 if
    // lower.
    int BestFitSize() {
        const int lo0 = std::max(1, std::min(s_.minSize, s_.maxSize));
        const int hi0 = std::max(lo0, s_.maxSize);
        int lo = lo0, hi = hi0, best = lo0;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            BreakLines(mid, lines_);
            if (Fits(lines_)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return best;
    }

    void Emit(int base, size_t kept, float total, TextLayoutResult& out) {
        const float scale = s_.scale > 0 ? s_.scale : 1.0f;
        // y points up, so top is the upper edge of the text block. For height 30 and total 20,
        // middle alignment gives 15 + 10 = 25, leaving 5 above and below.
        float top = s_.height;
        switch (s_.alignment) {
            case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
                top = s_.height * 0.5f + total * 0.5f;
                break;
            case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
                top = total;
                break;
            default:
                break;
        }
        float baseline = 0;
        GlyphAtlas& atlas = fonts_.Atlas();
        for (size_t li = 0; li < kept; ++li) {
            const Line& line = lines_[li];
            baseline = li == 0 ? top - line.ascent : baseline - line.advanceHeight;
            float x = 0;
            switch (s_.alignment) {
                case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
                    x = (s_.width - line.width) * 0.5f;
                    break;
                case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
                    x = s_.width - line.width;
                    break;
                default:
                    break;
            }
            // Snapped to whole pixels for sharp glyphs. baseline itself stays unrounded, so
            // rounding errors do not build up from line to line; the pen position x is treated
            // likewise.
            const float baselinePx = std::round(baseline * scale);
            for (int i = line.begin; i < line.end; ++i) {
                const LayoutChar& c = chars_[i];
                const float size = SizeOf(c, base);
                if (!IsSpace(c.cp)) {
                    // Rendered at screen size, then divided by scale below to return to canvas
                    // units, so one atlas texel covers one screen pixel.
                    const int px = static_cast<int>(std::lround(size * scale));
                    const AtlasGlyph& g = atlas.Get(*c.glyph.font, c.glyph.glyph, px, c.glyph.syntheticBold);
                    if (g.page >= 0) {
                        GlyphQuad q;
                        const float left = (std::round(x * scale) + g.bearingX) / scale;
                        const float topY = (baselinePx + g.bearingY) / scale;
                        q.min = {left, topY - g.height / scale};
                        q.max = {left + g.width / scale, topY};
                        // v is swapped because atlas rows run downwards: the quad's lower edge
                        // takes v1, the bottom row.
                        q.uvMin = {g.u0, g.v1};
                        q.uvMax = {g.u1, g.v0};
                        q.page = g.page;
                        const TextSpan& span = spans_[c.span];
                        if (span.hasColor) {
                            q.color = span.color;
                            // A tag replaces the colour, but the text's alpha still multiplies in,
                            // so fading the text fades coloured spans too: 0.5 on 0.5 gives 0.25.
                            q.color.a *= s_.color.a;
                        } else {
                            q.color = s_.color;
                        }
                        out.quads.push_back(q);
                    }
                }
                // Runs for spaces and undrawn glyphs too, as they still take up width.
                x += c.emAdvance * size;
            }
        }
    }

    FontLibrary& fonts_;
    const TextSettings& s_;
    const Font* primary_ = nullptr;
    std::vector<TextSpan> spans_;
    std::vector<LayoutChar> chars_;
    std::vector<Line> lines_;
};

}  // namespace

void TextLayout::Build(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                       TextLayoutResult& out) {
    Builder(fonts, settings).Run(text, out);
}

}  // namespace nova

/*
 * Exercises the path from font lookup through line layout to positioned glyph quads, and the atlas
 * that stores rendered glyphs. Most tests fill a TextSettings, build a layout and inspect the
 * quads and totals, using fonts loaded once for the whole fixture. Layout coordinates run from the
 * lower left of the text box with y upward, so the first line has the highest y. Exact glyph
 * shapes depend on the font, so measured positions are compared with tolerances, while counts and
 * chosen sizes are compared exactly. The atlas and load-failure tests make their own library to
 * start from a fresh state.
 */
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nova;

namespace {

// The limits start inside out so that the first quad replaces all four. A layout without quads
// leaves them that way, so callers need text that draws something.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds BoundsOf(const TextLayoutResult& r) {
    Bounds b;
    for (const auto& q : r.quads) {
        b.minX = std::min(b.minX, q.min.x);
        b.minY = std::min(b.minY, q.min.y);
        b.maxX = std::max(b.maxX, q.max.x);
        b.maxY = std::max(b.maxY, q.max.y);
    }
    return b;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // The fonts are loaded on first use and shared by the fixture's tests, which saves reading the
    // files again for each one. The library is deliberately never deleted, so its lifetime does
    // not depend on the order in which statics are destroyed.
    static FontLibrary& Fonts() {
        static FontLibrary* lib = [] {
            auto* l = new FontLibrary();
            l->RegisterDefaults();
            return l;
        }();
        return *lib;
    }
    // Each call starts from an empty result, so nothing from an earlier layout can leak into the
    // comparison.
    TextLayoutResult Layout(const std::string& text, TextSettings s) {
        TextLayoutResult r;
        TextLayout::Build(Fonts(), text, s, r);
        return r;
    }
};

}  // namespace

TEST_F(TextLayoutTest, EveryLanguageFindsItsGlyphs) {
    Font* dejavu = Fonts().Find(FontLibrary::DefaultFontName);
    Font* zenhei = Fonts().Find(FontLibrary::ChineseFontName);
    ASSERT_NE(dejavu, nullptr);
    ASSERT_NE(zenhei, nullptr);
    for (char32_t cp : std::u32string(U"ğĞıİşŞçÇöÖüÜ")) {
        auto r = Fonts().Resolve(*dejavu, cp, false);
        EXPECT_EQ(r.font, dejavu);
        // Glyph index 0 is the font's missing-glyph box, so a non-zero index proves that the face
        // really has the character.
        EXPECT_NE(r.glyph, 0u);
    }
    // Chinese falls back from DejaVu to Zen Hei, and Turkish from Zen Hei to
    // whichever face has it.
    for (char32_t cp : std::u32string(U"中文游戏设置")) {
        auto r = Fonts().Resolve(*dejavu, cp, false);
        EXPECT_EQ(r.font, zenhei);
        EXPECT_NE(r.glyph, 0u);
    }
    for (char32_t cp : std::u32string(U"ğİış")) EXPECT_NE(Fonts().Resolve(*zenhei, cp, false).glyph, 0u);
    // Bold uses DejaVu's own bold face rather than a synthesised one.
    auto bold = Fonts().Resolve(*dejavu, U'A', true);
    EXPECT_NE(bold.font, dejavu);
    EXPECT_FALSE(bold.syntheticBold);
    // The face that supplies the Chinese character has no bold partner here, so the lookup must
    // report that bold has to be imitated.
    EXPECT_TRUE(Fonts().Resolve(*dejavu, U'中', true).syntheticBold);
}

// Each row is laid out with best fit and then again at fixed sizes. The chosen size must fit and
// the next whole size up must not, which together prove that it is the largest.
TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s;
    s.width = 200;
    s.height = 60;
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    struct Row {
        const char* text;
        bool wrap;
    };
    for (const Row& row : {Row{"Short", true}, Row{"A much longer sentence that has to wrap over lines", true},
                           Row{"A long single line that cannot wrap", false}, Row{"设置语言游戏", true}}) {
        SCOPED_TRACE(row.text);
        s.horizontalOverflow = row.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        const auto fit = Layout(row.text, s);
        ASSERT_GE(fit.fontSizeUsed, s.minSize);
        ASSERT_LE(fit.fontSizeUsed, s.maxSize);
        EXPECT_TRUE(fit.fits);
        TextSettings fixed = s;
        fixed.bestFit = false;
        fixed.fontSize = fit.fontSizeUsed;
        EXPECT_TRUE(Layout(row.text, fixed).fits);
        // At the maximum, one size larger might still fit the box, so the check only applies when
        // the box was the limit.
        if (fit.fontSizeUsed < s.maxSize) {
            fixed.fontSize = fit.fontSizeUsed + 1;
            EXPECT_FALSE(Layout(row.text, fixed).fits);
        }
    }
    // A short text is capped by the maximum, not by the box.
    s.maxSize = 20;
    EXPECT_EQ(Layout("Hi", s).fontSizeUsed, 20);
    // Nothing fits: the minimum size is used and the text is still drawn.
    s.width = 10;
    s.height = 5;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const auto tiny = Layout("Overflowing", s);
    // Best fit never goes below the minimum, even when that size overflows; the result reports the
    // failure through its fits flag.
    EXPECT_EQ(tiny.fontSizeUsed, s.minSize);
    EXPECT_FALSE(tiny.fits);
    EXPECT_FALSE(tiny.quads.empty());
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlock) {
    TextSettings s;
    s.width = 300;
    s.height = 100;
    s.fontSize = 20;
    struct Row {
        TextAnchor anchor;
        int col;  // 0 left, 1 centre, 2 right
        int row;  // 0 top, 1 middle, 2 bottom
    };
    const Row rows[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.anchor));
        s.alignment = r.anchor;
        // Capital H has no descender and a flat top and bottom, so the ink bounds follow the
        // placed block closely. The vertical tolerance is wider because line height includes space
        // above and below the letters.
        const Bounds b = BoundsOf(Layout("HHHH", s));
        const float cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
        if (r.col == 0) { EXPECT_NEAR(b.minX, 0, 4); }
        if (r.col == 1) { EXPECT_NEAR(cx, 150, 4); }
        if (r.col == 2) { EXPECT_NEAR(b.maxX, 300, 4); }
        if (r.row == 0) { EXPECT_NEAR(b.maxY, 100, 6); }
        if (r.row == 1) { EXPECT_NEAR(cy, 50, 6); }
        if (r.row == 2) { EXPECT_NEAR(b.minY, 0, 6); }
    }
}

TEST_F(TextLayoutTest, WrapsWordsAndIdeographsWithinTheWidth) {
    TextSettings s;
    s.width = 120;
    s.height = 1000;
    s.fontSize = 16;
    for (const char* text : {"the quick brown fox jumps over the lazy dog", "Oyundan ayrılmak istediğinize emin misiniz",
                             "您确定要退出游戏吗请再想一想", "Supercalifragilisticexpialidocious"}) {
        SCOPED_TRACE(text);
        // The Chinese sample has no spaces and the last sample is one long word, so getting more
        // than one line from them requires breaks between ideographs and, as a last resort, inside
        // a word.
        const auto r = Layout(text, s);
        EXPECT_GT(r.lineCount, 1);
        EXPECT_LE(r.preferredWidth, s.width + 0.01f);
        const Bounds b = BoundsOf(r);
        // Ink may reach slightly past a glyph's advance width, so the drawn bounds get 2 units of
        // slack while the measured width gets almost none.
        EXPECT_LE(b.maxX, s.width + 2);
        EXPECT_GE(b.minX, -2);
    }
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Layout("the quick brown fox jumps over the lazy dog", s).lineCount, 1);
    // Explicit newlines still break lines when wrapping is off, and "\r\n" counts as one break,
    // giving three lines rather than four.
    EXPECT_EQ(Layout("one\ntwo\r\nthree", s).lineCount, 3);
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFitButKeepsTheFirst) {
    TextSettings s;
    s.width = 500;
    s.fontSize = 20;
    s.height = 50;
    const auto r = Layout("one\ntwo\nthree\nfour", s);
    // Kept and dropped lines must add up to the four in the input. At size 20 a height of 50 has
    // room for two lines at most.
    EXPECT_EQ(r.lineCount + r.truncatedLines, 4);
    EXPECT_GE(r.truncatedLines, 2);
    s.height = 2;
    // Not even one line fits in a height of 2, yet the first is kept so that the text does not
    // vanish.
    EXPECT_EQ(Layout("one\ntwo", s).lineCount, 1);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Layout("one\ntwo", s).lineCount, 2);
}

TEST_F(TextLayoutTest, RichTextSetsColourSizeAndLineSpacing) {
    TextSettings s;
    s.width = 500;
    s.height = 200;
    s.fontSize = 20;
    s.color = Color(1, 1, 1, 0.5f);
    const auto r = Layout("<color=#FF0000FF>A</color>B<size=40>C</size>", s);
    // The tags must produce no quads of their own; the checks below rely on indices 0, 1 and 2
    // being A, B and C.
    ASSERT_EQ(r.quads.size(), 3u);
    // The tag's alpha of 1 is multiplied by the text's 0.5, so fading a whole label also fades its
    // coloured parts.
    EXPECT_EQ(r.quads[0].color, Color(1, 0, 0, 0.5f));  // tag colour, faded with the text
    EXPECT_EQ(r.quads[1].color, s.color);
    const float hB = r.quads[1].max.y - r.quads[1].min.y;
    const float hC = r.quads[2].max.y - r.quads[2].min.y;
    // The sizes 40 and 20 give a ratio of 2. The tolerance covers the two letters having slightly
    // different shapes.
    EXPECT_NEAR(hC / hB, 2.0f, 0.25f);
    // Without rich text the tags are drawn.
    s.richText = false;
    EXPECT_GT(Layout("<b>x</b>", s).quads.size(), 1u);
    // Line spacing scales the distance between baselines.
    s.richText = true;
    auto gap = [&](float spacing) {
        s.lineSpacing = spacing;
        const auto two = Layout("H\nH", s);
        // Both lines hold the same letter, so the difference between their lower edges equals the
        // distance between baselines. The first line is higher, which makes the result positive.
        return two.quads[0].min.y - two.quads[1].min.y;
    };
    EXPECT_NEAR(gap(2.0f), 2 * gap(1.0f), 1.0f);
}

TEST_F(TextLayoutTest, CanvasScaleRendersSharperGlyphsAtTheSameLayoutSize) {
    TextSettings s;
    s.width = 500;
    s.height = 100;
    s.fontSize = 20;
    const auto one = Layout("W", s);
    s.scale = 2;
    const auto two = Layout("W", s);
    ASSERT_EQ(one.quads.size(), 1u);
    ASSERT_EQ(two.quads.size(), 1u);
    const auto& q1 = one.quads[0];
    const auto& q2 = two.quads[0];
    // The quad stays the same size in layout units, while the texture area behind it grows with
    // the scale. The factor of 1.6 sits below the ideal 2 to allow for rounding to whole pixels.
    EXPECT_NEAR(q2.max.x - q2.min.x, q1.max.x - q1.min.x, 1.0f);
    EXPECT_GT((q2.uvMax.x - q2.uvMin.x), 1.6f * (q1.uvMax.x - q1.uvMin.x));
}

TEST(GlyphAtlas, AddsPagesWhenFullAndKeepsPlacedGlyphs) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.RegisterDefaults());
    // A page this small cannot hold the alphabet at 40 pixels, so the loop below is sure to need
    // more pages.
    GlyphAtlas atlas(128);
    const Font& f = *fonts.Default();
    // The first glyph is copied, so its position can still be compared after later glyphs have
    // made the atlas grow. It must be on page 0, because the checks further down read that page
    // directly.
    const AtlasGlyph first = atlas.Get(f, f.GlyphIndex(U'A'), 40, false);
    ASSERT_EQ(first.page, 0);
    for (char32_t c = U'a'; c <= U'z'; ++c) atlas.Get(f, f.GlyphIndex(c), 40, false);
    EXPECT_GT(atlas.Pages().size(), 1u);
    const AtlasGlyph again = atlas.Get(f, f.GlyphIndex(U'A'), 40, false);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    // The coverage landed where the glyph says and the page reports the change.
    const AtlasPage& p = atlas.Pages()[0];
    // Counts pixels above half coverage inside the glyph's own rectangle. An empty or misplaced
    // bitmap would leave the count near zero.
    int ink = 0;
    for (int y = first.y; y < first.y + first.height; ++y)
        for (int x = first.x; x < first.x + first.width; ++x) ink += p.pixels[y * p.width + x] > 128;
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(p.IsDirty());
    atlas.ClearDirty(0);
    EXPECT_FALSE(atlas.Pages()[0].IsDirty());
    // A space has nothing to draw; an absurd size is clamped, not rendered huge.
    EXPECT_EQ(atlas.Get(f, f.GlyphIndex(U' '), 20, false).page, -1);
    // The limit is twice the maximum pixel size because a glyph's bitmap can be taller than its
    // nominal size.
    EXPECT_LE(atlas.Get(f, f.GlyphIndex(U'B'), 100000, false).height, GlyphAtlas::MaxPixelSize * 2);
}

TEST(FontLibraryErrors, MissingFontFilesAreLoggedNotFatal) {
    FontLibrary fonts;
    EXPECT_EQ(fonts.Load("nope", "/no/such/font.ttf"), nullptr);
    // The first load fails because the path does not exist; this one opens a real file whose
    // contents are not a font. Both must return null.
    EXPECT_EQ(fonts.Load("notafont", NOVA_SOURCE_DIR "/CMakeLists.txt"), nullptr);
    TextSettings s;
    TextLayoutResult r;
    TextLayout::Build(fonts, "text", s, r);  // no font at all: nothing drawn, no crash
    EXPECT_TRUE(r.quads.empty());
}

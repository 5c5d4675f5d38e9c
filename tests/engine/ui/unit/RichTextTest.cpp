/*
 * Pins down how markup becomes styled spans and how UTF-8 bytes become code points. A table of
 * exact cases covers nesting, crossed tags and bad values, and random input then checks the
 * general rule that a tag which does not take effect stays visible as text. Parsed text is held as
 * code points, so the tests encode it back to UTF-8 before comparing it with the byte strings they
 * started from.
 */
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Utf8.h"

#include <gtest/gtest.h>

#include <random>

using namespace nova;

namespace {

// Size 0 stands for no size tag, which is why the parser has to treat a tag asking for size 0 as
// plain text.
struct ExpectedSpan {
    std::string text;
    std::string color;  // "" = no colour, else "#RRGGBBAA"
    int size;
    bool bold;
};

// Adding 0.5 before the cast rounds to the nearest byte, so a channel parsed from 0x84 (132 / 255)
// prints as 84 again even if the float lands just below 132. The nine characters and the
// terminator fit in the buffer.
std::string Hex(const Color& c) {
    auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

struct Case {
    const char* markup;
    std::vector<ExpectedSpan> spans;
};

}  // namespace

// Closing a tag restores the enclosing style rather than the default: in the nested size case, "c"
// returns to 10 after the inner 30 ends. Rejected tags join the text around them, so a malformed
// case yields one span, not several. Six colour digits mean full opacity, so #00ff00 comes out as
// #00FF00FF.
TEST(RichText, ParsesTagsAndKeepsMalformedOnesAsText) {
    const std::vector<Case> cases = {
        {"plain", {{"plain", "", 0, false}}},
        {"<color=#FF8400FF>5,000</color> !", {{"5,000", "#FF8400FF", 0, false}, {" !", "", 0, false}}},
        {"<color=#00ff00>ok</color>", {{"ok", "#00FF00FF", 0, false}}},
        {"<size=40>3rd</size>  desc", {{"3rd", "", 40, false}, {"  desc", "", 0, false}}},
        {"<b>bold</b>", {{"bold", "", 0, true}}},
        // nested both ways round
        {"<b><color=#FF0000FF>x</color></b>", {{"x", "#FF0000FF", 0, true}}},
        {"<color=#FF0000FF><b>x</b>y</color>", {{"x", "#FF0000FF", 0, true}, {"y", "#FF0000FF", 0, false}}},
        {"<size=20><color=#0000FFFF><b>a</b></color>b</size>c",
         {{"a", "#0000FFFF", 20, true}, {"b", "", 20, false}, {"c", "", 0, false}}},
        {"<size=10>a<size=30>b</size>c</size>", {{"a", "", 10, false}, {"b", "", 30, false}, {"c", "", 10, false}}},
        // unclosed and unopened tags are text
        {"<b>open", {{"<b>open", "", 0, false}}},
        {"close</b>", {{"close</b>", "", 0, false}}},
        {"<size=300>A/B", {{"<size=300>A/B", "", 0, false}}},
        // crossed tags: the close that does not match the innermost open is text,
        // and so is the open left behind
        {"<b><color=#FF0000FF>x</b></color>", {{"<b>", "", 0, false}, {"x</b>", "#FF0000FF", 0, false}}},
        // malformed values
        {"<color=#GG0000FF>x</color>", {{"<color=#GG0000FF>x</color>", "", 0, false}}},
        {"<color=#FFF>x</color>", {{"<color=#FFF>x</color>", "", 0, false}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", "", 0, false}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", "", 0, false}}},
        {"<size=-5>x</size>", {{"<size=-5>x</size>", "", 0, false}}},
        {"<size=99999>x</size>", {{"<size=99999>x</size>", "", 0, false}}},
        {"a < b > c", {{"a < b > c", "", 0, false}}},
        {"<<b>x</b>", {{"<", "", 0, false}, {"x", "", 0, true}}},
        {"<i>x</i>", {{"<i>x</i>", "", 0, false}}},
        {"<", {{"<", "", 0, false}}},
        {"<color=red>r</color>", {{"r", "#FF0000FF", 0, false}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto spans = RichText::Parse(c.markup);
        // This must be an assertion that ends the test, since the loop below indexes both lists
        // with the same counter.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Utf8::Encode(spans[i].text), c.spans[i].text);
            // A span without a colour compares as an empty string, so it cannot pass for one
            // coloured black or transparent.
            EXPECT_EQ(spans[i].hasColor ? Hex(spans[i].color) : "", c.spans[i].color);
            EXPECT_EQ(spans[i].size, c.spans[i].size);
            EXPECT_EQ(spans[i].bold, c.spans[i].bold);
        }
    }
}

TEST(RichText, StripKeepsTurkishAndChineseText) {
    EXPECT_EQ(RichText::Strip("<color=#FF8400FF>5.000</color> ALTIN <b>kazanıldı</b>"), "5.000 ALTIN kazanıldı");
    EXPECT_EQ(RichText::Strip("<size=30>第3</size>名"), "第3名");
}

// Random tag soup: parsing never crashes and, when no tag pairs up, every byte
// of the input is drawn.
TEST(RichText, TagSoupNeverLosesText) {
    // The pieces mix whole tags with fragments that can join into tags, plus a two-byte letter so
    // that lengths in bytes and in characters differ.
    const char* pieces[] = {"<", ">", "/", "b", "=", "#", "color", "size", "1", "F", "x", " ", "<b>", "</size>", "ğ"};
    // The fixed seed makes a failing input come up again on the next run.
    std::mt19937 rng(7);
    for (int n = 0; n < 2000; ++n) {
        std::string s;
        const int len = static_cast<int>(rng() % 12);
        for (int k = 0; k < len; ++k) s += pieces[rng() % std::size(pieces)];
        const auto spans = RichText::Parse(s);
        size_t total = 0;
        for (const auto& sp : spans) total += Utf8::Encode(sp.text).size();
        // Parsing may only remove tags, so the drawn bytes can never outnumber the input bytes.
        EXPECT_LE(total, s.size());
        const bool anyStyled = std::any_of(spans.begin(), spans.end(),
                                           [](const TextSpan& sp) { return sp.bold || sp.hasColor || sp.size; });
        // A styled span proves that some tag pair was consumed. Only without one can the stripped
        // text be expected to equal the input exactly.
        if (!anyStyled) {
            EXPECT_EQ(RichText::Strip(s), s) << s;
        }
    }
}

// Each bad byte becomes one replacement character and decoding resumes at the next byte, so the
// "z" after FF survives. C0 AF is a two-byte spelling of "/", which must be refused even though
// its bits decode to a valid character.
TEST(Utf8, BadBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("a\xC4\x9F"), U"a\u011F");           // ğ
    EXPECT_EQ(Utf8::Decode("\xE4\xB8\xAD"), U"\u4E2D");           // 中
    EXPECT_EQ(Utf8::Decode("\xE4\xB8"), U"\uFFFD\uFFFD");         // truncated
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");         // overlong
    EXPECT_EQ(Utf8::Decode("\xFFz"), U"\uFFFDz");
    EXPECT_EQ(Utf8::Encode(U"İstanbul 中文"), "İstanbul 中文");
}

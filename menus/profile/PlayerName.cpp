/*
 * Makes a typed name fit to store by dropping unwanted characters, trimming blanks and limiting
 * the length, with the fallback if nothing is left.
 */
#include "menus/profile/PlayerName.h"

#include "engine/ui/text/Utf8.h"

namespace nova {

namespace {

bool Dropped(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == U'<' || c == U'>' || c == U'/' ||
           c == 0x2028 || c == 0x2029;
}

bool Space(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

std::u32string Trimmed(const std::u32string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && Space(s[b])) ++b;
    while (e > b && Space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string PlayerName::Clean(std::string_view typed, const std::string& fallback) {
    std::u32string kept;
    // Works on code points, so the limit does not count bytes or cut a UTF-8 sequence apart.
    for (char32_t c : Utf8::Decode(typed))
        if (!Dropped(c)) kept.push_back(c);
    kept = Trimmed(kept);
    // A cut can end on a blank, hence the second trim.
    if (kept.size() > kMaxLength) kept = Trimmed(kept.substr(0, kMaxLength));
    return kept.empty() ? fallback : Utf8::Encode(kept);
}

}  // namespace nova

#pragma once
// UTF-8 decoding for text layout. Invalid or truncated sequences decode to
// U+FFFD, one per bad byte, so damaged strings still draw something.
#include <string>
#include <string_view>

namespace nova::Utf8 {

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codepoint);
std::string Encode(std::u32string_view text);

}  // namespace nova::Utf8

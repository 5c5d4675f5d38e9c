/*
 * Encodes integers, strings and characters as bytes appended to bytes_, in the forms NrbfInput
 * reads back.
 */
#include "engine/serial/NrbfOutput.h"

namespace nova {

void NrbfOutput::Fixed(std::uint64_t v, int size) {
    // Only the low size bytes are kept, lowest first: 0x1234 with size 2 gives 34 12.
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void NrbfOutput::LengthPrefixedString(std::string_view text) {
    std::uint64_t length = text.size();
    // Runs at least once, so empty text still writes a 0 length byte; 300 gives AC 02.
    do {
        std::uint8_t b = length & 0x7f;
        length >>= 7;
        if (length) b |= 0x80;
        bytes_.push_back(b);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NrbfOutput::Utf8Char(std::uint32_t cp) {
    if (cp < 0x80) {
        U8(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
        // 0xE9 splits into 3 and 0x29, giving C3 A9.
        U8(static_cast<std::uint8_t>(0xc0 | (cp >> 6)));
        U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        U8(static_cast<std::uint8_t>(0xe0 | (cp >> 12)));
        U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
        U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3f)));
    } else {
        U8(static_cast<std::uint8_t>(0xf0 | (cp >> 18)));
        U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3f)));
        U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
        U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3f)));
    }
}

}  // namespace nova

/*
 * Reads integers, strings and characters in sequence through one forward-moving cursor, pos_. Each
 * read passes Need, directly or through U8, before it touches the buffer, so pos_ stays within the
 * span and Remaining cannot wrap.
 */
#include "engine/serial/NrbfInput.h"

#include "engine/serial/NrbfError.h"

#include <fmt/format.h>

namespace nova {

void NrbfInput::Need(std::size_t count) const {
    // Comparing with Remaining avoids computing pos_ + count, which could wrap for a huge count.
    if (count > Remaining())
        throw NrbfError(fmt::format("stream is cut short: {} more bytes needed at offset {}, {} left", count, pos_,
                                    Remaining()));
}

std::uint8_t NrbfInput::U8() {
    Need(1);
    return bytes_[pos_++];
}

std::uint64_t NrbfInput::Fixed(int size) {
    Need(static_cast<std::size_t>(size));
    std::uint64_t v = 0;
    // The lowest byte comes first: 34 12 gives 0x1234. The cast comes before the shift because the
    // upper bytes of an 8-byte value would not fit in an int.
    for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(size);
    return v;
}

std::int32_t NrbfInput::I32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4)));
}

std::string NrbfInput::LengthPrefixedString() {
    const std::size_t start = pos_;
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        // Five groups carry 35 bits, so the 64-bit sum is exact when the range check below sees
        // it. AC 02 gives 0x2c + (2 << 7) = 300.
        if (group == 5) throw NrbfError(fmt::format("string length at offset {} runs over five bytes", start));
        std::uint8_t b = U8();
        length |= static_cast<std::uint64_t>(b & 0x7f) << (7 * group);
        if (!(b & 0x80)) break;
    }
    if (length > 0x7fffffffu)
        throw NrbfError(fmt::format("string length {} at offset {} is out of range", length, start));
    // Checked before the string is built, so a false length allocates nothing.
    Need(static_cast<std::size_t>(length));
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    return s;
}

std::uint32_t NrbfInput::Utf8Char() {
    const std::size_t start = pos_;
    std::uint8_t b = U8();
    int extra = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) return b;
    if ((b & 0xe0) == 0xc0) { extra = 1; cp = b & 0x1f; }
    else if ((b & 0xf0) == 0xe0) { extra = 2; cp = b & 0x0f; }
    else if ((b & 0xf8) == 0xf0) { extra = 3; cp = b & 0x07; }
    else throw NrbfError(fmt::format("bad UTF-8 character at offset {}", start));
    // Each following byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    for (int i = 0; i < extra; ++i) {
        std::uint8_t c = U8();
        if ((c & 0xc0) != 0x80) throw NrbfError(fmt::format("bad UTF-8 character at offset {}", start));
        cp = (cp << 6) | (c & 0x3f);
    }
    return cp;
}

}  // namespace nova

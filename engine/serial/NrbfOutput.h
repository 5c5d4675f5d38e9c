/*
 * Collects output bytes in one owned buffer, which bytes() exposes by reference so that a caller
 * can change it or move it out.
 */
#pragma once
// Little-endian writes into a growing byte buffer.
#include <cstdint>
#include <string_view>
#include <vector>

namespace nova {

class NrbfOutput {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    // Writes the two's complement bits, so -1 becomes four 0xff bytes.
    void i32(std::int32_t v) { fixed(static_cast<std::uint32_t>(v), 4); }
    void fixed(std::uint64_t v, int size);
    void lengthPrefixedString(std::string_view text);
    void utf8Char(std::uint32_t codePoint);

    std::vector<std::uint8_t>& bytes() { return bytes_; }
    void reserve(std::size_t n) { bytes_.reserve(n); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace nova

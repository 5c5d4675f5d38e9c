/*
 * Collects output in one vector, which the write calls extend in call order and Bytes exposes for
 * the caller to change or take.
 */
#pragma once
// Little-endian writes into a growing byte buffer.
#include <cstdint>
#include <string_view>
#include <vector>

namespace nova {

class NrbfOutput {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    // The unsigned cast avoids sign extension; -1 becomes FF FF FF FF.
    void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v), 4); }
    void Fixed(std::uint64_t v, int size);
    void LengthPrefixedString(std::string_view text);
    void Utf8Char(std::uint32_t codePoint);

    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    void Reserve(std::size_t n) { bytes_.reserve(n); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace nova

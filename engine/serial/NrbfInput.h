#pragma once
// Bounds-checked little-endian reads from a byte buffer. Every read that would
// pass the end throws NrbfError naming the offset.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nova {

class NrbfInput {
public:
    explicit NrbfInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8();
    std::int32_t I32();
    std::uint64_t Fixed(int size);  // 1, 2, 4 or 8 bytes, zero-extended
    // A LengthPrefixedString: 7-bit length groups (at most 5), then UTF-8 bytes.
    std::string LengthPrefixedString();
    // One UTF-8 encoded character, as a code point.
    std::uint32_t Utf8Char();

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    void Need(std::size_t count) const;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace nova

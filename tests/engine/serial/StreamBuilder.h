/*
 * Assembles binary serialization streams byte by byte, so that tests can state exactly what the
 * reader receives or the writer should produce. The basic calls append to one buffer, and the
 * record helpers are built from them; each returns the builder, so calls chain in stream order.
 * Nothing checks ids, counts or record order, which lets a test write unusual streams but leaves
 * it to supply the values after a class record.
 */
#pragma once
// Hand-built MS-NRBF byte streams for tests.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace nova::test {

class StreamBuilder {
public:
    StreamBuilder& u8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    StreamBuilder& raw(std::initializer_list<std::uint8_t> bs) {
        bytes_.insert(bytes_.end(), bs.begin(), bs.end());
        return *this;
    }
    StreamBuilder& i32(std::int32_t v) {
        // Lowest byte first, whatever the host's byte order. The unsigned cast keeps the shift
        // free of sign bits; -1 gives four bytes of 0xff.
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // LengthPrefixedString.
    StreamBuilder& str(std::string_view s) {
        std::uint64_t n = s.size();
        // Seven bits go out per byte, lowest first, with the top bit set while more follow: 200
        // becomes 0xc8 0x01. The loop runs at least once, so length 0 still writes its byte.
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            bytes_.push_back(b);
        } while (n);
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    StreamBuilder& library(std::int32_t id, std::string_view name = "Lib") { return u8(12).i32(id).str(name); }
    // ClassWithMembersAndTypes with Int32 members only.
    StreamBuilder& intClass(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                            std::int32_t library) {
        u8(5).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) str(m);
        // All the type codes come first (0 is Primitive), then one primitive code per member (8 is
        // Int32).
        for (std::size_t i = 0; i < members.size(); ++i) u8(0);
        for (std::size_t i = 0; i < members.size(); ++i) u8(8);
        return i32(library);
    }
    // ClassWithMembersAndTypes with Object members only (values are records).
    StreamBuilder& objectClass(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                               std::int32_t library) {
        u8(5).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) str(m);
        for (std::size_t i = 0; i < members.size(); ++i) u8(2);
        return i32(library);
    }
    StreamBuilder& ref(std::int32_t id) { return u8(9).i32(id); }
    StreamBuilder& end() { return u8(11); }
    // Returns a copy, so the builder can be extended afterwards.
    std::vector<std::uint8_t> build() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace nova::test

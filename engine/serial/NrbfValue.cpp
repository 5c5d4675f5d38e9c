/*
 * Builds values and reads them back. Primitives of fixed size and Char keep their raw bits in
 * bits_, while references and Decimals use node_ instead. The typed reads go through Expect, so a
 * mismatch throws rather than reinterpreting bits.
 */
#include "engine/serial/NrbfValue.h"

#include "engine/serial/NrbfError.h"

#include <bit>
#include <fmt/format.h>

namespace nova {

NrbfValue NrbfValue::Reference(NrbfNodeId node) {
    NrbfValue v;
    v.kind_ = Kind::Reference;
    v.node_ = node;
    return v;
}

NrbfValue NrbfValue::FromBits(NrbfPrimitiveType type, std::uint64_t bits) {
    NrbfValue v;
    v.kind_ = Kind::Primitive;
    v.type_ = type;
    v.bits_ = bits;
    return v;
}

NrbfValue NrbfValue::Boolean(bool b) {
    return FromBits(NrbfPrimitiveType::Boolean, b ? 1 : 0);
}

// Going through uint32 avoids sign extension: -1 is stored as 0x00000000FFFFFFFF, with the upper
// half zero.
NrbfValue NrbfValue::Int32(std::int32_t i) {
    return FromBits(NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(i));
}

NrbfValue NrbfValue::Int64(std::int64_t i) {
    return FromBits(NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(i));
}

NrbfValue NrbfValue::Single(float f) {
    return FromBits(NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(f));
}

NrbfValue NrbfValue::Float64(double d) {
    return FromBits(NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(d));
}

// bits_ stays 0, so comparing two Decimals compares text node ids, not the text.
NrbfValue NrbfValue::Decimal(NrbfNodeId textNode) {
    NrbfValue v;
    v.kind_ = Kind::Primitive;
    v.type_ = NrbfPrimitiveType::Decimal;
    v.node_ = textNode;
    return v;
}

// Reports any reference as "an object", even when the node is a string or an array.
void NrbfValue::Expect(NrbfPrimitiveType type) const {
    if (IsPrimitive(type)) return;
    std::string found = IsNull() ? "null" : IsReference() ? "an object" : std::string(NrbfPrimitiveName(type_));
    throw NrbfError(fmt::format("expected a {} value, found {}", NrbfPrimitiveName(type), found));
}

bool NrbfValue::AsBoolean() const {
    Expect(NrbfPrimitiveType::Boolean);
    return bits_ != 0;
}

std::int32_t NrbfValue::AsInt32() const {
    Expect(NrbfPrimitiveType::Int32);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}

float NrbfValue::AsSingle() const {
    Expect(NrbfPrimitiveType::Single);
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}

double NrbfValue::AsDouble() const {
    Expect(NrbfPrimitiveType::Double);
    return std::bit_cast<double>(bits_);
}

}  // namespace nova

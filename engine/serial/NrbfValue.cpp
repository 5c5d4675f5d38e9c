/*
 * Packs each primitive into one 64-bit field beside its type tag, and unpacks it again only when
 * the tag matches exactly. Factories leave the fields they don't use at their defaults, which the
 * defaulted operator== relies on. Floats are kept as bit patterns, so 0.0 and -0.0 compare
 * unequal.
 */
#include "engine/serial/NrbfValue.h"

#include "engine/serial/NrbfError.h"

#include <bit>
#include <fmt/format.h>

namespace nova {

NrbfValue NrbfValue::reference(NrbfNodeId node) {
    NrbfValue v;
    v.kind_ = Kind::Reference;
    v.node_ = node;
    return v;
}

NrbfValue NrbfValue::fromBits(NrbfPrimitiveType type, std::uint64_t bits) {
    NrbfValue v;
    v.kind_ = Kind::Primitive;
    v.type_ = type;
    v.bits_ = bits;
    return v;
}

NrbfValue NrbfValue::boolean(bool b) {
    return fromBits(NrbfPrimitiveType::Boolean, b ? 1 : 0);
}

NrbfValue NrbfValue::int32(std::int32_t i) {
    // Going through uint32 keeps the upper half zero: -1 is stored as 0x00000000FFFFFFFF, not as
    // 64 set bits.
    return fromBits(NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(i));
}

NrbfValue NrbfValue::int64(std::int64_t i) {
    return fromBits(NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(i));
}

NrbfValue NrbfValue::single(float f) {
    return fromBits(NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(f));
}

NrbfValue NrbfValue::float64(double d) {
    return fromBits(NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(d));
}

// Equality compares the text node's id, not the text itself.
NrbfValue NrbfValue::decimal(NrbfNodeId textNode) {
    NrbfValue v;
    v.kind_ = Kind::Primitive;
    v.type_ = NrbfPrimitiveType::Decimal;
    v.node_ = textNode;
    return v;
}

// Nothing is converted: asInt32 on an Int64 throws, even if the number would fit.
void NrbfValue::expect(NrbfPrimitiveType type) const {
    if (isPrimitive(type)) return;
    std::string found = isNull() ? "null" : isReference() ? "an object" : std::string(nrbfPrimitiveName(type_));
    throw NrbfError(fmt::format("expected a {} value, found {}", nrbfPrimitiveName(type), found));
}

bool NrbfValue::asBoolean() const {
    expect(NrbfPrimitiveType::Boolean);
    return bits_ != 0;
}

std::int32_t NrbfValue::asInt32() const {
    expect(NrbfPrimitiveType::Int32);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}

float NrbfValue::asSingle() const {
    expect(NrbfPrimitiveType::Single);
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}

double NrbfValue::asDouble() const {
    expect(NrbfPrimitiveType::Double);
    return std::bit_cast<double>(bits_);
}

}  // namespace nova

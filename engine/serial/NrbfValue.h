#pragma once
// One value in a member slot or array element: null, a primitive, or a reference
// to a node of the graph (a string, object or array).
#include "engine/serial/NrbfTypes.h"

#include <cstdint>
#include <limits>

namespace nova {

using NrbfNodeId = std::uint32_t;
inline constexpr NrbfNodeId kNrbfNoNode = std::numeric_limits<NrbfNodeId>::max();

class NrbfValue {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    NrbfValue() = default;
    static NrbfValue Null() { return NrbfValue(); }
    static NrbfValue Reference(NrbfNodeId node);
    static NrbfValue Boolean(bool v);
    static NrbfValue Int32(std::int32_t v);
    static NrbfValue Int64(std::int64_t v);
    static NrbfValue Single(float v);
    static NrbfValue Float64(double v);
    // Any fixed-size Primitive (and Char, as a code point) from its raw bits.
    static NrbfValue FromBits(NrbfPrimitiveType type, std::uint64_t bits);
    // A Decimal, whose text lives in a string node of the same graph.
    static NrbfValue Decimal(NrbfNodeId textNode);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }
    bool IsPrimitive(NrbfPrimitiveType type) const { return IsPrimitive() && type_ == type; }
    bool IsReference() const { return kind_ == Kind::Reference; }

    NrbfPrimitiveType PrimitiveType() const { return type_; }
    std::uint64_t Bits() const { return bits_; }
    // The node a reference points to, or the text node of a Decimal.
    NrbfNodeId Node() const { return node_; }

    // Typed reads; each throws NrbfError when the value is not of that type.
    bool AsBoolean() const;
    std::int32_t AsInt32() const;
    float AsSingle() const;
    double AsDouble() const;

    bool operator==(const NrbfValue&) const = default;

private:
    void Expect(NrbfPrimitiveType type) const;

    Kind kind_ = Kind::Null;
    NrbfPrimitiveType type_ = NrbfPrimitiveType::None;
    std::uint64_t bits_ = 0;
    NrbfNodeId node_ = kNrbfNoNode;
};

}  // namespace nova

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
    static NrbfValue null() { return NrbfValue(); }
    static NrbfValue reference(NrbfNodeId node);
    static NrbfValue boolean(bool v);
    static NrbfValue int32(std::int32_t v);
    static NrbfValue int64(std::int64_t v);
    static NrbfValue single(float v);
    static NrbfValue float64(double v);
    // Any fixed-size primitive (and Char, as a code point) from its raw bits.
    static NrbfValue fromBits(NrbfPrimitiveType type, std::uint64_t bits);
    // A Decimal, whose text lives in a string node of the same graph.
    static NrbfValue decimal(NrbfNodeId textNode);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isPrimitive() const { return kind_ == Kind::Primitive; }
    bool isPrimitive(NrbfPrimitiveType type) const { return isPrimitive() && type_ == type; }
    bool isReference() const { return kind_ == Kind::Reference; }

    NrbfPrimitiveType primitiveType() const { return type_; }
    std::uint64_t bits() const { return bits_; }
    // The node a reference points to, or the text node of a Decimal.
    NrbfNodeId node() const { return node_; }

    // Typed reads; each throws NrbfError when the value is not of that type.
    bool asBoolean() const;
    std::int32_t asInt32() const;
    float asSingle() const;
    double asDouble() const;

    bool operator==(const NrbfValue&) const = default;

private:
    void expect(NrbfPrimitiveType type) const;

    Kind kind_ = Kind::Null;
    NrbfPrimitiveType type_ = NrbfPrimitiveType::None;
    std::uint64_t bits_ = 0;
    NrbfNodeId node_ = kNrbfNoNode;
};

}  // namespace nova

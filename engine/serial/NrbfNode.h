#pragma once
// One object of a graph: a string, a class instance, or an array.
#include "engine/serial/NrbfClassInfo.h"
#include "engine/serial/NrbfValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nova {

enum class NrbfNodeKind : std::uint8_t {
    Unresolved,      // referenced but not (yet) defined; never left in a finished graph
    String,
    Object,
    PrimitiveArray,  // elements stored densely in `primitives`
    ObjectArray,     // non-null elements stored sparsely in `items`
};

struct NrbfNode {
    NrbfNodeKind kind = NrbfNodeKind::Unresolved;
    // The id the object had in the stream it was read from; 0 for built graphs.
    std::int32_t objectId = 0;

    // String
    std::string text;

    // Object
    std::shared_ptr<const NrbfClassInfo> classInfo;
    std::vector<NrbfValue> members;  // one per member of classInfo
    // A value type (an enum value, a struct): written inline where it is used,
    // with a negative id, and never shared.
    bool valueType = false;

    // Arrays
    NrbfArrayShape shape = NrbfArrayShape::Single;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // one per dimension (all 0 unless an offset shape)
    NrbfMemberType elementType;
    std::vector<NrbfValue> primitives;
    // Index and value of each non-null element, in increasing index order. Null
    // runs take no memory, so a declared length cannot make the reader allocate.
    std::vector<std::pair<std::uint32_t, NrbfValue>> items;

    // Number of elements (product of the lengths).
    std::uint64_t ElementCount() const {
        std::uint64_t n = 1;
        for (std::int32_t l : lengths) n *= static_cast<std::uint64_t>(l < 0 ? 0 : l);
        return lengths.empty() ? 0 : n;
    }
    // Element `index` of an array (null for a gap).
    NrbfValue Element(std::uint64_t index) const;
};

}  // namespace nova

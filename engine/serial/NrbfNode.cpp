/*
 * Looks up array elements by index in either storage form.
 */
#include "engine/serial/NrbfNode.h"

#include <algorithm>

namespace nova {

NrbfValue NrbfNode::Element(std::uint64_t index) const {
    if (kind == NrbfNodeKind::PrimitiveArray)
        return index < primitives.size() ? primitives[index] : NrbfValue::Null();
    // Needs items sorted by index: with entries 0 and 2, a search for 1 lands on 2, differs, and
    // gives null.
    auto it = std::lower_bound(items.begin(), items.end(), index,
                               [](const auto& item, std::uint64_t i) { return item.first < i; });
    if (it != items.end() && it->first == index) return it->second;
    return NrbfValue::Null();
}

}  // namespace nova

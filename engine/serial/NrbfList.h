#pragma once
// The runtime's generic list class, System.Collections.Generic.List`1, as it is
// serialized: members _items (an array whose length is the capacity), _size and
// _version.
#include "engine/serial/NrbfGraph.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

class NrbfList {
public:
    static constexpr std::string_view kClassPrefix = "System.Collections.Generic.List`1[[";

    // "System.Collections.Generic.List`1[[E, library]]".
    static std::string ClassName(std::string_view elementType, std::string_view library);
    // The element class named inside a list class name ("E"), or nullopt when the
    // name is not a List`1.
    static std::optional<std::string> ElementTypeName(std::string_view listClassName);
    // Capacity after `count` single Add calls on a new list: 0, 4, 8, 16, ...
    static std::uint32_t CapacityAfterAdds(std::size_t count);
    // The layout of List<E>.
    static std::shared_ptr<const NrbfClassInfo> ClassInfo(const std::string& elementType, const std::string& library);

    // The first _size elements of a list object. Throws NrbfError when the node is
    // not a well-formed list.
    static std::vector<NrbfValue> Items(const NrbfGraph& graph, const NrbfNode& list);
};

// Builds lists the way the runtime leaves them after one Add per element, so the
// written bytes match its own: capacity 4, 8, ... with a null tail, _version equal
// to the number of adds, and one shared empty array per element type for empty
// lists.
class NrbfListBuilder {
public:
    explicit NrbfListBuilder(NrbfGraph& graph) : graph_(graph) {}
    NrbfValue Build(const std::string& elementType, const std::string& library, std::vector<NrbfValue> items);

private:
    NrbfGraph& graph_;
    std::vector<std::pair<std::string, NrbfNodeId>> emptyArrays_;
};

}  // namespace nova

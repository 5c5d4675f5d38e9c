/*
 * Walks two graphs in step from their roots, breadth first, and describes the first difference as
 * text; an empty string means that none was found. Two maps, one for each direction, record which
 * node stands for which, and a pair is queued only when it is first made, so shared nodes are
 * checked once and cycles end. Comparing a reference only pairs its two nodes; their contents are
 * compared later, when the pair leaves the queue. Nodes that cannot be reached from the roots are
 * not looked at.
 */
#pragma once
// Structural comparison of two graphs from their roots, requiring the same
// sharing: a node reached twice in one must be one node in the other.
#include "engine/serial/NrbfGraph.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace nova::test {

inline std::string compareGraphs(const NrbfGraph& a, const NrbfGraph& b) {
    std::unordered_map<NrbfNodeId, NrbfNodeId> map;
    std::unordered_map<NrbfNodeId, NrbfNodeId> back;
    std::deque<std::pair<NrbfNodeId, NrbfNodeId>> todo;
    // False when either node already has another partner. `back` catches sharing that exists only
    // in b: if a's strings 3 and 4 are both node 7 in b, pair(3, 7) succeeds, but pair(4, 7) finds
    // 7 taken.
    auto pair = [&](NrbfNodeId x, NrbfNodeId y) -> bool {
        auto it = map.find(x);
        auto jt = back.find(y);
        if (it == map.end() && jt == back.end()) {
            map[x] = y;
            back[y] = x;
            todo.emplace_back(x, y);
            return true;
        }
        return it != map.end() && it->second == y;
    };
    auto sameValue = [&](const NrbfValue& x, const NrbfValue& y) -> bool {
        if (x.kind() != y.kind()) return false;
        if (x.IsPrimitive()) {
            if (x.PrimitiveType() != y.PrimitiveType()) return false;
            // A Decimal holds the id of a text node, and ids may differ between the graphs, so the
            // texts are compared.
            if (x.PrimitiveType() == NrbfPrimitiveType::Decimal) return a.Node(x.Node()).text == b.Node(y.Node()).text;
            // Comparing bits lets a NaN equal itself and tells -0.0 from 0.0.
            return x.Bits() == y.Bits();
        }
        if (x.IsReference()) return pair(x.Node(), y.Node());
        return true;
    };
    if (!pair(a.Root(), b.Root())) return "roots differ";
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        const NrbfNode& n = a.Node(x);
        const NrbfNode& m = b.Node(y);
        const std::string at = "node with id " + std::to_string(n.objectId) + "/" + std::to_string(m.objectId);
        if (n.kind != m.kind) return at + ": kinds differ";
        switch (n.kind) {
            case NrbfNodeKind::String:
                if (n.text != m.text) return at + ": texts differ";
                break;
            case NrbfNodeKind::Object:
                if (!(*n.classInfo == *m.classInfo)) return at + ": classes differ (" + n.classInfo->name + ")";
                if (n.valueType != m.valueType) return at + ": value-type flags differ";
                if (n.members.size() != m.members.size()) return at + ": member counts differ";
                for (std::size_t i = 0; i < n.members.size(); ++i)
                    if (!sameValue(n.members[i], m.members[i]))
                        return at + ": member " + n.classInfo->memberNames[i] + " differs";
                break;
            case NrbfNodeKind::PrimitiveArray:
            case NrbfNodeKind::ObjectArray:
                if (n.shape != m.shape || n.lengths != m.lengths || n.lowerBounds != m.lowerBounds ||
                    !(n.elementType == m.elementType))
                    return at + ": array layouts differ";
                // Equal sizes keep the index into m in range in both loops below.
                if (n.primitives.size() != m.primitives.size() || n.items.size() != m.items.size())
                    return at + ": element counts differ";
                for (std::size_t i = 0; i < n.primitives.size(); ++i)
                    if (!sameValue(n.primitives[i], m.primitives[i])) return at + ": element differs";
                // Items are pairs of index and value, compared in stored order.
                for (std::size_t i = 0; i < n.items.size(); ++i)
                    if (n.items[i].first != m.items[i].first || !sameValue(n.items[i].second, m.items[i].second))
                        return at + ": element " + std::to_string(n.items[i].first) + " differs";
                break;
            default: return at + ": unresolved";
        }
    }
    return "";
}

}  // namespace nova::test

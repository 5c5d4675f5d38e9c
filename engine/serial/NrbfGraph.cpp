/*
 * Builds the object graph by appending nodes to one vector and handing out their positions as ids.
 * The add methods each fill a node and pass it to addNode, while stringValue and enumValue also
 * wrap the new id in a reference ready for a member or element slot. A reference returned by
 * node() or referenced() lasts only until the next node is added, because the vector may move its
 * contents.
 */
#include "engine/serial/NrbfGraph.h"

#include "engine/serial/NrbfError.h"

#include <fmt/format.h>

#include <map>
#include <mutex>

namespace nova {

// The id is the index of the new last node, so the first node gets 0. The class removes no nodes,
// which keeps earlier ids valid as the graph grows.
NrbfNodeId NrbfGraph::addNode(NrbfNode node) {
    nodes_.push_back(std::move(node));
    return static_cast<NrbfNodeId>(nodes_.size() - 1);
}

NrbfNodeId NrbfGraph::addString(std::string text) {
    NrbfNode n;
    n.kind = NrbfNodeKind::String;
    n.text = std::move(text);
    return addNode(std::move(n));
}

// Members must be in the order of classInfo's memberNames, since nothing here checks or sorts
// them.
NrbfNodeId NrbfGraph::addObject(std::shared_ptr<const NrbfClassInfo> classInfo, std::vector<NrbfValue> members,
                                bool valueType) {
    NrbfNode n;
    n.kind = NrbfNodeKind::Object;
    n.classInfo = std::move(classInfo);
    n.members = std::move(members);
    n.valueType = valueType;
    return addNode(std::move(n));
}

NrbfNodeId NrbfGraph::addPrimitiveArray(NrbfPrimitiveType type, std::vector<NrbfValue> elements) {
    NrbfNode n;
    n.kind = NrbfNodeKind::PrimitiveArray;
    n.lengths = {static_cast<std::int32_t>(elements.size())};
    n.lowerBounds = {0};
    n.elementType = NrbfMemberType::primitive(type);
    n.primitives = std::move(elements);
    return addNode(std::move(n));
}

// Items must arrive sorted by index, because NrbfNode::element finds them by binary search.
NrbfNodeId NrbfGraph::addObjectArray(NrbfMemberType elementType, std::uint32_t length,
                                     std::vector<std::pair<std::uint32_t, NrbfValue>> items) {
    NrbfNode n;
    n.kind = NrbfNodeKind::ObjectArray;
    n.lengths = {static_cast<std::int32_t>(length)};
    n.lowerBounds = {0};
    n.elementType = std::move(elementType);
    n.items = std::move(items);
    return addNode(std::move(n));
}

NrbfValue NrbfGraph::stringValue(const std::optional<std::string>& text) {
    if (!text) return NrbfValue::null();
    if (text->empty()) {
        if (emptyString_ == kNrbfNoNode) emptyString_ = addString("");
        return NrbfValue::reference(emptyString_);
    }
    return NrbfValue::reference(addString(*text));
}

NrbfValue NrbfGraph::enumValue(const std::string& enumClass, const std::string& library, std::int32_t value) {
    // Enum layouts are few and immutable: share one per class and library.
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const NrbfClassInfo>> layouts;
    std::shared_ptr<const NrbfClassInfo> layout;
    {
        std::lock_guard lock(mutex);
        // The lookup inserts an empty slot for a new key, so it needs the lock as much as the
        // filling does.
        auto& slot = layouts[{enumClass, library}];
        if (!slot) {
            auto info = std::make_shared<NrbfClassInfo>();
            info->name = enumClass;
            info->libraryName = library;
            info->memberNames = {"value__"};
            info->memberTypes = {NrbfMemberType::primitive(NrbfPrimitiveType::Int32)};
            slot = std::move(info);
        }
        // Copying the pointer out lets addObject run after the lock is released.
        layout = slot;
    }
    return NrbfValue::reference(addObject(std::move(layout), {NrbfValue::int32(value)}, true));
}

const NrbfNode& NrbfGraph::node(NrbfNodeId id) const {
    if (id >= nodes_.size()) throw NrbfError(fmt::format("no node {} in the graph", id));
    return nodes_[id];
}

NrbfNode& NrbfGraph::node(NrbfNodeId id) {
    if (id >= nodes_.size()) throw NrbfError(fmt::format("no node {} in the graph", id));
    return nodes_[id];
}

// A reference to an id outside the graph throws through node() and does not give nullptr.
const NrbfNode* NrbfGraph::referenced(const NrbfValue& value) const {
    if (!value.isReference()) return nullptr;
    return &node(value.node());
}

}  // namespace nova

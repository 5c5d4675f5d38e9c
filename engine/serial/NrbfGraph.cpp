/*
 * Builds and looks up the nodes of an object graph. The typed Add methods each fill in a node and
 * pass it to AddNode, which appends it to nodes_ and returns its index as the id. StringValue and
 * EnumValue go one step further and wrap the new id in a reference value, ready to be stored as a
 * member. Lookups go through Node, which throws on an id outside the graph.
 */
#include "engine/serial/NrbfGraph.h"

#include "engine/serial/NrbfError.h"

#include <fmt/format.h>

#include <map>
#include <mutex>

namespace nova {

// Nodes are only appended, so an id stays valid as the graph grows. A reference obtained from Node
// does not: push_back may move the storage, so fetch it again after adding.
NrbfNodeId NrbfGraph::AddNode(NrbfNode node) {
    nodes_.push_back(std::move(node));
    return static_cast<NrbfNodeId>(nodes_.size() - 1);
}

NrbfNodeId NrbfGraph::AddString(std::string text) {
    NrbfNode n;
    n.kind = NrbfNodeKind::String;
    n.text = std::move(text);
    return AddNode(std::move(n));
}

NrbfNodeId NrbfGraph::AddObject(std::shared_ptr<const NrbfClassInfo> classInfo, std::vector<NrbfValue> members,
                                bool valueType) {
    NrbfNode n;
    n.kind = NrbfNodeKind::Object;
    n.classInfo = std::move(classInfo);
    n.members = std::move(members);
    n.valueType = valueType;
    return AddNode(std::move(n));
}

NrbfNodeId NrbfGraph::AddPrimitiveArray(NrbfPrimitiveType type, std::vector<NrbfValue> elements) {
    NrbfNode n;
    n.kind = NrbfNodeKind::PrimitiveArray;
    n.lengths = {static_cast<std::int32_t>(elements.size())};
    n.lowerBounds = {0};
    n.elementType = NrbfMemberType::Primitive(type);
    n.primitives = std::move(elements);
    return AddNode(std::move(n));
}

// The array is sparse: length 5 with items at 1 and 3 leaves elements 0, 2 and 4 null.
NrbfNodeId NrbfGraph::AddObjectArray(NrbfMemberType elementType, std::uint32_t length,
                                     std::vector<std::pair<std::uint32_t, NrbfValue>> items) {
    NrbfNode n;
    n.kind = NrbfNodeKind::ObjectArray;
    n.lengths = {static_cast<std::int32_t>(length)};
    n.lowerBounds = {0};
    n.elementType = std::move(elementType);
    n.items = std::move(items);
    return AddNode(std::move(n));
}

NrbfValue NrbfGraph::StringValue(const std::optional<std::string>& text) {
    if (!text) return NrbfValue::Null();
    if (text->empty()) {
        if (emptyString_ == kNrbfNoNode) emptyString_ = AddString("");
        return NrbfValue::Reference(emptyString_);
    }
    // Text that is not empty gets a new node on each call, so two calls with the same text give
    // two separate string objects.
    return NrbfValue::Reference(AddString(*text));
}

NrbfValue NrbfGraph::EnumValue(const std::string& enumClass, const std::string& library, std::int32_t value) {
    // Enum layouts are few and immutable: share one per class and library.
    static std::mutex mutex;
    // Shared by all graphs in the process, hence the mutex.
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const NrbfClassInfo>> layouts;
    std::shared_ptr<const NrbfClassInfo> layout;
    {
        std::lock_guard lock(mutex);
        auto& slot = layouts[{enumClass, library}];
        if (!slot) {
            auto info = std::make_shared<NrbfClassInfo>();
            info->name = enumClass;
            info->libraryName = library;
            info->memberNames = {"value__"};
            info->memberTypes = {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)};
            slot = std::move(info);
        }
        // Copying the pointer out lets the lock end before the node is added. The layout is
        // shared, but each call still adds its own object node.
        layout = slot;
    }
    return NrbfValue::Reference(AddObject(std::move(layout), {NrbfValue::Int32(value)}, true));
}

const NrbfNode& NrbfGraph::Node(NrbfNodeId id) const {
    if (id >= nodes_.size()) throw NrbfError(fmt::format("no node {} in the graph", id));
    return nodes_[id];
}

NrbfNode& NrbfGraph::Node(NrbfNodeId id) {
    if (id >= nodes_.size()) throw NrbfError(fmt::format("no node {} in the graph", id));
    return nodes_[id];
}

// Null means the value is not a reference; a reference to an id outside the graph throws instead.
const NrbfNode* NrbfGraph::Referenced(const NrbfValue& value) const {
    if (!value.IsReference()) return nullptr;
    return &Node(value.Node());
}

}  // namespace nova

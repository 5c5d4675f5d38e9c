#pragma once
// An object graph as one MS-NRBF stream holds it: nodes addressed by index, and
// the root. Object identity is node identity: a node referenced from two places
// is one shared object.
#include "engine/serial/NrbfNode.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nova {

class NrbfGraph {
public:
    NrbfNodeId AddNode(NrbfNode node);
    NrbfNodeId AddString(std::string text);
    NrbfNodeId AddObject(std::shared_ptr<const NrbfClassInfo> classInfo, std::vector<NrbfValue> members,
                         bool valueType = false);
    // A single-dimension primitive array (bool[], int[], ...).
    NrbfNodeId AddPrimitiveArray(NrbfPrimitiveType type, std::vector<NrbfValue> elements);
    // A single-dimension array of objects; `items` holds the non-null elements by index.
    NrbfNodeId AddObjectArray(NrbfMemberType elementType, std::uint32_t length,
                              std::vector<std::pair<std::uint32_t, NrbfValue>> items);

    // A string member: a new string node, or null. Empty strings all share one
    // node, as the runtime has a single empty-string object.
    NrbfValue StringValue(const std::optional<std::string>& text);
    // An enum value: a value-type object of `enumClass` with one Int32 member value__.
    NrbfValue EnumValue(const std::string& enumClass, const std::string& library, std::int32_t value);

    const NrbfNode& Node(NrbfNodeId id) const;
    NrbfNode& Node(NrbfNodeId id);
    std::size_t NodeCount() const { return nodes_.size(); }
    void Reserve(std::size_t n) { nodes_.reserve(n); }

    NrbfNodeId Root() const { return root_; }
    void SetRoot(NrbfNodeId id) { root_ = id; }

    // The node a value refers to, or nullptr for null and primitives.
    const NrbfNode* Referenced(const NrbfValue& value) const;

private:
    std::vector<NrbfNode> nodes_;
    NrbfNodeId root_ = kNrbfNoNode;
    NrbfNodeId emptyString_ = kNrbfNoNode;
};

}  // namespace nova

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
    NrbfNodeId addNode(NrbfNode node);
    NrbfNodeId addString(std::string text);
    NrbfNodeId addObject(std::shared_ptr<const NrbfClassInfo> classInfo, std::vector<NrbfValue> members,
                         bool valueType = false);
    // A single-dimension primitive array (bool[], int[], ...).
    NrbfNodeId addPrimitiveArray(NrbfPrimitiveType type, std::vector<NrbfValue> elements);
    // A single-dimension array of objects; `items` holds the non-null elements by index.
    NrbfNodeId addObjectArray(NrbfMemberType elementType, std::uint32_t length,
                              std::vector<std::pair<std::uint32_t, NrbfValue>> items);

    // A string member: a new string node, or null. Empty strings all share one
    // node, as the runtime has a single empty-string object.
    NrbfValue stringValue(const std::optional<std::string>& text);
    // An enum value: a value-type object of `enumClass` with one Int32 member value__.
    NrbfValue enumValue(const std::string& enumClass, const std::string& library, std::int32_t value);

    const NrbfNode& node(NrbfNodeId id) const;
    NrbfNode& node(NrbfNodeId id);
    std::size_t nodeCount() const { return nodes_.size(); }
    void reserve(std::size_t n) { nodes_.reserve(n); }

    NrbfNodeId root() const { return root_; }
    void setRoot(NrbfNodeId id) { root_ = id; }

    // The node a value refers to, or nullptr for null and primitives.
    const NrbfNode* referenced(const NrbfValue& value) const;

private:
    std::vector<NrbfNode> nodes_;
    NrbfNodeId root_ = kNrbfNoNode;
    NrbfNodeId emptyString_ = kNrbfNoNode;
};

}  // namespace nova

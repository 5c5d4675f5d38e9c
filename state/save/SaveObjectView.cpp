/*
 * Reads typed members out of one object in a deserialized graph and turns each mismatch into a
 * SaveFormatError with a readable path. Getters look a member up by name, compare its stored type
 * and only then extract the value. Object and List create further views for nested objects, each
 * carrying a longer path, a JSON pointer and the shared list that collects null lists. Views hold
 * references into the graph and to that list, so both must outlive them.
 */
#include "state/save/SaveObjectView.h"

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfList.h"
#include "state/save/SaveFormatError.h"

#include <fmt/format.h>

namespace nova {
namespace {

// Words the "found" half of error messages. Null and primitive values are handled first, because
// only what remains is looked up as a node.
std::string Describe(const NrbfGraph& graph, const NrbfValue& v) {
    if (v.IsNull()) return "null";
    if (v.IsPrimitive()) return fmt::format("a {} value", NrbfPrimitiveName(v.PrimitiveType()));
    const NrbfNode& n = graph.Node(v.Node());
    switch (n.kind) {
        case NrbfNodeKind::String: return "a string";
        case NrbfNodeKind::Object: return fmt::format("an object of {}", n.classInfo->name);
        case NrbfNodeKind::PrimitiveArray: return "a primitive array";
        case NrbfNodeKind::ObjectArray: return "an object array";
        default: return "an undefined object";
    }
}

}  // namespace

// Leaves pointer_ empty, which is the JSON pointer of the whole record; a member below it then
// becomes "/name".
SaveObjectView::SaveObjectView(const NrbfGraph& graph, const NrbfValue& value, std::string path,
                               std::string_view className, std::vector<std::string>* nullLists)
    : graph_(graph), node_(graph.Referenced(value)), path_(std::move(path)), nullLists_(nullLists) {
    // The null test comes first, as the other two read through node_. The message uses path_
    // because the path parameter has already been moved from.
    if (!node_ || node_->kind != NrbfNodeKind::Object || node_->classInfo->name != className)
        throw SaveFormatError(fmt::format("{}: expected an object of {}, found {}", path_, className,
                                          Describe(graph, value)));
}

// Used for nested objects: the checks are those of the public constructor, and the parent's graph
// and null-list collector are passed on, so nulls at any depth end up in one list.
SaveObjectView::SaveObjectView(const SaveObjectView& parent, const NrbfValue& value, std::string path,
                               std::string_view className, std::string pointer)
    : SaveObjectView(parent.graph_, value, std::move(path), className, parent.nullLists_) {
    pointer_ = std::move(pointer);
}

void SaveObjectView::Fail(std::string_view member, const std::string& what) const {
    throw SaveFormatError(fmt::format("{}.{}: {}", path_, member, what));
}

// The class description gives the position of a name, and the object's values are stored in that
// same order. A negative position means the class has no such member.
const NrbfValue& SaveObjectView::Member(std::string_view name) const {
    const int at = node_->classInfo->MemberIndex(name);
    if (at < 0) Fail(name, "member is missing");
    return node_->members[static_cast<std::size_t>(at)];
}

// The type must match exactly; a value stored as another integer type is refused, not converted.
// The other primitive getters follow the same rule.
std::int32_t SaveObjectView::Int32(std::string_view name) const {
    const NrbfValue& v = Member(name);
    if (!v.IsPrimitive(NrbfPrimitiveType::Int32)) Fail(name, "expected an Int32, found " + Describe(graph_, v));
    return v.AsInt32();
}

float SaveObjectView::Single(std::string_view name) const {
    const NrbfValue& v = Member(name);
    if (!v.IsPrimitive(NrbfPrimitiveType::Single)) Fail(name, "expected a Single, found " + Describe(graph_, v));
    return v.AsSingle();
}

double SaveObjectView::Float64(std::string_view name) const {
    const NrbfValue& v = Member(name);
    if (!v.IsPrimitive(NrbfPrimitiveType::Double)) Fail(name, "expected a Double, found " + Describe(graph_, v));
    return v.AsDouble();
}

bool SaveObjectView::Boolean(std::string_view name) const {
    const NrbfValue& v = Member(name);
    if (!v.IsPrimitive(NrbfPrimitiveType::Boolean)) Fail(name, "expected a Boolean, found " + Describe(graph_, v));
    return v.AsBoolean();
}

// A null member is a valid result, nullopt, whereas a reference to anything but a string is a
// fault.
NullableString SaveObjectView::String(std::string_view name) const {
    const NrbfValue& v = Member(name);
    if (v.IsNull()) return std::nullopt;
    const NrbfNode* n = graph_.Referenced(v);
    if (!n || n->kind != NrbfNodeKind::String) Fail(name, "expected a string, found " + Describe(graph_, v));
    return n->text;
}

// Accepts one-dimensional Boolean arrays only. Null stays distinct from an array of length zero,
// which gives an empty vector.
std::optional<std::vector<bool>> SaveObjectView::BooleanArray(std::string_view name) const {
    const NrbfValue& v = Member(name);
    if (v.IsNull()) return std::nullopt;
    const NrbfNode* n = graph_.Referenced(v);
    if (!n || n->kind != NrbfNodeKind::PrimitiveArray || n->lengths.size() != 1 ||
        n->elementType.primitiveType != NrbfPrimitiveType::Boolean)
        Fail(name, "expected a Boolean array, found " + Describe(graph_, v));
    std::vector<bool> out;
    out.reserve(n->primitives.size());
    for (const NrbfValue& e : n->primitives) out.push_back(e.Bits() != 0);
    return out;
}

// Takes a plain Int32 as well as an enum object. For an object, the class name must match and the
// number is taken from its value__ member. The number is not checked against the enumerators.
std::int32_t SaveObjectView::Enumeration(std::string_view name, std::string_view enumClass) const {
    const NrbfValue& v = Member(name);
    if (v.IsPrimitive(NrbfPrimitiveType::Int32)) return v.AsInt32();
    const NrbfNode* n = graph_.Referenced(v);
    if (!n || n->kind != NrbfNodeKind::Object || n->classInfo->name != enumClass)
        Fail(name, fmt::format("expected a {} value, found {}", enumClass, Describe(graph_, v)));
    const int at = n->classInfo->MemberIndex("value__");
    if (at < 0 || !n->members[static_cast<std::size_t>(at)].IsPrimitive(NrbfPrimitiveType::Int32))
        Fail(name, fmt::format("the {} value has no Int32 value__", enumClass));
    return n->members[static_cast<std::size_t>(at)].AsInt32();
}

// Extends both notations: a view at "save" with an empty pointer gives "save.gameSettings" for
// messages and "/gameSettings" as the pointer.
SaveObjectView SaveObjectView::Object(std::string_view name, std::string_view className) const {
    return SaveObjectView(*this, Member(name), fmt::format("{}.{}", path_, name), className,
                          fmt::format("{}/{}", pointer_, name));
}

std::vector<SaveObjectView> SaveObjectView::List(std::string_view name, std::string_view elementClass) const {
    const NrbfValue& v = Member(name);
    if (v.IsNull()) {
        // Records the place before returning empty, since the caller can't tell a null list from
        // an empty one by the result. For the first world's levels the entry could read
        // "/worldData/0/levelData".
        if (nullLists_) nullLists_->push_back(fmt::format("{}/{}", pointer_, name));
        return {};
    }
    const NrbfNode* n = graph_.Referenced(v);
    if (!n || n->kind != NrbfNodeKind::Object || NrbfList::ElementTypeName(n->classInfo->name) != elementClass)
        Fail(name, fmt::format("expected a list of {}, found {}", elementClass, Describe(graph_, v)));
    std::vector<NrbfValue> items;
    try {
        // Faults in the list's own structure arrive as NrbfError; they are rethrown through Fail
        // so that callers get a SaveFormatError with the path.
        items = NrbfList::Items(graph_, *n);
    } catch (const NrbfError& e) {
        Fail(name, e.what());
    }
    std::vector<SaveObjectView> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        out.push_back(SaveObjectView(*this, items[i], fmt::format("{}.{}[{}]", path_, name, i), elementClass,
                                     fmt::format("{}/{}/{}", pointer_, name, i)));
    return out;
}

}  // namespace nova

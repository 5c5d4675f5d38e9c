#include "state/save/SaveObjectView.h"

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfList.h"
#include "state/save/SaveFormatError.h"

#include <fmt/format.h>

namespace nova {
namespace {

std::string describe(const NrbfGraph& graph, const NrbfValue& v) {
    if (v.isNull()) return "null";
    if (v.isPrimitive()) return fmt::format("a {} value", nrbfPrimitiveName(v.primitiveType()));
    const NrbfNode& n = graph.node(v.node());
    switch (n.kind) {
        case NrbfNodeKind::String: return "a string";
        case NrbfNodeKind::Object: return fmt::format("an object of {}", n.classInfo->name);
        case NrbfNodeKind::PrimitiveArray: return "a primitive array";
        case NrbfNodeKind::ObjectArray: return "an object array";
        default: return "an undefined object";
    }
}

}  // namespace

SaveObjectView::SaveObjectView(const NrbfGraph& graph, const NrbfValue& value, std::string path,
                               std::string_view className, std::vector<std::string>* nullLists)
    : graph_(graph), node_(graph.referenced(value)), path_(std::move(path)), nullLists_(nullLists) {
    if (!node_ || node_->kind != NrbfNodeKind::Object || node_->classInfo->name != className)
        throw SaveFormatError(fmt::format("{}: expected an object of {}, found {}", path_, className,
                                          describe(graph, value)));
}

SaveObjectView::SaveObjectView(const SaveObjectView& parent, const NrbfValue& value, std::string path,
                               std::string_view className, std::string pointer)
    : SaveObjectView(parent.graph_, value, std::move(path), className, parent.nullLists_) {
    pointer_ = std::move(pointer);
}

void SaveObjectView::fail(std::string_view member, const std::string& what) const {
    throw SaveFormatError(fmt::format("{}.{}: {}", path_, member, what));
}

const NrbfValue& SaveObjectView::member(std::string_view name) const {
    const int at = node_->classInfo->memberIndex(name);
    if (at < 0) fail(name, "member is missing");
    return node_->members[static_cast<std::size_t>(at)];
}

std::int32_t SaveObjectView::int32(std::string_view name) const {
    const NrbfValue& v = member(name);
    if (!v.isPrimitive(NrbfPrimitiveType::Int32)) fail(name, "expected an Int32, found " + describe(graph_, v));
    return v.asInt32();
}

float SaveObjectView::single(std::string_view name) const {
    const NrbfValue& v = member(name);
    if (!v.isPrimitive(NrbfPrimitiveType::Single)) fail(name, "expected a Single, found " + describe(graph_, v));
    return v.asSingle();
}

double SaveObjectView::float64(std::string_view name) const {
    const NrbfValue& v = member(name);
    if (!v.isPrimitive(NrbfPrimitiveType::Double)) fail(name, "expected a Double, found " + describe(graph_, v));
    return v.asDouble();
}

bool SaveObjectView::boolean(std::string_view name) const {
    const NrbfValue& v = member(name);
    if (!v.isPrimitive(NrbfPrimitiveType::Boolean)) fail(name, "expected a Boolean, found " + describe(graph_, v));
    return v.asBoolean();
}

NullableString SaveObjectView::string(std::string_view name) const {
    const NrbfValue& v = member(name);
    if (v.isNull()) return std::nullopt;
    const NrbfNode* n = graph_.referenced(v);
    if (!n || n->kind != NrbfNodeKind::String) fail(name, "expected a string, found " + describe(graph_, v));
    return n->text;
}

std::optional<std::vector<bool>> SaveObjectView::booleanArray(std::string_view name) const {
    const NrbfValue& v = member(name);
    if (v.isNull()) return std::nullopt;
    const NrbfNode* n = graph_.referenced(v);
    if (!n || n->kind != NrbfNodeKind::PrimitiveArray || n->lengths.size() != 1 ||
        n->elementType.primitiveType != NrbfPrimitiveType::Boolean)
        fail(name, "expected a Boolean array, found " + describe(graph_, v));
    std::vector<bool> out;
    out.reserve(n->primitives.size());
    for (const NrbfValue& e : n->primitives) out.push_back(e.bits() != 0);
    return out;
}

std::int32_t SaveObjectView::enumeration(std::string_view name, std::string_view enumClass) const {
    const NrbfValue& v = member(name);
    if (v.isPrimitive(NrbfPrimitiveType::Int32)) return v.asInt32();
    const NrbfNode* n = graph_.referenced(v);
    if (!n || n->kind != NrbfNodeKind::Object || n->classInfo->name != enumClass)
        fail(name, fmt::format("expected a {} value, found {}", enumClass, describe(graph_, v)));
    const int at = n->classInfo->memberIndex("value__");
    if (at < 0 || !n->members[static_cast<std::size_t>(at)].isPrimitive(NrbfPrimitiveType::Int32))
        fail(name, fmt::format("the {} value has no Int32 value__", enumClass));
    return n->members[static_cast<std::size_t>(at)].asInt32();
}

SaveObjectView SaveObjectView::object(std::string_view name, std::string_view className) const {
    return SaveObjectView(*this, member(name), fmt::format("{}.{}", path_, name), className,
                          fmt::format("{}/{}", pointer_, name));
}

std::vector<SaveObjectView> SaveObjectView::list(std::string_view name, std::string_view elementClass) const {
    const NrbfValue& v = member(name);
    if (v.isNull()) {
        if (nullLists_) nullLists_->push_back(fmt::format("{}/{}", pointer_, name));
        return {};
    }
    const NrbfNode* n = graph_.referenced(v);
    if (!n || n->kind != NrbfNodeKind::Object || NrbfList::elementTypeName(n->classInfo->name) != elementClass)
        fail(name, fmt::format("expected a list of {}, found {}", elementClass, describe(graph_, v)));
    std::vector<NrbfValue> items;
    try {
        items = NrbfList::items(graph_, *n);
    } catch (const NrbfError& e) {
        fail(name, e.what());
    }
    std::vector<SaveObjectView> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        out.push_back(SaveObjectView(*this, items[i], fmt::format("{}.{}[{}]", path_, name, i), elementClass,
                                     fmt::format("{}/{}/{}", pointer_, name, i)));
    return out;
}

}  // namespace nova

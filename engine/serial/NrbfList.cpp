/*
 * Converts between list objects in a graph and plain vectors of values. Items goes from a list
 * object to its elements, recognising the class by its name and checking the members against the
 * array they point to. NrbfListBuilder::Build goes the other way: it adds or reuses an array node,
 * then adds a list node that refers to it. Both directions depend on ClassName and ElementTypeName
 * agreeing on the name format, and Build takes its layout from ClassInfo, whose cache is shared by
 * the whole process.
 */
#include "engine/serial/NrbfList.h"

#include "engine/serial/NrbfError.h"

#include <fmt/format.h>

#include <map>
#include <mutex>

namespace nova {

std::string NrbfList::ClassName(std::string_view elementType, std::string_view library) {
    return fmt::format("{}{}, {}]]", kClassPrefix, elementType, library);
}

std::optional<std::string> NrbfList::ElementTypeName(std::string_view name) {
    // The prefix ends in [[ and the suffix is ]], so they cannot overlap and the length computed
    // below cannot go negative.
    if (!name.starts_with(kClassPrefix) || !name.ends_with("]]")) return std::nullopt;
    std::string_view inner = name.substr(kClassPrefix.size(), name.size() - kClassPrefix.size() - 2);
    int depth = 0;
    std::size_t end = inner.size();
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        // Commas inside brackets belong to a nested generic name. In Pair[[K, a],[V, b]], lib the
        // scan stops at the last comma, where depth is back to 0, and yields Pair[[K, a],[V, b]].
        if (c == '[') ++depth;
        else if (c == ']') --depth;
        else if (c == ',' && depth == 0) {
            end = i;
            break;
        }
    }
    std::string_view element = inner.substr(0, end);
    while (!element.empty() && element.back() == ' ') element.remove_suffix(1);
    if (element.empty()) return std::nullopt;
    return std::string(element);
}

std::uint32_t NrbfList::CapacityAfterAdds(std::size_t count) {
    if (count == 0) return 0;
    // 5 adds double 4 once to 8; exactly 4 adds stay at 4.
    std::uint64_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::uint32_t>(capacity);
}

std::shared_ptr<const NrbfClassInfo> NrbfList::ClassInfo(const std::string& elementType, const std::string& library) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const NrbfClassInfo>> layouts;
    // Held through the return, so a slot is filled once and its pointer is copied before another
    // thread can touch the map.
    std::lock_guard lock(mutex);
    auto& slot = layouts[{elementType, library}];
    if (!slot) {
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = ClassName(elementType, library);
        // Build passes its values in this order, and the types below run parallel to the names.
        info->memberNames = {"_items", "_size", "_version"};
        info->memberTypes = {NrbfMemberType::UserClass(elementType + "[]", library),
                             NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                             NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)};
        slot = std::move(info);
    }
    return slot;
}

std::vector<NrbfValue> NrbfList::Items(const NrbfGraph& graph, const NrbfNode& list) {
    if (list.kind != NrbfNodeKind::Object || !list.classInfo || !ElementTypeName(list.classInfo->name))
        throw NrbfError("expected a generic list object");
    const NrbfClassInfo& info = *list.classInfo;
    int itemsAt = info.MemberIndex("_items");
    int sizeAt = info.MemberIndex("_size");
    if (itemsAt < 0 || sizeAt < 0 || info.MemberIndex("_version") < 0)
        throw NrbfError(fmt::format("list {} lacks _items, _size or _version", info.name));
    std::int32_t size = list.members[sizeAt].AsInt32();
    const NrbfValue& itemsValue = list.members[itemsAt];
    if (itemsValue.IsNull()) {
        if (size == 0) return {};
        throw NrbfError("list has a size but no _items array");
    }
    const NrbfNode* array = graph.Referenced(itemsValue);
    if (!array || array->kind != NrbfNodeKind::ObjectArray || array->lengths.size() != 1)
        throw NrbfError("list _items is not a one-dimensional object array");
    // Element returns null past the end of the array, so without this check an oversized _size
    // would turn into made-up null items.
    if (size < 0 || static_cast<std::uint64_t>(size) > array->ElementCount())
        throw NrbfError(fmt::format("list _size {} is outside its capacity {}", size, array->ElementCount()));
    std::vector<NrbfValue> out;
    out.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) out.push_back(array->Element(static_cast<std::uint64_t>(i)));
    return out;
}

NrbfValue NrbfListBuilder::Build(const std::string& elementType, const std::string& library,
                                 std::vector<NrbfValue> items) {
    const std::size_t count = items.size();
    NrbfNodeId array = kNrbfNoNode;
    if (count == 0) {
        // Looks among the empty arrays this builder has already added; their ids have meaning only
        // in graph_.
        for (const auto& [type, id] : emptyArrays_)
            if (type == elementType) array = id;
        if (array == kNrbfNoNode) {
            array = graph_.AddObjectArray(NrbfMemberType::UserClass(elementType, library), 0, {});
            emptyArrays_.emplace_back(elementType, array);
        }
    } else {
        std::vector<std::pair<std::uint32_t, NrbfValue>> slots;
        slots.reserve(count);
        // Null items leave a gap but still count: {a, null, b} gives slots 0 and 2, capacity 4,
        // _size 3 and _version 3.
        for (std::size_t i = 0; i < count; ++i)
            if (!items[i].IsNull()) slots.emplace_back(static_cast<std::uint32_t>(i), std::move(items[i]));
        array = graph_.AddObjectArray(NrbfMemberType::UserClass(elementType, library),
                                      NrbfList::CapacityAfterAdds(count), std::move(slots));
    }
    std::vector<NrbfValue> members{NrbfValue::Reference(array), NrbfValue::Int32(static_cast<std::int32_t>(count)),
                                   NrbfValue::Int32(static_cast<std::int32_t>(count))};
    return NrbfValue::Reference(graph_.AddObject(NrbfList::ClassInfo(elementType, library), std::move(members)));
}

}  // namespace nova

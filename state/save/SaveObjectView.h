#pragma once
// Checked access to one saved object of a graph read from a file: members are
// found by name, values must have the expected type, and every fault throws a
// SaveFormatError that names the path to the member.
#include "engine/serial/NrbfGraph.h"
#include "state/save/NullableString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

class SaveObjectView {
public:
    // `value` must refer to an object of class `className` (any library). When
    // `nullLists` is given, the JSON pointer of every null list met below this
    // object is added to it.
    SaveObjectView(const NrbfGraph& graph, const NrbfValue& value, std::string path, std::string_view className,
                   std::vector<std::string>* nullLists = nullptr);

    std::int32_t Int32(std::string_view member) const;
    float Single(std::string_view member) const;
    double Float64(std::string_view member) const;
    bool Boolean(std::string_view member) const;
    NullableString String(std::string_view member) const;
    std::optional<std::vector<bool>> BooleanArray(std::string_view member) const;
    // An enum member: an object of `enumClass` holding value__.
    std::int32_t Enumeration(std::string_view member, std::string_view enumClass) const;
    SaveObjectView Object(std::string_view member, std::string_view className) const;
    // The elements of a List<elementClass> member, each a non-null object. A
    // null list (the runtime writes one for a record never filled) reads as
    // empty, for the repair to fill in like a short one.
    std::vector<SaveObjectView> List(std::string_view member, std::string_view elementClass) const;

    const std::string& Path() const { return path_; }

private:
    const NrbfValue& Member(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view member, const std::string& what) const;

    SaveObjectView(const SaveObjectView& parent, const NrbfValue& value, std::string path, std::string_view className,
                   std::string pointer);

    const NrbfGraph& graph_;
    const NrbfNode* node_;
    std::string path_;
    std::string pointer_;  // JSON pointer of this object within the record
    std::vector<std::string>* nullLists_;
};

}  // namespace nova

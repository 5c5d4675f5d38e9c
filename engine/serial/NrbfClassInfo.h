#pragma once
// The layout of one class as a stream describes it: name, library and members.
#include "engine/serial/NrbfTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace nova {

struct NrbfClassInfo {
    std::string name;
    // The library (assembly) the class comes from; empty for a system class, which
    // is written without a library record.
    std::string libraryName;
    std::vector<std::string> memberNames;
    // One per member. A class read from a record without type information gets
    // Object for every member.
    std::vector<NrbfMemberType> memberTypes;

    // Position of the member, or -1.
    int MemberIndex(std::string_view member) const {
        for (std::size_t i = 0; i < memberNames.size(); ++i)
            if (memberNames[i] == member) return static_cast<int>(i);
        return -1;
    }
    bool IsSystemClass() const { return libraryName.empty(); }
    bool operator==(const NrbfClassInfo&) const = default;
};

}  // namespace nova

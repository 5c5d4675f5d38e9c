#pragma once
// A saved string member: the files tell a null string apart from an empty one.
#include <optional>
#include <string>

namespace nova {

using NullableString = std::optional<std::string>;

}  // namespace nova

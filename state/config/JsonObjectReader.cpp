/*
 * Copies fields from one JSON object into typed variables and throws ConfigError, with the path of
 * the entry, when a value has the wrong type or range. Each lookup through Find notes the key in
 * consumed_, and Finish compares that set with the keys actually present to catch misspelled or
 * unsupported ones. Callers therefore construct a reader, read everything they know, and call
 * Finish last.
 */
#include "state/config/JsonObjectReader.h"

#include <cmath>
#include <limits>

namespace nova {

// Refuses anything but an object at once, so later lookups can rely on having keys. The top level
// has no path of its own and gets a readable name in the message.
JsonObjectReader::JsonObjectReader(const nlohmann::json& value, std::string path)
    : object_(value), path_(std::move(path)) {
    if (!object_.is_object())
        throw ConfigError((path_.empty() ? std::string("top level") : path_) + ": must be an object, found " +
                          TypeName(object_));
}

std::string JsonObjectReader::ChildPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Integers are tested before numbers because is_number is true for both; the other way round, 5
// would be reported as "a number".
std::string JsonObjectReader::TypeName(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "an unknown value";
}

// Returns null only for an absent key that is not required. A key present with the value null is
// returned like any other, so the Read functions reject it by type even for optional fields.
const nlohmann::json* JsonObjectReader::Find(std::string_view key, Presence presence) {
    consumed_.emplace(key);
    auto it = object_.find(std::string(key));
    if (it == object_.end()) {
        if (presence == Presence::Required) Fail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

void JsonObjectReader::Fail(std::string_view key, const std::string& problem) const {
    throw ConfigError(ChildPath(key) + ": " + problem);
}

// An absent optional key leaves field untouched, so the default set by the record stays. The other
// overloads do the same.
void JsonObjectReader::Read(std::string_view key, std::string& field, Presence presence) {
    const nlohmann::json* value = Find(key, presence);
    if (!value) return;
    if (!value->is_string()) Fail(key, "must be a string, found " + TypeName(*value));
    field = value->get<std::string>();
}

void JsonObjectReader::Read(std::string_view key, int& field, Presence presence) {
    const nlohmann::json* value = Find(key, presence);
    if (!value) return;
    // Accepts whole numbers written without a fraction or exponent; 3.0 is stored as a
    // floating-point value and is refused.
    if (!value->is_number_integer()) Fail(key, "must be an integer, found " + TypeName(*value));
    // The library keeps non-negative integers as unsigned. They are compared unsigned, because a
    // very large one could turn negative as int64_t and slip past the upper limit. 3000000000 is
    // above 2147483647 and fails.
    if (value->is_number_unsigned()) {
        auto v = value->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(key, "is out of range");
        field = static_cast<int>(v);
        return;
    }
    auto v = value->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail(key, "is out of range");
    field = static_cast<int>(v);
}

void JsonObjectReader::Read(std::string_view key, float& field, Presence presence) {
    const nlohmann::json* value = Find(key, presence);
    if (!value) return;
    if (!value->is_number()) Fail(key, "must be a number, found " + TypeName(*value));
    // Whole numbers are welcome too, so 5 reads as 5.0. The range is tested on the double, before
    // narrowing: 1e39 is a valid double but too large for a float.
    double v = value->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) Fail(key, "is out of range");
    field = static_cast<float>(v);
}

void JsonObjectReader::Read(std::string_view key, bool& field, Presence presence) {
    const nlohmann::json* value = Find(key, presence);
    if (!value) return;
    // Strict: 0, 1 and "true" are refused.
    if (!value->is_boolean()) Fail(key, "must be true or false, found " + TypeName(*value));
    field = value->get<bool>();
}

void JsonObjectReader::Read(std::string_view key, std::vector<std::string>& field, Presence presence) {
    const nlohmann::json* value = Find(key, presence);
    if (!value) return;
    if (!value->is_array()) Fail(key, "must be a list of strings, found " + TypeName(*value));
    // The list in the file replaces a default list instead of being appended to it.
    field.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
        const auto& element = (*value)[i];
        // Throws directly instead of through Fail, because the index has to follow the key, as in
        // "EnemyNames[2]: must be a string, found null".
        if (!element.is_string())
            throw ConfigError(ChildPath(key) + "[" + std::to_string(i) + "]: must be a string, found " +
                              TypeName(element));
        field.push_back(element.get<std::string>());
    }
}

// Reports the first key that was never looked up. Calling it before the last read would flag valid
// fields as unknown.
void JsonObjectReader::Finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!consumed_.count(it.key())) throw ConfigError(ChildPath(it.key()) + ": unknown field");
}

}  // namespace nova

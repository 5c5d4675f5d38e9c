#pragma once
// Reads the fields of one JSON object into a record, with type checks and the
// entry path (e.g. "worlds[1].levels[2]") in every error. Missing optional
// fields keep the record's default; unknown fields are errors (typos).
#include "state/config/ConfigError.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nova {

class JsonObjectReader {
public:
    enum class Presence { Optional, Required };

    /// Throws ConfigError when value is not an object.
    JsonObjectReader(const nlohmann::json& value, std::string path);

    void Read(std::string_view key, std::string& field, Presence presence = Presence::Optional);
    void Read(std::string_view key, int& field, Presence presence = Presence::Optional);
    void Read(std::string_view key, float& field, Presence presence = Presence::Optional);
    void Read(std::string_view key, bool& field, Presence presence = Presence::Optional);
    void Read(std::string_view key, std::vector<std::string>& field, Presence presence = Presence::Optional);

    /// Enum fields hold the member name; parse returns nullopt for unknown names.
    template <typename E>
    void ReadEnum(std::string_view key, E& field, std::optional<E> (*parse)(std::string_view),
                  std::string_view memberList, Presence presence = Presence::Optional) {
        const nlohmann::json* value = Find(key, presence);
        if (!value) return;
        if (!value->is_string()) Fail(key, "must be a member name (" + std::string(memberList) + "), found " + TypeName(*value));
        auto parsed = parse(value->get_ref<const std::string&>());
        if (!parsed)
            Fail(key, "'" + value->get<std::string>() + "' is not one of " + std::string(memberList));
        field = *parsed;
    }

    /// A list of objects; readElement(const json&, path) returns one record.
    template <typename T, typename ReadElement>
    void ReadList(std::string_view key, std::vector<T>& field, ReadElement readElement,
                  Presence presence = Presence::Optional) {
        const nlohmann::json* value = Find(key, presence);
        if (!value) return;
        if (!value->is_array()) Fail(key, "must be a list, found " + TypeName(*value));
        field.clear();
        for (std::size_t i = 0; i < value->size(); ++i)
            field.push_back(readElement((*value)[i], ChildPath(key) + "[" + std::to_string(i) + "]"));
    }

    /// Throws when the object has a field that no Read call asked for.
    void Finish() const;

    const std::string& Path() const { return path_; }
    std::string ChildPath(std::string_view key) const;

    static std::string TypeName(const nlohmann::json& value);

private:
    const nlohmann::json* Find(std::string_view key, Presence presence);
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

    const nlohmann::json& object_;
    std::string path_;
    std::set<std::string, std::less<>> consumed_;
};

}  // namespace nova

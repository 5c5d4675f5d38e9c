/*
 * Interns property names in a process-wide table, where an id is the name's position in order of
 * first use. Id adds unknown names, and Name maps an id back. Ids depend on call order, so they
 * must not be stored between runs.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace nova {

namespace {
struct Table {
    // Appending to a deque does not move existing strings, so references returned by Name stay
    // valid as the table grows.
    std::deque<std::string> names;
    std::unordered_map<std::string, int> ids;
};
Table& GetTable() {
    static Table t;
    return t;
}
}  // namespace

int ShaderProperty::Id(std::string_view name) {
    Table& t = GetTable();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // The id is the size before the append: the first name gets 0, the second 1.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    static const std::string empty;
    Table& t = GetTable();
    // Ids out of range, such as -1, yield a static empty string, so the reference never dangles.
    if (id < 0 || id >= static_cast<int>(t.names.size())) return empty;
    return t.names[static_cast<std::size_t>(id)];
}

int ShaderProperty::Count() { return static_cast<int>(GetTable().names.size()); }

// The function-local static does the table lookup once; later calls just return the stored id.
int ShaderProperty::MainTex() { static int id = Id("_MainTex"); return id; }
int ShaderProperty::MaskTex() { static int id = Id("_MaskTex"); return id; }
int ShaderProperty::MainAlpha() { static int id = Id("_MainAlpha"); return id; }
int ShaderProperty::TintColor() { static int id = Id("_TintColor"); return id; }
int ShaderProperty::Color() { static int id = Id("_Color"); return id; }
int ShaderProperty::ColorEffect() { static int id = Id("_ColorEffect"); return id; }
int ShaderProperty::Transparency() { static int id = Id("_Transparency"); return id; }
int ShaderProperty::EmissionColor() { static int id = Id("_EmissionColor"); return id; }
int ShaderProperty::Glossiness() { static int id = Id("_Glossiness"); return id; }

}  // namespace nova

#pragma once
// An object template: a description of one object with its components and
// children, read from content/templates/NAME.json (or made in code).
// Node format:
//   { "name": "Ship", "tag": "Player", "layer": "Road", "active": true,
//     "persistent": false, "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//     "template": "OtherTemplate",            (optional: start from another template)
//     "components": [ { "type": "SpaceShipController", "enabled": true, "<field>": ... } ],
//     "children": [ <node>, ... ] }
// Reference fields hold a path: in a template relative to its root ("" is the
// root itself), in a scene from the scene's roots ("HUDCanvas/HUDPanel/Rank").
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace nova {

class Template {
public:
    Template(nlohmann::json root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}

    // content/templates/NAME.json, parsed once and cached; null with a logged error.
    static std::shared_ptr<const Template> Load(const std::string& name);
    static void ClearCache();

    const nlohmann::json& Root() const { return root_; }
    const std::string& Source() const { return source_; }

private:
    nlohmann::json root_;
    std::string source_;
};

// A parsed scene file: its root nodes.
class SceneFile {
public:
    std::string name;
    std::string source;
    nlohmann::json roots = nlohmann::json::array();

    // Reads and parses content/scenes/NAME.json; null and `error` set on failure.
    static std::shared_ptr<SceneFile> Parse(const std::string& name, std::string& error);
    // The same for a file's text already in memory; `source` names it in messages.
    static std::shared_ptr<SceneFile> ParseText(const std::string& name, const std::string& text,
                                                const std::string& source, std::string& error);

private:
    static std::shared_ptr<SceneFile> FromJson(const std::string& name, const std::string& path, nlohmann::json j,
                                               std::string& error);
};

}  // namespace nova

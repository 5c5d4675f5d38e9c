/*
 * Turns JSON text into templates and scenes. Both loaders check the name, resolve a path under
 * their content folder and share the same reading and parsing helpers. Templates are kept by name
 * in one map guarded by a mutex and handed out as shared read-only objects; scenes are built anew
 * on each call. Template loading logs its failures, while scene parsing returns the message to the
 * caller.
 */
#include "engine/core/Template.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace nova {
namespace {
std::mutex cacheMutex;
// A function-local static is built on first use, so it doesn't depend on initialization order
// between source files. Callers hold cacheMutex while they use the map.
std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

bool ParseJson(const std::string& text, const std::string& path, nlohmann::json& out, std::string& error) {
    try {
        // Parsing throws before the assignment, so a failure leaves out as it was.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error for bad syntax; out_of_range for a number no double holds (1e999).
        error = path + ": malformed JSON: " + e.what();
        return false;
    }
    return true;
}

bool ReadJson(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file opens fine but fails here, since empty text is not valid JSON.
    return ParseJson(ss.str(), path, out, error);
}

bool SafeName(const std::string& name) {
    // "ships/fighter" passes; "../fighter", "/fighter" and names with a backslash don't. Two dots
    // are refused anywhere, even in "a..b".
    return !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
           name.front() != '/';
}
}  // namespace

std::shared_ptr<const Template> Template::Load(const std::string& name) {
    {
        std::lock_guard lock(cacheMutex);
        auto it = Cache().find(name);
        // Only names that passed the check below were ever stored, so a hit can skip it. Failures
        // aren't stored, and the next call tries the file again.
        if (it != Cache().end()) return it->second;
    }
    if (!SafeName(name)) {
        Log::error("Template name \"{}\" is not a content name", name);
        return nullptr;
    }
    std::string path = ContentPath::Resolve("templates/" + name + ".json");
    nlohmann::json j;
    std::string error;
    if (!ReadJson(path, j, error)) {
        Log::error("{}", error);
        return nullptr;
    }
    if (!j.is_object()) {
        Log::error("{}: a template is one object node", path);
        return nullptr;
    }
    auto t = std::make_shared<const Template>(std::move(j), path);
    // The lock isn't held during reading and parsing, so two threads may both load one name. The
    // later store replaces the earlier, and both callers keep a usable object.
    std::lock_guard lock(cacheMutex);
    Cache()[name] = t;
    return t;
}

void Template::ClearCache() {
    std::lock_guard lock(cacheMutex);
    // Drops only the map's references; templates still held elsewhere live on.
    Cache().clear();
}

std::shared_ptr<SceneFile> SceneFile::Parse(const std::string& name, std::string& error) {
    if (!SafeName(name)) {
        error = "Scene name \"" + name + "\" is not a content name";
        return nullptr;
    }
    std::string path = ContentPath::Resolve("scenes/" + name + ".json");
    nlohmann::json j;
    if (!ReadJson(path, j, error)) return nullptr;
    return FromJson(name, path, std::move(j), error);
}

std::shared_ptr<SceneFile> SceneFile::ParseText(const std::string& name, const std::string& text,
                                                const std::string& source, std::string& error) {
    nlohmann::json j;
    // The name isn't checked here because no path is built from it.
    if (!ParseJson(text, source, j, error)) return nullptr;
    return FromJson(name, source, std::move(j), error);
}

std::shared_ptr<SceneFile> SceneFile::FromJson(const std::string& name, const std::string& path, nlohmann::json j,
                                               std::string& error) {
    auto scene = std::make_shared<SceneFile>();
    scene->name = name;
    scene->source = path;
    // Accepts an object with an "objects" list or a bare list of nodes. An object without that
    // key, even an empty one, ends in the last error. The nodes themselves aren't checked.
    if (j.is_object() && j.contains("objects")) {
        if (!j["objects"].is_array()) {
            error = path + ": \"objects\" must be a list";
            return nullptr;
        }
        scene->roots = std::move(j["objects"]);
    } else if (j.is_array()) {
        scene->roots = std::move(j);
    } else {
        error = path + ": expected {\"objects\": [...]}";
        return nullptr;
    }
    return scene;
}

}  // namespace nova

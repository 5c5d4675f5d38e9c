/*
 * Turns a JSON mixer description into an AudioMixer, logging the entry that is wrong and giving
 * nullopt when a check fails. LoadFile only reads the text and passes it to Parse, with the path
 * as the source name for messages. Parse fills one local mixer section by section: parameters,
 * groups, the master's parameter, then snapshots, whose levels are checked against the groups
 * already added. Absent sections are skipped. The mixer is handed over only at the end, so a
 * failed check never leaves the caller with a half-filled one.
 */
#include "engine/audio/MixerLoader.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace nova {

std::optional<AudioMixer> MixerLoader::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::error("Mixer file {} cannot be read", path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::optional<AudioMixer> MixerLoader::Parse(const std::string& text, const std::string& sourceName) {
    using nlohmann::json;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches together with valid JSON that is not an object, such as a bare list.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("Mixer file {}: not a JSON object", sourceName);
        return std::nullopt;
    }
    AudioMixer mixer;
    // Levels must be JSON numbers: 0 and -6.5 pass, the string "-6" is refused rather than
    // converted. `where` tells the log which entry failed.
    auto number = [&](const json& v, const std::string& where) -> std::optional<float> {
        if (!v.is_number()) {
            Log::error("Mixer file {}: {} is not a number", sourceName, where);
            return std::nullopt;
        }
        return v.get<float>();
    };
    if (doc.contains("parameters")) {
        if (!doc["parameters"].is_object()) {
            Log::error("Mixer file {}: \"parameters\" is not an object", sourceName);
            return std::nullopt;
        }
        for (auto& [name, value] : doc["parameters"].items()) {
            auto db = number(value, "parameter \"" + name + "\"");
            if (!db) return std::nullopt;
            mixer.AddParameter(name, *db);
        }
    }
    if (doc.contains("groups")) {
        if (!doc["groups"].is_array()) {
            Log::error("Mixer file {}: \"groups\" is not a list", sourceName);
            return std::nullopt;
        }
        for (const json& g : doc["groups"]) {
            if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
                Log::error("Mixer file {}: a group has no name", sourceName);
                return std::nullopt;
            }
            std::string name = g["name"];
            // Without "parent" the group hangs under the name Master; without "parameter" it gets
            // an empty string, meaning it listens to none.
            std::string parent = g.value("parent", std::string("Master"));
            std::string parameter = g.value("parameter", std::string());
            if (mixer.AddGroup(name, parent, parameter) < 0) {
                Log::error("Mixer file {}: group \"{}\" is invalid", sourceName, name);
                return std::nullopt;
            }
        }
    }
    if (doc.contains("masterParameter")) {
        if (!doc["masterParameter"].is_string()) {
            Log::error("Mixer file {}: \"masterParameter\" is not a name", sourceName);
            return std::nullopt;
        }
        mixer.SetMasterParameter(doc["masterParameter"]);
    }
    if (doc.contains("snapshots")) {
        if (!doc["snapshots"].is_array()) {
            Log::error("Mixer file {}: \"snapshots\" is not a list", sourceName);
            return std::nullopt;
        }
        for (const json& s : doc["snapshots"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                Log::error("Mixer file {}: a snapshot has no name", sourceName);
                return std::nullopt;
            }
            // Levels start empty, so a snapshot without "levels" is valid and leaves the groups at
            // 0 dB.
            MixerSnapshot snapshot{s["name"], {}};
            if (s.contains("levels")) {
                if (!s["levels"].is_object()) {
                    Log::error("Mixer file {}: snapshot \"{}\" levels is not an object", sourceName, snapshot.name);
                    return std::nullopt;
                }
                for (auto& [group, value] : s["levels"].items()) {
                    // Needs the groups section to be loaded already. A misspelt group fails the
                    // whole load instead of leaving a level that nothing uses.
                    if (!mixer.FindGroup(group)) {
                        Log::error("Mixer file {}: snapshot \"{}\" names unknown group \"{}\"", sourceName,
                                   snapshot.name, group);
                        return std::nullopt;
                    }
                    auto db = number(value, "snapshot \"" + snapshot.name + "\" level of \"" + group + "\"");
                    if (!db) return std::nullopt;
                    snapshot.levels[group] = *db;
                }
            }
            // Added in file order, which matters because the first snapshot is the starting one.
            mixer.AddSnapshot(std::move(snapshot));
        }
    }
    return mixer;
}

}  // namespace nova

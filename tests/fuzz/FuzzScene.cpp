// A scene file's text, parsed and built into objects with every component of
// the game registered, then dropped before any of them runs.
#include "app/game/ModuleRegistration.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace nova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine* engine = [] {
        Log::setSink([](LogLevel, std::string_view) {});
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        RegisterAllComponents();
        return new Engine();
    }();
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto scene = SceneFile::ParseText("Fuzz", text, "fuzz.json", error);
    if (!scene) return 0;
    ObjectBuilder builder(*engine, scene->source, ObjectBuilder::PathScope::SceneRoots);
    for (const auto& node : scene->roots) builder.Build(node, nullptr);
    builder.Finish();
    builder.Abort();
    return 0;
}

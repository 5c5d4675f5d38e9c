// The input in place of each configuration file in turn, the others as shipped.
#include "engine/core/Log.h"
#include "state/config/ConfigLoader.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

using namespace nova;

namespace {

std::string Shipped(const char* name) {
    std::ifstream in(std::string(NOVA_SOURCE_DIR) + "/content/config/" + name + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ConfigTexts shipped = [] {
        Log::setSink([](LogLevel, std::string_view) {});
        ConfigTexts t;
        t.levelAsset = Shipped("LevelAsset");
        t.garageAsset = Shipped("GarageAsset");
        t.medalAsset = Shipped("MedalAsset");
        t.trackSettingsAsset = Shipped("TrackSettingsAsset");
        t.trackImages = Shipped("TrackImages");
        t.enemyNamesAsset = Shipped("EnemyNamesAsset");
        return t;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (std::string ConfigTexts::*file : {&ConfigTexts::levelAsset, &ConfigTexts::garageAsset, &ConfigTexts::medalAsset,
                                           &ConfigTexts::trackSettingsAsset, &ConfigTexts::trackImages,
                                           &ConfigTexts::enemyNamesAsset}) {
        ConfigTexts texts = shipped;
        texts.*file = input;
        (void)ConfigLoader::ParseAll(texts);
    }
    return 0;
}

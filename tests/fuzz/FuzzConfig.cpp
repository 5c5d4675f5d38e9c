// The input in place of one configuration file, the others as shipped: the
// file whose top-level key the input names first (so each shipped file seeds
// its own slot), else one picked by the input's length.
#include "engine/core/Log.h"
#include "state/config/ConfigLoader.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

using namespace nova;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Shipped(const char* name) {
    std::ifstream in(std::string(NOVA_SOURCE_DIR) + "/content/config/" + name + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input only, so later inputs neither read the disk nor set the log sink
    // again.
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
    struct Slot {
        std::string ConfigTexts::*file;
        const char* key;
    };
    static const Slot slots[] = {{&ConfigTexts::levelAsset, "\"worlds\""},
                                 {&ConfigTexts::garageAsset, "\"speedManipulator\""},
                                 {&ConfigTexts::medalAsset, "\"medals\""},
                                 {&ConfigTexts::trackSettingsAsset, "\"trackSettings\""},
                                 {&ConfigTexts::trackImages, "\"trackImages\""},
                                 {&ConfigTexts::enemyNamesAsset, "\"EnemyNames\""}};
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The fallback when no key is found: an input of 14 bytes gives 14 % 6 = 2, the medal slot.
    // The 6 must stay equal to the number of slots.
    const Slot* chosen = &slots[size % 6];
    std::size_t first = std::string::npos;
    // npos is the largest size_t, so a key that is absent never passes `at < first`. With "medals"
    // at 40 and "trackImages" at 2, the track images win whatever the order of the table.
    for (const Slot& s : slots)
        if (const std::size_t at = input.find(s.key); at < first) first = at, chosen = &s;
    // A copy, so the shipped texts stay intact for the next input.
    ConfigTexts texts = shipped;
    texts.*(chosen->file) = input;
    (void)ConfigLoader::ParseAll(texts);
    return 0;
}

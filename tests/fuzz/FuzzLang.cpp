// lang.xml text, looked up in each of the game's languages.
#include "engine/core/Log.h"
#include "state/text/Lang.h"

#include <cstdint>
#include <string_view>

using namespace nova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The flag exists only so that the log is set up once, on the first input.
    static const bool quiet = [] {
        Log::setMinimumLevel(LogLevel::Error);
        Log::setSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // The bytes have no terminating zero, so the length must travel with them.
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    for (const char* language : {"English", "Turkish", "ChineseSimplified"}) {
        // A new Lang each time, so no language sees text loaded for another.
        Lang lang("fuzz", language, true);
        lang.setLanguageFromText(xml, language, "fuzz.xml");
        (void)lang.getString("Play");
    }
    return 0;
}

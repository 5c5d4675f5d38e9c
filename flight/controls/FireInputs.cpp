/*
 * Gives each fire source its report name and holds the one set of press and shot counters that all
 * callers share.
 */
#include "flight/controls/FireInputs.h"

namespace nova {

std::string_view FireSourceName(FireSource source) {
    switch (source) {
        case FireSource::Pointer: return "pointer";
        case FireSource::Keyboard: return "keyboard";
        case FireSource::Gamepad: return "gamepad";
        case FireSource::Bot: return "bot";
    }
    return "?";
}

FireInputs& FireInputs::Current() {
    static FireInputs counts;
    return counts;
}

}  // namespace nova

/*
 * Keeps one process-wide map from race kind to attach function, filled by Register and consulted
 * when the finish line gets its mode.
 */
#include "race/modes/RaceModeRegistry.h"

#include "engine/core/Log.h"

#include <set>
#include <unordered_map>

namespace nova {

namespace {
// Built on first use, so a Register call during static initialisation finds the map ready.
std::unordered_map<std::string, RaceModeRegistry::Attach>& Modes() {
    static std::unordered_map<std::string, RaceModeRegistry::Attach> modes;
    return modes;
}
}  // namespace

void RaceModeRegistry::Register(const std::string& kind, Attach attach) { Modes()[kind] = std::move(attach); }

bool RaceModeRegistry::Has(const std::string& kind) { return Modes().count(kind) != 0; }

Component* RaceModeRegistry::AttachTo(const std::string& kind, GameObject& endingGame) {
    auto it = Modes().find(kind);
    // An empty attach function is treated like a missing kind.
    if (it == Modes().end() || !it->second) {
        static std::set<std::string> reported;
        if (reported.insert(kind).second)
            Log::info("race: no {} race mode is built in yet; the race runs without one", kind);
        return nullptr;
    }
    return it->second(endingGame);
}

}  // namespace nova

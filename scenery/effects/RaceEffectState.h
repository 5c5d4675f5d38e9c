#pragma once
// What the effects need to know about the race in progress: paused, the
// player dead, the start pan over. The race director answers it (the race
// sits above the scenery); outside a race nothing is paused, nobody is dead
// and no pan is running.
#include <functional>

namespace nova {

struct RaceEffectFlags {
    bool isPaused = false;
    bool isDead = false;
    bool isPanningCameraOut = true;
};

class RaceEffectState {
public:
    using Query = std::function<RaceEffectFlags()>;
    static void SetQuery(Query query) { Slot() = std::move(query); }
    static RaceEffectFlags Now() { return Slot() ? Slot()() : RaceEffectFlags{}; }

private:
    static Query& Slot() {
        static Query query;
        return query;
    }
};

}  // namespace nova

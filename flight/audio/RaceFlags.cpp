/*
 * Holds one unowned pointer to the current flag source; the base destructor clears it only when it
 * still points to the dying source, so a successor stays active.
 */
#include "flight/audio/RaceFlags.h"

namespace nova {

namespace {
RaceFlagsSource* active = nullptr;
}

RaceFlagsSource::~RaceFlagsSource() { ClearActive(this); }

RaceFlagsSource* RaceFlagsSource::Active() { return active; }
void RaceFlagsSource::SetActive(RaceFlagsSource* source) { active = source; }
void RaceFlagsSource::ClearActive(RaceFlagsSource* source) {
    if (active == source) active = nullptr;
}
RaceFlags RaceFlagsSource::Current() { return active ? active->CurrentRaceFlags() : RaceFlags{}; }

}  // namespace nova

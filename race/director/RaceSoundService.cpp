/*
 * Keeps one process-wide pointer to the installed service without owning it; a service being
 * destroyed withdraws itself, unless another has taken its place.
 */
#include "race/director/RaceSoundService.h"

namespace nova {

namespace {
RaceSoundService* active = nullptr;
}

RaceSoundService::~RaceSoundService() { ClearActive(this); }

RaceSoundService* RaceSoundService::Active() { return active; }
void RaceSoundService::SetActive(RaceSoundService* service) { active = service; }
void RaceSoundService::ClearActive(RaceSoundService* service) {
    if (active == service) active = nullptr;
}

}  // namespace nova

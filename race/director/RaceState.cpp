/*
 * Guards the flags of a race. Each transition first tests the flags that forbid it, then sets its
 * own and returns true, so a caller can tie one-time effects to the result. Readers reach the
 * state through a plain pointer that owns nothing, and the destructor withdraws it so that nobody
 * is left with a dead race.
 */
#include "race/director/RaceState.h"

namespace nova {

namespace {
RaceState* current = nullptr;
}

RaceState::~RaceState() { StopBeingCurrent(); }

const RaceState& RaceState::Current() {
    static const RaceState none;
    return current ? *current : none;
}

void RaceState::MakeCurrent() {
    current = this;
    QuitDialogState::race = this;
}

void RaceState::StopBeingCurrent() {
    // Both pointers are cleared only if they still name this object, so an old race going away
    // does not unseat a newer one.
    if (current == this) current = nullptr;
    if (QuitDialogState::race == this) QuitDialogState::race = nullptr;
}

bool RaceState::FlyOverEnded() {
    if (leaving_ || flyOverEnded_) return false;
    flyOverEnded_ = true;
    return true;
}

bool RaceState::CountedDown() {
    if (leaving_ || countedDown_) return false;
    // A countdown that completes also closes the fly-over, so FlyOverEnded cannot be taken
    // afterwards.
    flyOverEnded_ = true;
    countedDown_ = true;
    return true;
}

bool RaceState::Pause() {
    if (leaving_ || paused_ || finished_) return false;
    paused_ = true;
    return true;
}

bool RaceState::Resume() {
    if (leaving_ || !paused_) return false;
    paused_ = false;
    return true;
}

bool RaceState::PlayerFinished() {
    if (leaving_ || finished_) return false;
    finished_ = true;
    playerDead_ = true;
    return true;
}

bool RaceState::PlayerDied() {
    if (leaving_ || finished_ || playerDead_) return false;
    playerDead_ = true;
    return true;
}

bool RaceState::PlayerRespawned() {
    if (leaving_ || finished_ || !playerDead_) return false;
    playerDead_ = false;
    return true;
}

bool RaceState::Leaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

}  // namespace nova

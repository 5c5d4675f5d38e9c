#pragma once
// Which keys are held, and which went down or up during this frame.
#include "engine/input/InputEvent.h"

#include <unordered_set>
#include <vector>

namespace nova {

class KeyState {
public:
    /// Forgets this frame's edges (call at the start of a frame).
    void BeginFrame();
    /// Returns true when this was a new press (the key was not held already).
    bool Press(KeyCode key);
    /// Returns true when the key was held.
    bool Release(KeyCode key);
    /// Releases every held key (focus lost), with release edges.
    void ReleaseAll();

    bool IsHeld(KeyCode key) const { return held_.count(key) != 0; }
    bool WasPressed(KeyCode key) const { return pressed_.count(key) != 0; }
    bool WasReleased(KeyCode key) const { return released_.count(key) != 0; }
    bool AnyHeld() const { return !held_.empty(); }

private:
    std::unordered_set<KeyCode> held_, pressed_, released_;
};

}  // namespace nova

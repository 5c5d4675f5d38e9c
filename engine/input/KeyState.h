#pragma once
// Which keys are held, and which went down or up during this frame.
#include "engine/input/InputEvent.h"

#include <vector>

namespace nova {

// A handful of keys are down at once, so the sets are short flat lists whose
// room is kept: pressing and releasing allocates nothing once they have grown.
class KeyState {
public:
    KeyState();
    /// Forgets this frame's edges (call at the start of a frame).
    void BeginFrame();
    /// Returns true when this was a new press (the key was not held already).
    bool Press(KeyCode key);
    /// Returns true when the key was held.
    bool Release(KeyCode key);
    /// Releases every held key (focus lost), with release edges.
    void ReleaseAll();

    bool IsHeld(KeyCode key) const { return Contains(held_, key); }
    bool WasPressed(KeyCode key) const { return Contains(pressed_, key); }
    bool WasReleased(KeyCode key) const { return Contains(released_, key); }
    bool AnyHeld() const { return !held_.empty(); }

private:
    static bool Contains(const std::vector<KeyCode>& keys, KeyCode key);
    static void Add(std::vector<KeyCode>& keys, KeyCode key);
    std::vector<KeyCode> held_, pressed_, released_;
};

}  // namespace nova

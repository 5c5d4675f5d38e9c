/*
 * Keeps the held keys apart from the frame's edges, so a key pressed and released within one frame
 * is no longer held yet reports both edges.
 */
#include "engine/input/KeyState.h"

namespace nova {

void KeyState::BeginFrame() {
    pressed_.clear();
    released_.clear();
}

bool KeyState::Press(KeyCode key) {
    if (!held_.insert(key).second) return false;
    pressed_.insert(key);
    return true;
}

bool KeyState::Release(KeyCode key) {
    if (held_.erase(key) == 0) return false;
    released_.insert(key);
    return true;
}

void KeyState::ReleaseAll() {
    for (KeyCode key : held_) released_.insert(key);
    held_.clear();
}

}  // namespace nova

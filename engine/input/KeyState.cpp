/*
 * Keeps three duplicate-free key lists: Press and Release move a key in and out of the held list
 * and record an edge, while BeginFrame clears the edges and leaves held keys alone.
 */
#include "engine/input/KeyState.h"

#include <algorithm>

namespace nova {

KeyState::KeyState() {
    held_.reserve(16);
    pressed_.reserve(16);
    released_.reserve(16);
}

bool KeyState::Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void KeyState::Add(std::vector<KeyCode>& keys, KeyCode key) {
    if (!Contains(keys, key)) keys.push_back(key);
}

void KeyState::BeginFrame() {
    pressed_.clear();
    released_.clear();
}

bool KeyState::Press(KeyCode key) {
    if (Contains(held_, key)) return false;
    held_.push_back(key);
    Add(pressed_, key);
    return true;
}

bool KeyState::Release(KeyCode key) {
    // Order in held_ carries no meaning, so the last key simply fills the gap.
    auto it = std::find(held_.begin(), held_.end(), key);
    if (it == held_.end()) return false;
    *it = held_.back();
    held_.pop_back();
    Add(released_, key);
    return true;
}

void KeyState::ReleaseAll() {
    for (KeyCode key : held_) Add(released_, key);
    held_.clear();
}

}  // namespace nova

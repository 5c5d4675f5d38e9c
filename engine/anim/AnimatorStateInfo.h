#pragma once
#include <string>
#include <string_view>

namespace nova {

// What a query of an animator layer's current (or next) state returns.
struct AnimatorStateInfo {
    bool valid = false;
    int stateIndex = -1;
    std::string name;
    int nameHash = 0;
    float length = 0;          // seconds: clip length / |speed|
    float normalizedTime = 0;  // 0 at entry, 1 at the end of one pass; keeps growing after
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view n) const { return valid && name == n; }
};

}  // namespace nova

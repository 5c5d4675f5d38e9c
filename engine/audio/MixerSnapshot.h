#pragma once
// A stored set of group levels in dB; groups it does not name sit at 0 dB.
#include <map>
#include <string>

namespace nova {

struct MixerSnapshot {
    std::string name;
    std::map<std::string, float> levels;  // group name -> dB
};

}  // namespace nova

#pragma once
// One gain stage of the mixer. Its level is the current snapshot's level for it
// plus (in dB) the exposed parameter it listens to; groups chain up to the master.
#include <string>

namespace nova {

struct MixerGroup {
    std::string name;
    int parent = -1;          // index in the mixer, -1 for the master
    std::string parameter;    // exposed parameter name, empty when none
};

}  // namespace nova

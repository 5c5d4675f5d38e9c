#pragma once
// One finished ship in the finishing list, in finishing order.
#include <string>

namespace nova {

struct EndingGameShipSorting {
    std::string shipName;   // the ship object's name
    int shipRank = 0;       // its place in the finishing order, 0-based
    std::string shipModel;  // ship model name (first child of "RollRotater")
    float shipTime = 0;     // finishing time in seconds
};

}  // namespace nova

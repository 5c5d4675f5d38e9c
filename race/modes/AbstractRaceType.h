#pragma once
// Base of the race modes on the finish line. The checkpoint trackers tell it
// about every lap a ship completes, after the ship's currentLap was raised.
#include "engine/core/Component.h"

namespace nova {

class CheckPointScript;

class AbstractRaceType : public Component {
public:
    virtual void CheckRaceState(CheckPointScript& checkPointScript) = 0;
};

}  // namespace nova

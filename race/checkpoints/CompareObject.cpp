/*
 * Ranks two trackers by progress, measuring distance only when laps and checkpoints tie.
 */
#include "race/checkpoints/CompareObject.h"

#include "race/checkpoints/CheckPointScript.h"

namespace nova {

int CompareObject::Compare(const CheckPointScript& x, const CheckPointScript& y) const {
    if (x.currentLap != y.currentLap) return x.currentLap > y.currentLap ? -1 : 1;
    if (x.lastCheckPoint != y.lastCheckPoint) return x.lastCheckPoint > y.lastCheckPoint ? -1 : 1;
    // The lap and checkpoint terms are equal here, so only the distances decide.
    const float dx = x.GetNextCheckPointDistance();
    const float dy = y.GetNextCheckPointDistance();
    if (dx == dy) return 0;
    return dx < dy ? -1 : 1;
}

}  // namespace nova

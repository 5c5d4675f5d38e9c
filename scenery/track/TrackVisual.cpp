/*
 * Lists the visual's plain values for reflection; the shared mesh stays out.
 */
#include "scenery/track/TrackVisual.h"

#include "engine/core/Reflector.h"

namespace nova {

void TrackVisual::Reflect(Reflector& r) {
    r("look", look);
    r("color", color);
    r("accent", accent);
    r("scrollSpeed", scrollSpeed);
}

}  // namespace nova

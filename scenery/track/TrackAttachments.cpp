#include "scenery/track/TrackAttachments.h"

#include "engine/core/GameObject.h"
#include "scenery/track/TrackShape.h"
#include "scenery/track/TrackVisual.h"

namespace nova {

void TrackAttachments::AddCollider(GameObject&, const TrackShape&) {}
void TrackAttachments::AddRenderer(GameObject&, const TrackVisual&) {}
void TrackAttachments::AddLight(GameObject&, const Color&, float) {}

}  // namespace nova

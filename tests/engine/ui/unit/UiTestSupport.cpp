/*
 * Records the drag events of a PointerRecorder and, when passToParents is set, hands the same
 * event object on to the parents' drag handlers.
 */
#include "UiTestSupport.h"

#include "engine/ui/core/UiEvents.h"

namespace nova::test {

void PointerRecorder::OnBeginDrag(PointerEventData& e) {
    Note("BeginDrag");
    if (passToParents)
        UiEvents::ExecuteOnParents<IBeginDragHandler>(&GetGameObject(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void PointerRecorder::OnDrag(PointerEventData& e) {
    Note("Drag");
    // Copied before forwarding, so both values are what this object received even if a parent's
    // handler changes the event.
    lastDelta = e.delta;
    lastPress = e.pressPosition;
    if (passToParents) UiEvents::ExecuteOnParents<IDragHandler>(&GetGameObject(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void PointerRecorder::OnEndDrag(PointerEventData& e) {
    Note("EndDrag");
    if (passToParents)
        UiEvents::ExecuteOnParents<IEndDragHandler>(&GetGameObject(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace nova::test

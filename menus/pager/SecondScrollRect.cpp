/*
 * Decides at the start of each drag whether this list or a handler among its parents gets it, and
 * keeps to that choice until the drag ends. OnBeginDrag sets the two flags, OnDrag obeys them and
 * OnEndDrag clears them.
 */
#include "menus/pager/SecondScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/PointerEventData.h"
#include "engine/ui/core/UiEvents.h"

#include <cmath>

namespace nova {

void SecondScrollRect::Awake() {
    scrollOtherHorizontally = vertical;
}

void SecondScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // At the press the drag's direction is not yet known, so both the parents and this list are
    // prepared.
    UiEvents::ExecuteOnParents<IInitializePotentialDragHandler>(
        &GetGameObject(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    ScrollRect::OnInitializePotentialDrag(e);
}

void SecondScrollRect::OnBeginDrag(PointerEventData& e) {
    const float dx = std::abs(e.position.x - e.pressPosition.x);
    const float dy = std::abs(e.position.y - e.pressPosition.y);
    // Judged by the whole way since the press, while the test below uses only this event's delta.
    // scrollOther just holds this list still; routeToParent is what passes events on.
    if ((scrollOtherHorizontally && dx > dy) || (!scrollOtherHorizontally && dy > dx)) scrollOther = true;
    if ((!horizontal && std::abs(e.delta.x) > std::abs(e.delta.y)) ||
        (!vertical && std::abs(e.delta.x) < std::abs(e.delta.y))) {
        routeToParent = true;
        UiEvents::ExecuteOnParents<IBeginDragHandler>(&GetGameObject(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    } else {
        routeToParent = false;
        if (!scrollOther) ScrollRect::OnBeginDrag(e);
    }
}

void SecondScrollRect::OnDrag(PointerEventData& e) {
    if (routeToParent) UiEvents::ExecuteOnParents<IDragHandler>(&GetGameObject(), [&](IDragHandler& h) { h.OnDrag(e); });
    else if (!scrollOther) ScrollRect::OnDrag(e);
}

void SecondScrollRect::OnEndDrag(PointerEventData& e) {
    scrollOther = false;
    if (routeToParent) UiEvents::ExecuteOnParents<IEndDragHandler>(&GetGameObject(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    else ScrollRect::OnEndDrag(e);  // also ends a drag it did not scroll
    // Cleared only after the end has been sent by the same route as the beginning.
    routeToParent = false;
}

}  // namespace nova

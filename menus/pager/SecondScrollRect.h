#pragma once
// A world's vertical level list inside a page of the pager. A drag that runs
// mainly across the list's own direction is handed to the pager around it,
// so sideways swipes over a list turn pages and up/down drags scroll it.
// While such a drag lasts the list does not scroll, but it still gets the
// rest of the drag's events (its end switches scrolling on again).
#include "engine/ui/widgets/ScrollRect.h"

namespace nova {

class SecondScrollRect : public ScrollRect {
public:
    void Awake() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    bool ScrollsOther() const { return scrollOther; }
    bool RoutesToParent() const { return routeToParent; }

private:
    bool scrollOtherHorizontally = false;
    bool scrollOther = false;
    bool routeToParent = false;
};

}  // namespace nova

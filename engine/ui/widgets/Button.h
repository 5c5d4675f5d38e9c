#pragma once
// A control that reports clicks. Authored bindings ("onClick" in scene files)
// stay when the run-time listeners are removed.
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace nova {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void Reflect(Reflector& r) override;
    void OnPointerClick(PointerEventData& e) override;
    // A click from code (also what a click by pointer does).
    void Press();
};

}  // namespace nova

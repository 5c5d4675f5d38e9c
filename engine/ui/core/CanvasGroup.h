#pragma once
// Fades and gates everything below it: alpha multiplies the colours drawn,
// interactable=false makes the selectables below ignore input, and
// blocksRaycasts=false lets pointer hits pass through.
#include "engine/core/Component.h"

namespace nova {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Reflect(Reflector& r) override;
};

}  // namespace nova

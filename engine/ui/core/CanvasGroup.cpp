/*
 * Passes the group's four settings to a Reflector under the names given here.
 */
#include "engine/ui/core/CanvasGroup.h"

#include "engine/core/Reflector.h"

namespace nova {

void CanvasGroup::Reflect(Reflector& r) {
    r("alpha", alpha);
    r("interactable", interactable);
    r("blocksRaycasts", blocksRaycasts);
    r("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace nova

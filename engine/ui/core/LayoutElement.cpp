/*
 * Passes the preferred sizes and the ignore flag to a Reflector by name.
 */
#include "engine/ui/core/LayoutElement.h"

#include "engine/core/Reflector.h"

namespace nova {

void LayoutElement::Reflect(Reflector& r) {
    r("preferredWidth", preferredWidth);
    r("preferredHeight", preferredHeight);
    r("ignoreLayout", ignoreLayout);
}

}  // namespace nova

/*
 * Passes the label's one field to the Reflector by name.
 */
#include "engine/ui/sample/UiSampleLabel.h"

#include "engine/core/Reflector.h"

namespace nova {

void UiSampleLabel::Reflect(Reflector& r) { r("key", key); }

}  // namespace nova

/*
 * Makes TiltInput available in the global component registry under the name "TiltInput".
 */
#include "engine/input/InputRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/TiltInput.h"

namespace nova {

void RegisterInputComponents() { ComponentRegistry::Global().Add<TiltInput>("TiltInput"); }

}  // namespace nova

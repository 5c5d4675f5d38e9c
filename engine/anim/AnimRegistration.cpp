/*
 * Adds the Animator type to the global component registry once; later calls stop at the static
 * flag.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace nova {

void RegisterAnimComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Global().Add<Animator>("Animator");
}

}  // namespace nova

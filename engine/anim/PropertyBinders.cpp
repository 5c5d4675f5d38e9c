/*
 * Looks up the binders registered for an animated property; the returned pointers point into
 * binders_, so they hold only until the next Add.
 */
#include "engine/anim/PropertyBinders.h"

namespace nova {

PropertyBinders& PropertyBinders::Global() {
    static PropertyBinders binders;
    return binders;
}

std::vector<const PropertyBinder*> PropertyBinders::For(AnimatedProperty p) const {
    std::vector<const PropertyBinder*> out;
    for (auto it = binders_.rbegin(); it != binders_.rend(); ++it)
        if (it->property == p) out.push_back(&*it);
    return out;
}

}  // namespace nova

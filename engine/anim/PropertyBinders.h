#pragma once
// How the Animator writes each animated property. Transform properties are
// built in; modules with components that can be animated (the UI: anchored
// position, colour, alpha, fill, enabled) register a binder for them.
#include "engine/anim/AnimatedProperty.h"

#include <string_view>
#include <vector>

namespace nova {

class Component;
class GameObject;

struct PropertyBinder {
    AnimatedProperty property;
    // Finds the component on the object that takes the property (null if none).
    Component* (*find)(GameObject& object, std::string_view componentType);
    void (*apply)(Component& target, AnimatedProperty property, float value);
};

class PropertyBinders {
public:
    static PropertyBinders& Global();
    void Add(const PropertyBinder& binder) { binders_.push_back(binder); }
    // Binders for a property, most recently added first.
    std::vector<const PropertyBinder*> For(AnimatedProperty p) const;

private:
    std::vector<PropertyBinder> binders_;
};

}  // namespace nova

#pragma once
// A listener written in a scene file: a method, by name, of a component on a
// target object. Mode "dynamic" passes the event's own value; the others pass
// the stored argument (or nothing for "void").
#include "engine/anim/MethodRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"

#include <string>

namespace nova {

class GameObject;

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // class name; "" = every component with the method
    std::string method;
    std::string mode = "dynamic";  // dynamic, void, bool, int, float, string
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;

    void Reflect(Reflector& r);
    // Calls the method; `dynamicValue` is the event's value (ignored unless dynamic).
    void Invoke(const MethodArgument& dynamicValue) const;
};

}  // namespace nova

/*
 * Reflects an authored listener and, when it is invoked, turns the mode word into one argument and
 * passes it with the method name to the global MethodRegistry.
 */
#include "engine/ui/core/PersistentCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace nova {

void PersistentCall::Reflect(Reflector& r) {
    r("target", target);
    r("component", component);
    r("method", method);
    r("mode", mode);
    r("bool", boolArgument);
    r("int", intArgument);
    r("float", floatArgument);
    r("string", stringArgument);
}

void PersistentCall::Invoke(const MethodArgument& dynamicValue) const {
    GameObject* o = target.Get();
    if (!o || o->IsDestroying() || method.empty()) return;
    MethodArgument arg;
    // A mode that matches no branch, "void" among them, leaves arg default-constructed, and the
    // method is still called with it.
    if (mode == "dynamic") arg = dynamicValue;
    else if (mode == "bool") arg = MethodArgument::FromBool(boolArgument);
    else if (mode == "int") arg = MethodArgument::FromInt(intArgument);
    else if (mode == "float") arg = MethodArgument::FromFloat(floatArgument);
    else if (mode == "string") arg = MethodArgument::FromString(stringArgument);
    if (MethodRegistry::Global().Invoke(*o, method, arg, component) == 0)
        Log::warning("UI binding: no method '{}' on '{}'", method, o->Name());
}

}  // namespace nova

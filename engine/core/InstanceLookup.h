#pragma once
// The registered instance of a one-per-scene or one-per-app component: the one
// held in `registered` while it is alive and usable, else the first usable one
// among the active objects, which is then registered.
#include "engine/core/Engine.h"

namespace nova {

template <typename T, typename Usable>
T* FindRegisteredInstance(Ref<T>& registered, Usable usable) {
    if (T* t = registered.Get(); t && !t->IsDestroying() && usable(*t)) return t;
    Engine* engine = Engine::TryGet();
    if (!engine) return nullptr;
    for (T* t : engine->FindObjectsOfType<T>())
        if (!t->IsDestroying() && usable(*t)) {
            registered = t;
            return t;
        }
    return nullptr;
}

template <typename T>
T* FindRegisteredInstance(Ref<T>& registered) {
    return FindRegisteredInstance(registered, [](const T&) { return true; });
}

}  // namespace nova

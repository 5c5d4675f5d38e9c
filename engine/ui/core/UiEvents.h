#pragma once
// Delivering an event to handler components.
//   Execute<H>(object, ...)         every enabled H on the object, in component order
//   GetEventHandler<H>(object)      the object itself or the first parent with an H
//   ExecuteHierarchy<H>(object,...) Execute on GetEventHandler's result
//   ExecuteOnParents<H>(object,...) Execute on every parent up to the root that has an H
//                                   (for a component that passes its events on)
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

namespace nova {

namespace UiEvents {

template <typename H>
bool HasHandler(const GameObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// Returns the number of handlers called. The list of handlers is taken
// before the first call, so a handler that adds or removes components does not
// disturb this delivery.
template <typename H, typename Fn>
int Execute(GameObject* o, Fn&& fn) {
    if (!o || o->IsDestroying() || !o->ActiveInHierarchy()) return 0;
    std::vector<Ref<Component>> handlers;
    for (int i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) handlers.emplace_back(c);
    }
    int calls = 0;
    for (const auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        fn(*dynamic_cast<H*>(c));
        ++calls;
    }
    return calls;
}

template <typename H>
GameObject* GetEventHandler(GameObject* o) {
    for (GameObject* g = o; g; g = g->GetTransform().Parent() ? &g->GetTransform().Parent()->GetGameObject() : nullptr)
        if (HasHandler<H>(*g)) return g;
    return nullptr;
}

template <typename H, typename Fn>
GameObject* ExecuteHierarchy(GameObject* o, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(o);
    if (target) Execute<H>(target, fn);
    return target;
}

template <typename H, typename Fn>
int ExecuteOnParents(GameObject* o, Fn&& fn) {
    int calls = 0;
    if (!o) return 0;
    for (Transform* t = o->GetTransform().Parent(); t; t = t->Parent()) calls += Execute<H>(&t->GetGameObject(), fn);
    return calls;
}

}  // namespace UiEvents

}  // namespace nova

#include "engine/anim/MethodRegistry.h"

#include "engine/core/ComponentRegistry.h"

namespace nova {

MethodRegistry& MethodRegistry::Global() {
    static MethodRegistry registry;
    return registry;
}

int MethodRegistry::Invoke(GameObject& object, std::string_view method, const MethodArgument& arg,
                           std::string_view componentType) const {
    auto it = entries_.find(std::string(method));
    if (it == entries_.end()) return 0;
    const std::vector<Entry> entries = it->second;  // a method may register more while running
    // Snapshot the components: a method may add or remove components.
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < object.ComponentCount(); ++i) targets.emplace_back(object.ComponentAt(i));
    int calls = 0;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying()) continue;
        if (!componentType.empty() && ComponentRegistry::Global().NameOf(*c) != componentType) continue;
        for (const Entry& e : entries) {
            if (e.matches(c)) {
                e.call(c, arg);
                ++calls;
                break;  // one call per component even if a base class registered too
            }
        }
    }
    return calls;
}

bool MethodRegistry::Has(const Component& c, std::string_view method) const {
    auto it = entries_.find(std::string(method));
    if (it == entries_.end()) return false;
    for (const Entry& e : it->second)
        if (e.matches(const_cast<Component*>(&c))) return true;
    return false;
}

}  // namespace nova

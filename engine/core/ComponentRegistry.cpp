/*
 * Finds registered component classes by name or runtime type and attaches new instances to
 * objects. The type map holds just the name, so a lookup by type takes a second step through the
 * name map.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/GameObject.h"

namespace nova {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(const Component& c) const {
    // typeid on the reference yields the most derived class, not Component.
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? std::string() : it->second;
}

Component* ComponentRegistry::AddTo(GameObject& object, const Entry& entry) const {
    return object.AttachComponent(entry.create(), entry.callbacks);
}

}  // namespace nova

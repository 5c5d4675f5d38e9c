#pragma once
// Component classes by name, so scene and template files can create them and
// copies of live objects can be made. Each module registers its classes once:
//   ComponentRegistry::Global().Add<SpaceShipController>("SpaceShipController");
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace nova {

class GameObject;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = std::type_index(typeid(void));
        std::function<std::unique_ptr<Component>()> create;
        std::uint32_t callbacks = 0;
    };

    static ComponentRegistry& Global();

    template <typename T>
    void Add(std::string name) {
        Entry e;
        e.name = name;
        e.type = std::type_index(typeid(T));
        e.create = [] { return std::unique_ptr<Component>(new T()); };
        e.callbacks = CallbackFlagsOf<T>();
        byType_[e.type] = name;
        byName_[std::move(name)] = std::move(e);
    }

    const Entry* Find(std::string_view name) const;
    const Entry* Find(const std::type_info& type) const;
    std::string NameOf(const Component& c) const;  // empty when not registered
    // Creates and attaches a registered component; its creation callbacks run
    // as for AddComponent.
    Component* AddTo(GameObject& object, const Entry& entry) const;

private:
    std::unordered_map<std::string, Entry> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

}  // namespace nova

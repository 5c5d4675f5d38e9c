#pragma once
// A scene object: a name, one tag, one of 32 layers, an active flag, a
// transform with ordered children, and components.
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace nova {

class Engine;

class GameObject final : public Object {
public:
    GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and below active parents (kept up to date on every change).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Survives scene loads (only meaningful on a root object).
    bool IsPersistent() const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Adds a component; on an active object its creation callbacks run inside this call.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;       // first of T or a derived class
    template <typename T>
    T* GetComponentExact() const;  // first whose class is exactly T
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // this object first
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out` (cleared first), which keeps its storage: no
    // allocation once it has held as many.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Calls visit(Component&) for every live component here and below, depth
    // first, own components before the children's, until it returns true
    // (then true). Allocates nothing.
    template <typename Visit>
    bool VisitComponentsInChildren(Visit&& visit, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;  // this object first

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* ComponentAt(int i) const { return components_[static_cast<std::size_t>(i)].get(); }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Scene-wide lookups (active objects only).
    static GameObject* Find(std::string_view pathFromRoots);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // The same into `out` (cleared first), keeping its room for the next search.
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class Engine;
    friend class Transform;
    friend class ComponentRegistry;
    friend class ObjectBuilder;
    Component* AttachComponent(std::unique_ptr<Component> c, std::uint32_t callbacks);
    // Sets the active flag without telling the engine (files being read).
    void SetActiveSelfQuietly(bool active);
    // Recomputes the kept hierarchy state here and below, after this object's
    // flag or parent changed.
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ here and on every parent
    bool persistent_ = false;
    bool building_ = false;  // being built from a file or copy: creation callbacks wait
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), CallbackFlagsOf<T>());
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentExact() const {
    for (const auto& c : components_)
        if (!c->IsDestroying() && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->IsDestroying())
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
        if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename Visit>
bool GameObject::VisitComponentsInChildren(Visit&& visit, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return false;
    // Below an active object, a child is active exactly when it says so.
    struct Walk {
        Visit& visit;
        bool includeInactive;
        bool operator()(const GameObject& o) const {
            for (const auto& c : o.components_)
                if (!c->IsDestroying() && visit(*c)) return true;
            for (Transform* child : o.transform_.Children()) {
                const GameObject& g = child->GetGameObject();
                if ((includeInactive || g.activeSelf_) && (*this)(g)) return true;
            }
            return false;
        }
    };
    return Walk{visit, includeInactive}(*this);
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    VisitComponentsInChildren(
        [&out](Component& c) {
            if (T* t = ComponentCast<T>(&c)) out.push_back(t);
            return false;
        },
        includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Component forwarders that need the full GameObject.
template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentExact() const {
    return owner_->GetComponentExact<T>();
}

}  // namespace nova

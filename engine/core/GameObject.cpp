/*
 * Keeps an object's effective active state, owns its components and answers scene-wide lookups by
 * path or tag. The effective state is cached and recomputed downwards when the object's own flag
 * changes; of the two setters, only SetActive tells the engine. Lookups start at the engine's
 * roots, pass over inactive or dying branches, and find nothing when there is no engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace nova {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Popping from the back destroys components in reverse order of attachment.
GameObject::~GameObject() {
    // Components go first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

// An index outside 0 to 31 is ignored and the old layer stays.
void GameObject::SetLayer(int layer) {
    if (layer >= 0 && layer < 32) layer_ = layer;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children; hence the
    // top-down recursion.
    const bool now = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below changes either
    activeInHierarchy_ = now;
    for (Transform* child : transform_.Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActiveSelfQuietly(bool active) {
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the own flag flips, but the effective state is false before and
    // after, so the engine is not told.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (was != ActiveInHierarchy())
        if (Engine* e = Engine::TryGet()) e->OnHierarchyActiveChanged(*this);
}

bool GameObject::IsPersistent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (t->GetGameObject().persistent_) return true;
    return false;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, std::uint32_t callbacks) {
    Component* raw = c.get();
    // Owner and callback flags must be set before the engine is told, since creation callbacks can
    // run inside that call.
    raw->owner_ = this;
    raw->callbacks_ = callbacks;
    components_.push_back(std::move(c));
    if (Engine* e = Engine::TryGet()) e->OnComponentAttached(*raw);
    return raw;
}

GameObject* GameObject::Find(std::string_view path) {
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : e->Roots()) {
        if (root->IsDestroying() || !root->activeSelf_ || root->Name() != first) continue;
        GameObject* current = root;
        // Without the npos test, slash + 1 would wrap to 0 and rest would be the whole path again.
        // For "Car/Wheel/Rim", first is "Car" and rest is "Wheel/Rim".
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        bool ok = true;
        while (!rest.empty()) {
            std::size_t s = rest.find('/');
            std::string_view part = rest.substr(0, s);
            rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
            GameObject* next = nullptr;
            for (Transform* c : current->GetTransform().Children()) {
                GameObject& child = c->GetGameObject();
                if (child.activeSelf_ && !child.IsDestroying() && child.Name() == part) {
                    next = &child;
                    break;
                }
            }
            // A miss drops this root and tries the next one of the same name; later siblings that
            // share a matched child's name are not tried.
            if (!next) {
                ok = false;
                break;
            }
            current = next;
        }
        if (ok) return current;
    }
    return nullptr;
}

namespace {
// Visits parents before children and stops the whole walk once f returns true.
template <typename F>
bool VisitActive(GameObject& o, F&& f) {
    if (!o.ActiveSelf() || o.IsDestroying()) return false;
    if (f(o)) return true;
    for (Transform* c : o.GetTransform().Children())
        if (VisitActive(c->GetGameObject(), f)) return true;
    return false;
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    GameObject* found = nullptr;
    for (GameObject* root : e->Roots())
        if (VisitActive(*root, [&](GameObject& o) {
                if (o.tag_ == tag) found = &o;
                return found != nullptr;
            }))
            break;
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    // Cleared before the engine check, so no stale results remain without an engine.
    out.clear();
    Engine* e = Engine::TryGet();
    if (!e) return;
    for (GameObject* root : e->Roots())
        VisitActive(*root, [&](GameObject& o) {
            if (o.tag_ == tag) out.push_back(&o);
            return false;
        });
}

}  // namespace nova

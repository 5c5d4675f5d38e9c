#pragma once
// Component methods callable by name: animation events ("ChangeToNewCanvas")
// and the click bindings written in scene files. A class registers its methods
// once:
//   MethodRegistry::Global().Add<CanvasHandler>("ChangeToNewCanvas", &CanvasHandler::ChangeToNewCanvas);
// A method takes nothing, or one bool, int, float or string.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nova {

// The value handed to a method: each kind of method reads its own field.
struct MethodArgument {
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;

    static MethodArgument FromBool(bool v) { return {v, v ? 1 : 0, v ? 1.0f : 0.0f, {}}; }
    static MethodArgument FromInt(int v) { return {v != 0, v, static_cast<float>(v), {}}; }
    static MethodArgument FromFloat(float v) { return {v != 0, static_cast<int>(v), v, {}}; }
    static MethodArgument FromString(std::string v) { return {false, 0, 0, std::move(v)}; }
};

class MethodRegistry {
public:
    static MethodRegistry& Global();

    template <typename T>
    void Add(const std::string& name, void (T::*m)()) {
        AddEntry<T>(name, [m](Component* c, const MethodArgument&) { (static_cast<T*>(c)->*m)(); });
    }
    template <typename T>
    void Add(const std::string& name, void (T::*m)(bool)) {
        AddEntry<T>(name, [m](Component* c, const MethodArgument& a) { (static_cast<T*>(c)->*m)(a.b); });
    }
    template <typename T>
    void Add(const std::string& name, void (T::*m)(int)) {
        AddEntry<T>(name, [m](Component* c, const MethodArgument& a) { (static_cast<T*>(c)->*m)(a.i); });
    }
    template <typename T>
    void Add(const std::string& name, void (T::*m)(float)) {
        AddEntry<T>(name, [m](Component* c, const MethodArgument& a) { (static_cast<T*>(c)->*m)(a.f); });
    }
    template <typename T>
    void Add(const std::string& name, void (T::*m)(const std::string&)) {
        AddEntry<T>(name, [m](Component* c, const MethodArgument& a) { (static_cast<T*>(c)->*m)(a.s); });
    }
    template <typename T>
    void Add(const std::string& name, void (T::*m)(std::string)) {
        AddEntry<T>(name, [m](Component* c, const MethodArgument& a) { (static_cast<T*>(c)->*m)(a.s); });
    }

    // Calls the method on every component of the object that has one of that
    // name (in component order; those being destroyed are skipped). With a
    // component type name (as registered with ComponentRegistry) only
    // components of that class are called. Returns the number of calls.
    int Invoke(GameObject& object, std::string_view method, const MethodArgument& arg,
               std::string_view componentType = {}) const;
    bool Has(const Component& c, std::string_view method) const;
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        bool (*matches)(Component*);
        std::function<void(Component*, const MethodArgument&)> call;
    };
    template <typename T>
    void AddEntry(const std::string& name, std::function<void(Component*, const MethodArgument&)> call) {
        entries_[name].push_back({[](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, std::move(call)});
    }

    std::unordered_map<std::string, std::vector<Entry>> entries_;
};

}  // namespace nova

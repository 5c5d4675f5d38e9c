#pragma once
// A UI event (click, value changed) with two kinds of listener:
// - authored bindings (`persistentCalls`, from scene files), which
//   RemoveAllListeners leaves alone, and
// - run-time listeners added from code, removed by the id AddListener returned,
//   by owner, or all at once.
// Invoke calls the authored bindings, then the run-time listeners, from a
// snapshot taken when it starts: a listener may remove itself or any other, or
// clear the list, and the listeners of this invocation still all run; one
// added meanwhile first runs at the next invocation.
#include "engine/ui/core/PersistentCall.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace nova {

using ListenerId = std::uint64_t;

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::vector<PersistentCall> persistentCalls;

    ListenerId AddListener(Listener fn, const void* owner = nullptr) {
        const ListenerId id = ++nextId_;
        listeners_.push_back(std::make_shared<Entry>(Entry{id, owner, std::move(fn)}));
        return id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if ((*it)->id == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    int RemoveListeners(const void* owner) {
        int n = 0;
        for (auto it = listeners_.begin(); it != listeners_.end();)
            if ((*it)->owner == owner) {
                it = listeners_.erase(it);
                ++n;
            } else {
                ++it;
            }
        return n;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    int PersistentCount() const { return static_cast<int>(persistentCalls.size()); }

    void Invoke(Args... args) {
        const auto calls = persistentCalls;
        const auto snapshot = listeners_;
        if (!calls.empty()) {
            const MethodArgument value = ToArgument(args...);
            for (const auto& c : calls) c.Invoke(value);
        }
        for (const auto& e : snapshot) e->fn(args...);
    }

    void Reflect(Reflector& r) { r("calls", persistentCalls); }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Listener fn;
    };

    static MethodArgument ToArgument() { return {}; }
    template <typename T>
    static MethodArgument ToArgument(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return MethodArgument::FromBool(v);
        else if constexpr (std::is_integral_v<T>) return MethodArgument::FromInt(static_cast<int>(v));
        else if constexpr (std::is_floating_point_v<T>) return MethodArgument::FromFloat(static_cast<float>(v));
        else if constexpr (std::is_convertible_v<T, std::string>) return MethodArgument::FromString(std::string(v));
        else return {};
    }

    std::vector<std::shared_ptr<Entry>> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace nova

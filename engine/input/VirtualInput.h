#pragma once
// The registry of named virtual axes that on-screen controls write and the
// player's ship reads: register, update, remove and read by name. Reading an
// axis that is not registered gives 0.
#include "engine/input/VirtualAxis.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nova {

class VirtualInput {
public:
    /// True while an axis of that name is registered.
    bool AxisExists(std::string_view name) const;
    /// Registers a new axis at 0, or returns the one already registered under that name.
    std::shared_ptr<VirtualAxis> RegisterAxis(const std::string& name);
    /// The registered axis, or null.
    std::shared_ptr<VirtualAxis> FindAxis(std::string_view name) const;
    /// Sets an axis by name, registering it first when absent.
    void SetAxis(const std::string& name, float value);
    /// Removes the axis; handles to it go stale. Removing an absent axis does nothing.
    void RemoveAxis(std::string_view name);
    /// The axis value, 0 when it is not registered.
    float GetAxis(std::string_view name) const;

    std::vector<std::string> AxisNames() const;
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<VirtualAxis>, Hash, std::equal_to<>> axes_;
};

}  // namespace nova

/*
 * Keeps each axis as a shared object in a map by name, so a control writing through its handle and
 * a reader asking by name meet in the same value. Removal marks that object before the map lets go
 * of it, which is how surviving handles learn of it.
 */
#include "engine/input/VirtualInput.h"

#include <algorithm>

namespace nova {

bool VirtualInput::AxisExists(std::string_view name) const { return axes_.find(name) != axes_.end(); }

std::shared_ptr<VirtualAxis> VirtualInput::RegisterAxis(const std::string& name) {
    auto it = axes_.find(name);
    if (it != axes_.end()) return it->second;
    auto axis = std::make_shared<VirtualAxis>(name);
    axes_.emplace(name, axis);
    return axis;
}

std::shared_ptr<VirtualAxis> VirtualInput::FindAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : it->second;
}

void VirtualInput::SetAxis(const std::string& name, float value) { RegisterAxis(name)->Update(value); }

void VirtualInput::RemoveAxis(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) return;
    // Reset before erase: the map may hold the last reference. Registering the name again makes a
    // new object, so old handles stay cut off.
    it->second->registered_ = false;
    it->second->value_ = 0.0f;
    axes_.erase(it);
}

float VirtualInput::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second->Value();
}

std::vector<std::string> VirtualInput::AxisNames() const {
    std::vector<std::string> names;
    for (const auto& [name, axis] : axes_) names.push_back(name);
    // The hash map's order is unspecified; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void VirtualInput::Clear() {
    for (auto& [name, axis] : axes_) {
        axis->registered_ = false;
        axis->value_ = 0.0f;
    }
    axes_.clear();
}

}  // namespace nova

#pragma once
// One named virtual input axis ("Horizontal", "Vertical"). Controls hold it
// through a shared handle; once the axis is removed from its VirtualInput the
// handle goes stale and writes to it are dropped, so a removed axis can never be
// brought back by a control that still holds the old handle.
#include <string>

namespace nova {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    float Value() const { return value_; }
    /// Sets the value; a non-finite value is taken as 0. Ignored once removed.
    void Update(float value);
    bool IsRegistered() const { return registered_; }

private:
    friend class VirtualInput;
    std::string name_;
    float value_ = 0.0f;
    bool registered_ = true;
};

}  // namespace nova

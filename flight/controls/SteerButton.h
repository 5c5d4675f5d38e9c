#pragma once
// A touch button that holds a virtual axis at a value while pressed: the left
// and right steering buttons ("Horizontal" -1 and +1) and the gas pedal
// ("Vertical" 1). Buttons on one axis add up while held together; the axis
// returns to 0 when the last is released or hidden.
#include "engine/core/Component.h"
#include "engine/ui/core/PointerHandlers.h"

#include <string>
#include <vector>

namespace nova {

class SteerButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string axisName = "Horizontal";
    float value = 1.0f;
    bool isHeld = false;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Press();
    void Release();

private:
    void WriteAxis() const;
    static std::vector<SteerButton*>& Buttons();
};

}  // namespace nova

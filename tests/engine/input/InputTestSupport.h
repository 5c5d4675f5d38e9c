#pragma once
// An engine with an input system that takes injected events only.
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace nova::test {

class InputFixture : public ::testing::Test {
protected:
    InputFixture() : input(engine.AddSystem<InputSystem>()) {
        input.SetEventSource(InputEventSource::InjectedOnly);
        input.SetScreenGeometry(ScreenGeometry{800, 600, 800, 600});
    }
    void Frame() { engine.Step(1.0 / 60.0); }

    Engine engine;
    InputSystem& input;
};

}  // namespace nova::test

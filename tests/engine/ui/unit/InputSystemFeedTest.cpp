/*
 * Runs a button click and a text entry end to end, with a step after the injected input so the UI
 * can act on it before results are checked. Screen y counts upward: the button sits 100 above the
 * centre of an 800 x 600 screen, so it is touched at (400, 400), and the field 100 below at (400,
 * 200).
 */
#include "UiTestSupport.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <SDL.h>

using namespace nova;
using namespace nova::test;

// Touches, typed text and Enter reach the UI through the engine's input system.
TEST_F(UiTest, TouchesAndTextArriveThroughTheInputSystem) {
    auto& input = engine.AddSystem<InputSystem>();
    input.SetEventSource(InputEventSource::InjectedOnly);
    ScreenGeometry geo;
    geo.width = geo.pixelWidth = 800;
    geo.height = geo.pixelHeight = 600;
    input.SetScreenGeometry(geo);
    Button* b = UiFactory::CreateButton("B", root, "B", {0, 100}, {200, 60});
    InputField* field = UiFactory::CreateInputField("Name", root, "name", {0, -100}, {300, 50});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Step();
    input.InjectTouch(7, PointerEventPhase::Down, 400, 400);
    Step();
    input.InjectTouch(7, PointerEventPhase::Up, 400, 400);
    Step();
    EXPECT_EQ(clicks, 1);

    // Both halves of this tap are injected before a single step, so that step must leave the field
    // focused without a frame in between.
    input.InjectTouch(8, PointerEventPhase::Down, 400, 200);
    input.InjectTouch(8, PointerEventPhase::Up, 400, 200);
    Step();
    ASSERT_TRUE(field->IsFocused());
    input.InjectText("Çağrı");
    Step();
    input.InjectKeyTap(SDLK_RETURN);
    Step(2);
    EXPECT_EQ(field->GetText(), "Çağrı");
    EXPECT_FALSE(field->IsFocused());
}

// The SDL path: real events pushed onto SDL's queue (only SDL's event and
// controller subsystems run; no video).
#include "InputTestSupport.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

// Switches the fixture from injected events to SDL's own queue. The static helpers fill in an
// SDL_Event and push it; nothing reaches the input system until Frame makes it read the queue.
class SdlInputTest : public InputFixture {
protected:
    void SetUp() override {
        // SDL's event queue has to exist before anything can be pushed, so a failed start ends the
        // test here.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input.SetEventSource(InputEventSource::Sdl);
    }
    // GoogleTest calls this before it destroys the fixture, so SDL shuts down while the engine and
    // input system still exist.
    void TearDown() override { SDL_Quit(); }

    // SDL_PushEvent copies the event into the queue and returns 1 when it was added. A failed
    // ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(Uint32 type, SDL_Keycode sym, int repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = Uint8(repeat);
        e.key.keysym.sym = sym;
        Push(e);
    }
    // Takes x and y as SDL reports fingers: fractions of the window from 0 to 1, with y growing
    // downward. The touch device id is the same for all, so fingers differ by fingerId alone.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // The which argument names the mouse. SDL uses SDL_TOUCH_MOUSEID there for mouse events that
    // it makes out of touches.
    static void MouseButton(Uint32 type, Sint32 x, Sint32 y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
};

}  // namespace

TEST_F(SdlInputTest, FingersAreConvertedToBottomLeftPixels) {
    input.SetScreenGeometry(ScreenGeometry{800, 600, 800, 600});
    // x is 0.25 * 800 = 200, and y is flipped: (1 - 0.1) * 600 = 540.
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.1f);
    Finger(SDL_FINGERDOWN, 43, 0.5f, 0.9f);
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_NEAR(input.Touches()[0].position.x, 200.0f, 1e-3);
    EXPECT_NEAR(input.Touches()[0].position.y, 540.0f, 1e-3) << "near the top of the screen is a high y";
    EXPECT_NEAR(input.Touches()[1].position.y, 60.0f, 1e-3);

    // The finger moves right by 0.05 * 800 = 40 pixels and down by 0.1 * 600 = 60, which is
    // negative because y grows upward after the conversion.
    Finger(SDL_FINGERMOTION, 42, 0.3f, 0.2f);
    Finger(SDL_FINGERUP, 43, 0.5f, 0.9f);
    Frame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(input.Touches()[0].deltaPosition.x, 40.0f, 1e-3);
    EXPECT_NEAR(input.Touches()[0].deltaPosition.y, -60.0f, 1e-3);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, MouseIsATouchButMouseEventsMadeFromTouchesAreNotCountedTwice) {
    input.SetScreenGeometry(ScreenGeometry{640, 360, 1280, 720});  // high-DPI: points are half the pixels
    // Each point is two pixels here: x is 100 * 2 = 200 and y is (360 - 60) * 2 = 600. The second
    // press carries the touch mouse id and adds no touch.
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60);
    MouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.Touches()[0].fromMouse);
    EXPECT_NEAR(input.Touches()[0].position.x, 200.0f, 1e-3);
    EXPECT_NEAR(input.Touches()[0].position.y, 600.0f, 1e-3);
    MouseButton(SDL_MOUSEBUTTONUP, 100, 60);
    Frame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, EscapeWithKeyRepeatsIsOneBackPress) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE, 0);
    Frame();
    EXPECT_TRUE(input.BackKeyPressed());
    Key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    Key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    Frame();
    EXPECT_FALSE(input.BackKeyPressed());
    // Escape goes up and the Android key goes down within one frame, and that still counts as a
    // new back press.
    Key(SDL_KEYUP, SDLK_ESCAPE, 0);
    Key(SDL_KEYDOWN, SDLK_AC_BACK, 0);
    Frame();
    EXPECT_TRUE(input.BackKeyPressed()) << "the Android back key";
}

TEST_F(SdlInputTest, ListenersSeeEveryEventAndQuitIsReported) {
    int seen = 0;
    // The listener is called for the quit event and the key event alike, and both still take their
    // normal effect afterwards.
    input.AddSdlEventListener([&](const SDL_Event&) { ++seen; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Key(SDL_KEYDOWN, SDLK_x, 0);
    Frame();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_TRUE(input.GetKey(SDLK_x));
}

TEST_F(SdlInputTest, TextEventsReachAnActiveFieldOnly) {
    Frame();  // starts the SDL side, which switches desktop text input off
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Nova", sizeof(text.text.text));
    // The result is not asserted as in Push, because this event is expected to lead nowhere.
    SDL_PushEvent(&text);  // dropped: no field is active
    Frame();
    EXPECT_EQ(input.Text().Text(), "");

    input.BeginTextInput();
    // The same event is pushed again, so the active field is the only difference from the first
    // attempt.
    Push(text);
    Frame();
    EXPECT_EQ(input.Text().Text(), "Nova");
    input.EndTextInput();
}

TEST_F(SdlInputTest, VirtualControllerIsOpenedOnHotPlugAndItsStickRead) {
    Frame();  // starts the controller subsystem
    // Describes a game controller that exists only inside SDL, so hot-plugging can be tested
    // without hardware. The call below returns a device index, or a negative number on failure.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Frame();
    ASSERT_EQ(input.Pads().Count(), 1) << "the controller-added event opens the pad";

    // SDL counts the opens of a joystick, so this gives the test its own reference beside the one
    // held by the input system.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // SDL's y axis is negative upward, so the sign is turned. -32768 lies one step beyond the
    // positive limit of 32767 and must still read exactly 1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // stick pushed up
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    Frame();
    EXPECT_EQ(input.Pads().Axis(GamepadAxis::LeftY), 1.0f) << "up reads positive";
    EXPECT_TRUE(input.Pads().ButtonPressed(GamepadButton::Start));

    // Closing gives back only the test's reference. Detaching is what unplugs the device, and the
    // next Frame sees the removal and drops the pad.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    Frame();
    EXPECT_EQ(input.Pads().Count(), 0);
}

/*
 * Injects focus, gamepad, key and acceleration events into the fixture's input system, steps a
 * frame and checks what the game side can then read. Injected events wait until the next Frame, so
 * each test follows the pattern of inject, step, check. Two tests need no engine: they call the
 * static tilt functions directly, first turning a sensor reading into a gravity direction on the
 * screen, then turning that direction into an axis value. The last test joins these parts, with a
 * tilt control that feeds the "Horizontal" axis from whichever device is in use.
 */
#include "InputTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/input/TiltInput.h"

#include <SDL_keycode.h>

#include <vector>

using namespace nova;
using namespace nova::test;

namespace {

// Records every callback in order, so comparing a whole vector checks the number of calls as well
// as their values.
class FocusProbe : public Component {
public:
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> focus, pauses;
};

}  // namespace

TEST_F(InputFixture, FocusChangesReachComponentsOnceAndReleaseWhatWasHeld) {
    auto* probe = engine.CreateObject("Probe")->AddComponent<FocusProbe>();
    // The key and the finger must be down before focus goes, since the test is about what happens
    // to input that is still held.
    input.InjectKey(SDLK_RIGHT, true);
    input.InjectTouch(3, PointerEventPhase::Down, 40, 40);
    Frame();

    input.InjectFocus(false);
    input.InjectFocus(false);  // SDL may report the same change twice
    Frame();
    EXPECT_EQ(probe->focus, std::vector<bool>{false});
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    EXPECT_FALSE(input.HasFocus());
    EXPECT_FALSE(input.GetKey(SDLK_RIGHT)) << "the release happens in another window and never reaches us";
    // No key-up was injected, so this edge comes from the focus loss itself. Code that waits for a
    // release still gets one.
    EXPECT_TRUE(input.GetKeyUp(SDLK_RIGHT));
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerEventPhase::Cancel);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);

    input.InjectFocus(true);
    Frame();
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    // The canceled touch was listed for the frame of the cancel and is gone one frame later,
    // without an Up for finger 3.
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFixture, GamepadsConnectAndDisconnectWithTheirState) {
    // Injection names a pad by its device id, while the queries take an index in order of
    // connection: id 11 is index 0 and id 12 is index 1.
    input.InjectGamepadAdded(11, "Pad A");
    input.InjectGamepadAdded(12, "Pad B");
    input.InjectGamepadAxis(12, GamepadAxis::LeftX, 0.5f);
    input.InjectGamepadAxis(11, GamepadAxis::TriggerRight, -0.4f);  // triggers do not go below 0
    input.InjectGamepadButton(12, GamepadButton::A, true);
    input.InjectGamepadAxis(99, GamepadAxis::LeftX, 1.0f);  // unknown pad: ignored
    Frame();
    ASSERT_EQ(input.Pads().Count(), 2);
    EXPECT_EQ(input.Pads().Name(1), "Pad B");
    EXPECT_EQ(input.Pads().Axis(GamepadAxis::LeftX, 1), 0.5f);
    EXPECT_EQ(input.Pads().Axis(GamepadAxis::LeftX, 0), 0.0f);
    EXPECT_EQ(input.Pads().Axis(GamepadAxis::TriggerRight, 0), 0.0f);
    EXPECT_TRUE(input.Pads().ButtonPressed(GamepadButton::A, 1));

    Frame();
    EXPECT_TRUE(input.Pads().Button(GamepadButton::A, 1));
    EXPECT_FALSE(input.Pads().ButtonPressed(GamepadButton::A, 1));

    // Removing id 11 shifts id 12 from index 1 to index 0. Its axis value of 0.5 moves with it, so
    // an index must not be kept across a disconnect.
    input.InjectGamepadRemoved(11);
    Frame();
    ASSERT_EQ(input.Pads().Count(), 1);
    EXPECT_EQ(input.Pads().Name(0), "Pad B") << "the remaining pad moves up";
    EXPECT_EQ(input.Pads().Axis(GamepadAxis::LeftX, 0), 0.5f);
    EXPECT_EQ(input.Pads().Axis(GamepadAxis::LeftX, 5), 0.0f) << "a missing pad reads 0";
}

// The result is a gravity direction of length 1 on the screen's axes: the reading is negated,
// divided by 9.80665 and turned by the orientation. In Landscape, a device reading of (0, 9.80665,
// 0) becomes (0, -1, 0) on the device and then (1, 0, 0) on the screen.
TEST(TiltSource, SensorReadingsAreTurnedWithTheScreen) {
    // SDL reports the reaction to gravity in m/s² on the device's own axes.
    const Vec3 rightEdgeDown(-9.80665f, 0, 0);  // gravity pulls toward the device's right edge
    struct Case {
        ScreenOrientation orientation;
        Vec3 device;
        Vec3 expected;
    };
    const Case cases[] = {
        {ScreenOrientation::Portrait, Vec3(0, 9.80665f, 0), Vec3(0, -1, 0)},  // upright
        {ScreenOrientation::Portrait, Vec3(0, 0, 9.80665f), Vec3(0, 0, -1)},  // lying screen-up
        {ScreenOrientation::Portrait, rightEdgeDown, Vec3(1, 0, 0)},
        {ScreenOrientation::Landscape, Vec3(9.80665f, 0, 0), Vec3(0, -1, 0)},   // right edge up: upright
        {ScreenOrientation::LandscapeFlipped, Vec3(-9.80665f, 0, 0), Vec3(0, -1, 0)},
        {ScreenOrientation::PortraitFlipped, Vec3(0, -9.80665f, 0), Vec3(0, -1, 0)},
        // Landscape: the device's bottom edge is on the right of the screen.
        {ScreenOrientation::Landscape, Vec3(0, 9.80665f, 0), Vec3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        Vec3 got = TiltSource::FromSensor(c.device, c.orientation);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5) << int(c.orientation);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5) << int(c.orientation);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5) << int(c.orientation);
    }
}

TEST(TiltInput, AxisIsTiltOverFullTiltAngleClamped) {
    // Builds the gravity direction for a screen turned by the given angle: 0 degrees gives (0, -1,
    // 0), and a positive angle moves x to the positive side.
    auto turned = [](float degrees) {
        float r = degrees / 57.29577951f;
        return Vec3(std::sin(r), -std::cos(r), 0.0f);
    };
    EXPECT_NEAR(TiltInput::AxisValue(turned(0), 50), 0.0f, 1e-5);
    EXPECT_NEAR(TiltInput::AxisValue(turned(25), 50), 0.5f, 1e-5);
    // The value is the angle over the full-tilt angle: -10 / 30 is -1/3. Below, 80 / 50 = 1.6 and
    // -120 / 50 = -2.4 are clamped to 1 and -1.
    EXPECT_NEAR(TiltInput::AxisValue(turned(-10), 30), -1.0f / 3.0f, 1e-5);
    EXPECT_EQ(TiltInput::AxisValue(turned(80), 50), 1.0f);
    EXPECT_EQ(TiltInput::AxisValue(turned(-120), 50), -1.0f);
    // Here and in the next line x and y are both 0, so there is no angle in the screen plane and
    // the axis stays centred.
    EXPECT_EQ(TiltInput::AxisValue(Vec3(0, 0, -1), 50), 0.0f) << "lying flat is no steering";
    EXPECT_EQ(TiltInput::AxisValue(Vec3(0), 50), 0.0f);
    EXPECT_EQ(TiltInput::AxisValue(turned(0.5f), 0), 0.5f) << "a zero full-tilt angle is taken as 1 degree";
}

TEST_F(InputFixture, TiltControlDrivesHorizontalFromKeysStickOrSensor) {
    // The full-tilt angle is static and outlives this test, so it is saved here and put back at
    // the end. The checks between are EXPECTs, which carry on after a failure and still reach that
    // last line.
    const float previous = TiltInput::FullTiltAngle();
    TiltInput::SetFullTiltAngle(45);
    GameObject* canvas = engine.CreateObject("Tilt");
    canvas->AddComponent<TiltInput>();
    EXPECT_TRUE(input.Axes().AxisExists("Horizontal"));

    input.InjectKey(SDLK_RIGHT, true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f) << "a held arrow key is a full tilt on the desktop";

    // The arrow key has to be released first, or it would go on asking for a full tilt while the
    // stick is tested.
    input.InjectKey(SDLK_RIGHT, false);
    input.InjectGamepadAdded(1);
    // The dead zone is 0.15 and the remaining 0.85 is rescaled to 0..1: (0.3625 - 0.15) / 0.85 =
    // 0.25. That quarter stands for 22.5 degrees, and 22.5 / 45 gives 0.5, negative to the left.
    input.InjectGamepadAxis(1, GamepadAxis::LeftX, -(0.15f + 0.85f * 0.25f));  // a quarter past the dead zone
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.5f, 1e-4) << "22.5 degrees of a 45 degree full tilt";

    // The stick is still deflected to the left, so a positive 30 / 45 shows that the sensor
    // reading wins over it.
    const float r = 30.0f / 57.29577951f;
    input.InjectAcceleration(Vec3(std::sin(r), -std::cos(r), 0));  // a real sensor takes over
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), 30.0f / 45.0f, 1e-4);

    // No Frame follows before the checks: deactivating the object removes the axis at once.
    canvas->SetActive(false);
    EXPECT_FALSE(input.Axes().AxisExists("Horizontal")) << "a hidden control removes its axis";
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    TiltInput::SetFullTiltAngle(previous);
}

// The player's controls: schemes, the path from the virtual axes to Move, the
// touch controls, the desktop keys and the fire buttons with their timers.
#include "tests/flight/support/FlightRig.h"

#include "engine/input/TiltInput.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/core/PointerEventData.h"
#include "flight/RaceLink.h"
#include "flight/controls/DesktopShipInput.h"
#include "flight/controls/FireButtonEvents.h"
#include "flight/controls/SpaceShipUserControl.h"
#include "flight/controls/SteerButton.h"
#include "flight/controls/SteeringWheelJoystick.h"
#include "engine/ui/widgets/Image.h"
#include "race/director/HelperScript.h"
#include "state/GameController.h"

#include <functional>

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "tests/flight/support/FlightStateTest.h"

#include <filesystem>
#include <unistd.h>

using namespace nova;
using namespace nova::test;
namespace fs = std::filesystem;

namespace {

// A flight scene with a GameController (for the control settings) in a
// temporary data folder, and the race state the test moves.
class PlayerControls : public FlightStateTest {
protected:
    GameObject* PlayerShip() {
        rig->Straight();
        GameObject* ship = rig->Ship("PlayerShips/Comet");
        rig->Steps(1);
        return ship;
    }
    GameObject* Controls() const { return GameObject::FindWithTag("GameControlType"); }
    std::vector<bool> ShownSchemes() const {
        std::vector<bool> shown;
        for (Transform* c : Controls()->GetTransform().Children()) shown.push_back(c->GetGameObject().ActiveSelf());
        return shown;
    }

    FakeRace race;
};

}  // namespace

// The control canvas shows the chosen scheme, plus the gas pedal when the
// ship does not accelerate by itself; an unknown scheme falls back to tilt.
TEST_F(PlayerControls, SchemeTable) {
    struct Case {
        int scheme;
        bool autoAcceleration;
        std::vector<bool> shown;  // tilt, wheel, left/right, pedal
    };
    const Case cases[] = {
        {0, true, {true, false, false, false}},  {1, true, {false, true, false, false}},
        {2, true, {false, false, true, false}},  {3, true, {false, false, false, true}},
        {1, false, {false, true, false, true}},  {2, false, {false, false, true, true}},
        {9, true, {true, false, false, false}},  {-1, false, {true, false, false, true}},
    };
    GameObject* ship = PlayerShip();
    ASSERT_NE(Controls(), nullptr);
    auto* control = ship->GetComponent<SpaceShipUserControl>();
    for (const Case& c : cases) {
        controller->gameSettings.selectedGameControlID = c.scheme;
        controller->gameSettings.isAutoAcceleration = c.autoAcceleration;
        control->SetCurrentControl();
        EXPECT_EQ(ShownSchemes(), c.shown) << "scheme " << c.scheme << " auto " << c.autoAcceleration;
    }
    // The tilt control's full-tilt angle follows the sensitivity; out of range gives the default.
    const struct {
        float sensitivity, angle;
    } tilts[] = {{50, 50}, {80, 20}, {0, 100}, {100, 50}, {-3, 50}};
    for (const auto& t : tilts) {
        controller->gameSettings.accelerometerSensitivity = t.sensitivity;
        control->SetCurrentControl();
        EXPECT_FLOAT_EQ(TiltInput::FullTiltAngle(), t.angle) << t.sensitivity;
    }
}

// Nothing reaches the ship before the countdown ends or while the player is
// dead, not even the throttle; afterwards the steering axis times the handling
// goes to yaw and bank and the throttle is 1 with auto-acceleration.
TEST_F(PlayerControls, AxesReachMoveOnlyWhenTheRaceRuns) {
    GameObject* ship = PlayerShip();
    auto* flight = ship->GetComponent<SpaceShipController>();
    auto* control = ship->GetComponent<SpaceShipUserControl>();
    rig->input.SetVirtualAxis("Horizontal", 0.5f);

    rig->Steps(30);
    EXPECT_FLOAT_EQ(flight->braking, 0.0f);
    EXPECT_FLOAT_EQ(flight->throttle, 0.1f);
    EXPECT_FLOAT_EQ(flight->YawInput, 0.0f);

    race.state.CountedDown();
    race.state.PlayerDied();
    rig->Steps(30);
    EXPECT_FLOAT_EQ(flight->braking, 0.0f);

    race.state.PlayerRespawned();
    rig->input.SetVirtualAxis("Horizontal", 0.5f);
    rig->Steps(1);
    EXPECT_FLOAT_EQ(flight->YawInput, 0.5f * control->handling);
    EXPECT_FLOAT_EQ(flight->ThrottleInput, 1.0f);
    EXPECT_GT(flight->braking, 0.0f);
}

// With manual acceleration the "Vertical" axis is the throttle; left at 0 the
// engine fades out over 100 physics steps while the throttle stays put.
TEST_F(PlayerControls, ManualAccelerationUsesTheVerticalAxis) {
    controller->gameSettings.isAutoAcceleration = false;
    GameObject* ship = PlayerShip();
    auto* flight = ship->GetComponent<SpaceShipController>();
    race.state.CountedDown();
    rig->input.SetVirtualAxis("Vertical", 1.0f);
    rig->Steps(60);
    EXPECT_FLOAT_EQ(flight->ThrottleInput, 1.0f);
    EXPECT_FLOAT_EQ(flight->braking, 1.0f);
    const float throttle = flight->throttle;
    rig->input.SetVirtualAxis("Vertical", 0.0f);
    rig->Steps(99);
    EXPECT_GT(flight->EnginePower, 0.0f);
    rig->Steps(1);
    EXPECT_NEAR(flight->EnginePower, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(flight->throttle, throttle);
}

// The left and right buttons hold "Horizontal" at -1 and +1, cancel each other
// when both are held, and release to 0; the gas pedal holds "Vertical" at 1.
TEST_F(PlayerControls, SteerButtonsAndGasPedal) {
    controller->gameSettings.selectedGameControlID = 2;
    controller->gameSettings.isAutoAcceleration = false;
    PlayerShip();
    Transform& canvas = Controls()->GetTransform();
    auto* left = canvas.Find("LeftRightButtons/LeftButton")->GetGameObject().GetComponent<SteerButton>();
    auto* right = canvas.Find("LeftRightButtons/RightButton")->GetGameObject().GetComponent<SteerButton>();
    auto* pedal = canvas.Find("GasPedal")->GetGameObject().GetComponent<SteerButton>();
    PointerEventData e;
    left->OnPointerDown(e);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Horizontal"), -1.0f);
    right->OnPointerDown(e);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Horizontal"), 0.0f);
    left->OnPointerUp(e);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Horizontal"), 1.0f);
    right->OnPointerUp(e);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Horizontal"), 0.0f);
    pedal->OnPointerDown(e);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Vertical"), 1.0f);
    pedal->OnPointerUp(e);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Vertical"), 0.0f);
}

// The steering wheel: a touch circling within 20 px of the hub does not turn
// it; turning past 200 degrees holds it at full lock (axis 1); released at
// full lock it is back at 0 after one second.
TEST_F(PlayerControls, SteeringWheel) {
    controller->gameSettings.selectedGameControlID = 1;
    PlayerShip();
    auto* wheel = Controls()->GetTransform().Find("SteeringWheel")->GetGameObject().GetComponent<SteeringWheelJoystick>();
    ASSERT_NE(wheel, nullptr);
    wheel->centerPoint = {300, 300};
    auto at = [](float x, float y) {
        PointerEventData e;
        e.position = {x, y};
        return e;
    };
    auto e = at(300, 315);
    wheel->OnPointerDown(e);
    for (float a = 0; a <= 6.3f; a += 0.3f) {
        auto d = at(300 + 15 * std::sin(a), 300 + 15 * std::cos(a));
        wheel->OnDrag(d);
    }
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
    auto up = at(300, 315);
    wheel->OnPointerUp(up);

    // A finger at the top of the rim going round clockwise to the bottom, and on.
    auto top = at(300, 400);
    wheel->OnPointerDown(top);
    for (int deg = 10; deg <= 170; deg += 10) {
        const float r = deg * 0.0174533f;
        auto d = at(300 + 100 * std::sin(r), 300 + 100 * std::cos(r));
        wheel->OnDrag(d);
    }
    EXPECT_NEAR(wheel->wheelAngle, 170.0f, 1e-2f);
    rig->Steps(1);
    EXPECT_NEAR(rig->input.GetAxis("Horizontal"), 0.85f, 1e-3f);
    // Over the bottom to the left side: the angle to screen up shrinks again on
    // the left, which counts as turning further.
    for (int deg = 190; deg <= 300; deg += 10) {
        const float r = deg * 0.0174533f;
        auto d = at(300 + 100 * std::sin(r), 300 + 100 * std::cos(r));
        wheel->OnDrag(d);
    }
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 200.0f);
    rig->Steps(1);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Horizontal"), 1.0f);

    auto release = at(300 + 100 * std::sin(5.2f), 300 + 100 * std::cos(5.2f));
    wheel->OnPointerUp(release);
    rig->Steps(49);
    EXPECT_GT(wheel->wheelAngle, 0.0f);
    rig->Steps(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
    EXPECT_FLOAT_EQ(rig->input.GetAxis("Horizontal"), 0.0f);
}

// On the desktop the arrows and A/D steer, W/S throttle, Space and Left Shift
// press the fire buttons of slots 0 and 1; a game controller does the same.
// Each press is counted for the input it came from.
TEST_F(PlayerControls, KeyboardAndGamepadFeedTheSameAxesAndButtons) {
    FireInputs::Current().Reset();
    controller->gameSettings.selectedGameControlID = 2;
    PlayerShip();
    GameObject* slot0 = rig->engine.CreateObject("Slot0");
    GameObject* slot1 = rig->engine.CreateObject("Slot1");
    auto* fire0 = slot0->AddComponent<FireButtonEvents>();
    auto* fire1 = slot1->AddComponent<FireButtonEvents>();
    fire1->itemSlot = 1;

    struct Step {
        std::function<void()> act;
        float horizontal, vertical;
        bool fire0, fire1;
    };
    InputSystem& in = rig->input;
    const Step steps[] = {
        {[&] { in.InjectKey(SDLK_RIGHT, true); }, 1, 0, false, false},
        {[&] { in.InjectKey(SDLK_a, true); }, 0, 0, false, false},
        {[&] { in.InjectKey(SDLK_RIGHT, false); }, -1, 0, false, false},
        {[&] { in.InjectKey(SDLK_a, false); in.InjectKey(SDLK_w, true); }, 0, 1, false, false},
        {[&] { in.InjectKey(SDLK_w, false); in.InjectKey(SDLK_SPACE, true); }, 0, 0, true, false},
        {[&] { in.InjectKey(SDLK_SPACE, false); in.InjectKey(SDLK_LSHIFT, true); }, 0, 0, false, true},
        {[&] { in.InjectKey(SDLK_LSHIFT, false); in.InjectGamepadAdded(7); in.InjectGamepadAxis(7, GamepadAxis::LeftX, -1.0f); },
         -1, 0, false, false},
        {[&] { in.InjectGamepadAxis(7, GamepadAxis::LeftX, 0.1f); in.InjectGamepadAxis(7, GamepadAxis::TriggerRight, 1.0f);
               in.InjectGamepadButton(7, GamepadButton::A, true); },
         0, 1, true, false},
        {[&] { in.InjectGamepadButton(7, GamepadButton::A, false); in.InjectGamepadButton(7, GamepadButton::X, true); },
         0, 1, false, true},
    };
    int i = 0;
    for (const Step& s : steps) {
        s.act();
        rig->Steps(2);
        EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), s.horizontal) << "step " << i;
        EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), s.vertical) << "step " << i;
        EXPECT_EQ(fire0->isClicked, s.fire0) << "step " << i;
        EXPECT_EQ(fire1->isClicked, s.fire1) << "step " << i;
        ++i;
    }
    // A tap (down and up within one frame) fires for one frame.
    in.InjectGamepadButton(7, GamepadButton::X, false);
    rig->Steps(1);
    in.InjectKeyTap(SDLK_SPACE);
    rig->Steps(1);
    EXPECT_TRUE(fire0->isClicked);
    EXPECT_EQ(fire0->LastSource(), FireSource::Keyboard);
    rig->Steps(1);
    EXPECT_FALSE(fire0->isClicked);
    EXPECT_EQ(fire1->LastSource(), FireSource::Gamepad) << "X was the last press of slot 1";
    const FireInputs& counted = FireInputs::Current();
    EXPECT_EQ(counted.presses[static_cast<std::size_t>(FireSource::Keyboard)], 3);  // Space, Left Shift, the tap
    EXPECT_EQ(counted.presses[static_cast<std::size_t>(FireSource::Gamepad)], 2);   // A, X
    EXPECT_EQ(counted.presses[static_cast<std::size_t>(FireSource::Pointer)], 0);
}

// Manual fire stops on release; automatic fire keeps the button pressed.
// Each press records the button as the last one pressed.
TEST_F(PlayerControls, FireButtonPressAndRelease) {
    GameObject* button = rig->engine.CreateObject("Slot");
    auto* fire = button->AddComponent<FireButtonEvents>();
    PointerEventData e;
    controller->gameSettings.AutoFireIndex = 1;
    fire->OnPointerDown(e);
    EXPECT_TRUE(fire->isClicked);
    EXPECT_EQ(fire->LastSource(), FireSource::Pointer);
    EXPECT_EQ(RaceLink::LastClickedFireButton(), button);
    fire->OnPointerUp(e);
    EXPECT_FALSE(fire->isClicked);
    controller->gameSettings.AutoFireIndex = 0;
    fire->OnPointerDown(e);
    fire->OnPointerUp(e);
    EXPECT_TRUE(fire->isClicked);
}

namespace {
struct TimerRig {
    GameObject* button;
    GameObject* frame;
    Image* bar;
    FireButtonEvents* fire;
};
// A race director that offers only what the fire buttons read of it.
struct WeaponTimeDirector : HelperScript {
    void Awake() override {}
    void Start() override {}
    void OnDestroy() override {}
};
void SetWeaponTime(Engine& engine, float seconds) {
    engine.CreateObject("Director")->AddComponent<WeaponTimeDirector>()->weaponTime = seconds;
}

TimerRig MakeTimer(Engine& engine) {
    TimerRig t;
    t.button = engine.CreateObject("Slot");
    t.frame = engine.CreateObject("TimeFrame", &t.button->GetTransform());
    t.bar = engine.CreateObject("TimerOrangeBar", &t.frame->GetTransform())->AddComponent<Image>();
    t.bar->SetType(ImageType::Filled);
    t.frame->SetActive(false);
    t.fire = t.button->AddComponent<FireButtonEvents>();
    t.fire->timerOrangeBar = t.bar;
    return t;
}
}  // namespace

// The radial timer runs down only while the button is held (the shield's
// always), holds while paused, and hides itself when the time is used up.
TEST_F(PlayerControls, ItemTimerRunsWhileHeldAndAlwaysForTheShield) {
    SetWeaponTime(rig->engine, 2.0f);
    TimerRig t = MakeTimer(rig->engine);
    t.fire->StartItemTimer(false);
    EXPECT_TRUE(t.frame->ActiveSelf());
    rig->Seconds(0.5f);
    EXPECT_NEAR(t.fire->currentTime, 0.0f, 1e-6f);  // not held
    t.fire->isClicked = true;
    rig->Seconds(1.0f);
    EXPECT_NEAR(t.fire->currentTime, 1.0f, 0.03f);
    EXPECT_NEAR(t.bar->FillAmount(), 0.5f, 0.02f);
    race.state.Pause();
    rig->Seconds(1.0f);
    EXPECT_NEAR(t.fire->currentTime, 1.0f, 0.03f);
    race.state.Resume();
    rig->Seconds(1.2f);
    EXPECT_FALSE(t.frame->ActiveSelf());
    EXPECT_FLOAT_EQ(t.bar->FillAmount(), 1.0f);

    TimerRig shield = MakeTimer(rig->engine);
    shield.fire->StartItemTimer(true);
    rig->Seconds(1.0f);
    EXPECT_NEAR(shield.fire->currentTime, 1.0f, 0.03f);
    shield.fire->itemTimerOff = true;  // the inventory ends the weapon
    rig->Steps(2);
    EXPECT_FALSE(shield.frame->ActiveSelf());
}

// A double kill gives back a quarter of the weapon time, never below zero.
TEST_F(PlayerControls, DoubleKillGivesBackWeaponTime) {
    SetWeaponTime(rig->engine, 4.0f);
    const struct {
        float used, after;
    } cases[] = {{0.8f, 0.55f}, {0.1f, 0.0f}, {0.25f, 0.0f}};
    for (const auto& c : cases) {
        TimerRig t = MakeTimer(rig->engine);
        t.fire->currentTime = c.used * 4.0f;
        t.bar->SetFillAmount(1.0f - c.used);
        t.fire->StartExtraTimeAnim();
        EXPECT_NEAR(t.fire->currentTime / 4.0f, c.after, 1e-5f);
        rig->Seconds(1.6f);
        EXPECT_FALSE(t.fire->timerBarAnimOn);
        EXPECT_NEAR(t.bar->FillAmount(), 1.0f - c.after, 0.02f);
    }
}

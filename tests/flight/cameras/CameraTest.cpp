// The race camera: its rig, the shake on "Pivot", the view switch that the
// saved progress remembers, and the look-back button.
#include "tests/flight/support/FlightRig.h"

#include "engine/platform/AppServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/core/PointerEventData.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "flight/cameras/CameraShake.h"
#include "flight/cameras/CameraSwitch.h"
#include "flight/cameras/LookBack.h"
#include "flight/cameras/RaceCameraRig.h"
#include "state/GameController.h"

#include <gtest/gtest.h>

#include "tests/flight/support/FlightStateTest.h"

#include <SDL_keycode.h>

#include <filesystem>
#include <unistd.h>

using namespace nova;
using namespace nova::test;
namespace fs = std::filesystem;

namespace {

class RaceCamera : public FlightStateTest {
protected:
    void SetUp() override {
        FlightStateTest::SetUp();
        cameraRig = rig->engine.Instantiate(*Template::Load("RaceCamera"));
        camera = cameraRig->GetComponentInChildren<Camera>();
        rig->Steps(1);
    }
    // A HUD button with the switch and a sliding label, as the HUD carries it.
    CameraSwitch* SwitchButton() {
        GameObject* button = rig->engine.CreateObject("CameraSwitchButton");
        button->AddComponent<RectTransform>();
        button->AddComponent<Button>();
        GameObject* slide = rig->engine.CreateObject("LabelSlide", &button->GetTransform());
        slide->AddComponent<RectTransform>()->SetAnchoredPosition({40, 0});
        rig->engine.CreateObject("Label", &slide->GetTransform())->AddComponent<Text>();
        return button->AddComponent<CameraSwitch>();
    }
    Vec3 ViewPosition(int i) const {
        return cameraRig->GetTransform().Find("Pivot/CameraView_" + std::to_string(i))->LocalPosition();
    }

    GameObject* cameraRig = nullptr;
    Camera* camera = nullptr;
    FakeRace race;
};

}  // namespace

// The template: a main camera tagged "MainCamera" under "Pivot" with the shake,
// a spot light below the camera and three views.
TEST_F(RaceCamera, TemplateLayout) {
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetGameObject().CompareTag("MainCamera"));
    EXPECT_EQ(camera->GetTransform().Parent()->GetGameObject().Name(), "Pivot");
    EXPECT_NE(GameObject::Find("RaceCamera/Pivot")->GetComponent<CameraShake>(), nullptr);
    EXPECT_NE(camera->GetGameObject().GetComponentInChildren<Light>(), nullptr);
    EXPECT_EQ(cameraRig->GetComponent<RaceCameraRig>()->views.size(), 3u);
}

// Each press moves to the next view over half a second (the button is disabled
// meanwhile, so a second press does nothing), wraps after the last, and saves
// the choice; the next race starts in the saved view; a saved index that is
// not a view starts in view 0.
TEST_F(RaceCamera, SwitchCyclesAndRemembersTheView) {
    controller->lastCameraPosIndex = 0;
    CameraSwitch* sw = SwitchButton();
    rig->Steps(1);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), ViewPosition(0));
    Button* button = sw->switchButton.Get();
    ASSERT_NE(button, nullptr);

    button->Press();
    EXPECT_EQ(controller->lastCameraPosIndex, 1);
    rig->Steps(5);
    button->Press();  // during the transition: ignored
    EXPECT_EQ(controller->lastCameraPosIndex, 1);
    rig->Seconds(0.5f);
    EXPECT_NEAR(Vector::Distance(camera->GetTransform().LocalPosition(), ViewPosition(1)), 0.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 58.0f, 1e-3f);
    EXPECT_TRUE(button->Interactable());
    // The label slid in and comes back after its 2 s.
    auto* slide = sw->cameraTextTransform.Get();
    ASSERT_NE(slide, nullptr);
    EXPECT_NEAR(slide->AnchoredPosition().x, CameraSwitch::kLabelShownX, 1e-3f);
    rig->Seconds(2.5f);
    EXPECT_NEAR(slide->AnchoredPosition().x, 40.0f, 1e-3f);

    button->Press();
    rig->Seconds(0.6f);
    button->Press();
    rig->Seconds(0.6f);
    EXPECT_EQ(controller->lastCameraPosIndex, 0);  // 1 -> 2 -> 0
    button->Press();
    rig->Seconds(0.6f);
    EXPECT_EQ(controller->lastCameraPosIndex, 1);

    // The next race.
    rig->engine.Destroy(&sw->GetGameObject());
    camera->GetTransform().SetLocalPosition(ViewPosition(0));
    rig->Steps(1);
    SwitchButton();
    rig->Steps(1);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), ViewPosition(1));

    controller->lastCameraPosIndex = 99;
    SwitchButton();
    rig->Steps(1);
    EXPECT_EQ(controller->lastCameraPosIndex, 0);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), ViewPosition(0));
}

// A shake moves the pivot by at most amount/25 sideways and tilts it by at most
// `amount` degrees, fades, and leaves the pivot at rest; ShakeCameraOnce leaves a
// running shake alone while ShakeCamera retunes it; a paused race freezes it.
TEST_F(RaceCamera, ShakeFadesAndReturnsToRest) {
    auto* shake = GameObject::Find("RaceCamera/Pivot")->GetComponent<CameraShake>();
    Transform& pivot = shake->GetTransform();
    const Vec3 rest = pivot.LocalPosition();
    shake->ShakeCamera(0.76f, 5.5f);  // a boost
    float maxOffset = 0, maxTilt = 0;
    Quat last = pivot.LocalRotation();
    int jumps = 0;
    for (int i = 0; i < 25; ++i) {
        rig->Steps(1);
        maxOffset = std::max(maxOffset, Vector::Distance(pivot.LocalPosition(), rest));
        maxTilt = std::max(maxTilt, Rotation::Angle(Quat(1, 0, 0, 0), pivot.LocalRotation()));
        if (Rotation::Angle(last, pivot.LocalRotation()) > 1e-3f) ++jumps;
        last = pivot.LocalRotation();
    }
    EXPECT_GT(maxOffset, 0.0f);
    EXPECT_LE(maxOffset, 0.76f / 25.0f * std::sqrt(2.0f) + 1e-4f);
    EXPECT_LE(maxTilt, 0.76f * std::sqrt(2.0f) + 1e-3f);
    EXPECT_GE(jumps, 20);  // not smooth: a new tilt every frame

    const float duration = shake->shakeDuration;
    shake->ShakeCameraOnce(0.5f, 0.1f);  // a hit during the boost
    EXPECT_FLOAT_EQ(shake->shakeDuration, duration);
    race.state.Pause();
    rig->Seconds(1.0f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, duration);
    race.state.Resume();
    shake->ShakeCamera(0.4f, 0.5f);  // a distant blast retunes it
    EXPECT_FLOAT_EQ(shake->startDuration, 0.5f);
    rig->Seconds(0.6f);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_EQ(pivot.LocalPosition(), rest);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.0f);

    shake->ShakeCameraOnce(0.5f, 0.1f);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->startAmount, 0.5f);
}

// Looking back turns the camera to yaw 180 in 0.15 s and back on release; a
// pause while looking back turns it forward once the race resumes.
TEST_F(RaceCamera, LookBackTurnsAndReturns) {
    GameObject* button = rig->engine.CreateObject("LookBackButton");
    auto* look = button->AddComponent<LookBack>();
    rig->Steps(1);
    const Quat forward = camera->GetTransform().LocalRotation();
    PointerEventData e;
    look->OnPointerDown(e);
    rig->Seconds(0.2f);
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().y, 180.0f, 0.5f);
    look->OnPointerUp(e);
    rig->Seconds(0.2f);
    EXPECT_LT(Rotation::Angle(camera->GetTransform().LocalRotation(), forward), 0.5f);

    look->OnPointerDown(e);
    rig->Seconds(0.3f);
    race.state.Pause();
    rig->Steps(3);
    race.state.Resume();
    rig->Seconds(0.3f);
    EXPECT_LT(Rotation::Angle(camera->GetTransform().LocalRotation(), forward), 0.5f);
}

// On the desktop C or the pad's Y switches the view and B held looks back,
// only while the race runs.
TEST_F(RaceCamera, KeysAndPadButtonsSwitchAndLookBackWhileRacing) {
    controller->lastCameraPosIndex = 0;
    SwitchButton();
    GameObject* button = rig->engine.CreateObject("LookBackButton");
    button->AddComponent<LookBack>();
    rig->Steps(1);
    InputSystem& input = rig->input;
    input.InjectKeyTap(SDLK_c);
    rig->Steps(1);
    EXPECT_EQ(controller->lastCameraPosIndex, 0) << "not before the countdown ends";

    race.state.FlyOverEnded();
    race.state.CountedDown();
    input.InjectKeyTap(SDLK_c);
    rig->Steps(1);
    EXPECT_EQ(controller->lastCameraPosIndex, 1);
    rig->Seconds(0.6f);
    input.InjectGamepadAdded(7);
    input.InjectGamepadButton(7, GamepadButton::Y, true);
    rig->Steps(1);
    input.InjectGamepadButton(7, GamepadButton::Y, false);
    rig->Seconds(0.6f);
    EXPECT_EQ(controller->lastCameraPosIndex, 2);

    const Quat forward = camera->GetTransform().LocalRotation();
    input.InjectKey(SDLK_b, true);
    rig->Seconds(0.3f);
    EXPECT_GT(Rotation::Angle(camera->GetTransform().LocalRotation(), forward), 170.0f) << "B held looks back";
    input.InjectKey(SDLK_b, false);
    rig->Seconds(0.3f);
    EXPECT_LT(Rotation::Angle(camera->GetTransform().LocalRotation(), forward), 0.5f);
}

// The rig follows the player's ship and widens the view with speed.
TEST_F(RaceCamera, RigFollowsThePlayerAndWidensWithSpeed) {
    rig->Straight();
    GameObject* ship = rig->Ship("EnemyShips/Viper");
    ship->SetTag("Player");
    auto* drive = rig->Drive(ship, 0, 0, 1);
    const float standingFov = camera->fieldOfView;
    rig->Seconds(12.0f);
    const Vec3 toShip = ship->GetTransform().Position() - cameraRig->GetTransform().Position();
    EXPECT_LT(Vector::Magnitude(toShip), 3.0f);
    EXPECT_GT(glm::dot(toShip, Axis::Forward), 0.0f);  // lags a little behind at speed
    EXPECT_GT(camera->fieldOfView, standingFov + 8.0f);
    EXPECT_LE(camera->fieldOfView, standingFov + 12.0f + 1e-3f);
    // The camera sits behind and above the ship, looking at it.
    const Vec3 fromCamera = ship->GetTransform().Position() - camera->GetTransform().Position();
    EXPECT_GT(glm::dot(Vector::Normalized(fromCamera), camera->GetTransform().Forward()), 0.95f);
    drive->yaw = drive->roll = 1.0f;
    rig->Seconds(2.0f);
    const float rigHeading = Heading(cameraRig->GetTransform());
    EXPECT_GT(rigHeading, 20.0f);  // turned after the ship
    EXPECT_LT(std::abs(rigHeading - Heading(ship->GetTransform())), 30.0f);
}

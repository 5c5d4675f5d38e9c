/*
 * Plays a small two-state controller on a real object tree and checks what it does to the panel,
 * its group and its shade. The fixture registers the controller and the event's method by name,
 * then builds objects whose names match the curve paths. Tests change the IsPanelOn parameter and
 * advance time with Step, so each expected value follows from counting frames of 1/60 s against
 * the half-second In clip.
 */
#include "UiTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorLibrary.h"
#include "engine/anim/MethodRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"

using namespace nova;
using namespace nova::test;

namespace {

// A panel that slides in from the left under "IsPanelOn" and calls
// ChangeToNewCanvas when it arrives; the fade of its group and the shade's
// active flag follow.
const char* SlidePanel = R"({
  "name": "SlidePanel",
  "parameters": [{"name": "IsPanelOn", "type": "bool"}, {"name": "Pulse", "type": "trigger"}],
  "clips": [
    {"name": "Out", "curves": [{"path": "Panel", "property": "anchoredPosition.x", "keys": [[0, -600]]},
                               {"path": "Panel", "property": "alpha", "keys": [[0, 0]]},
                               {"path": "Panel/Shade", "property": "active", "keys": [[0, 0]]}]},
    {"name": "In", "length": 0.5,
     "curves": [{"path": "Panel", "property": "anchoredPosition.x", "keys": [[0, -600], [0.5, 0]]},
                {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
                {"path": "Panel", "property": "rotation.z", "keys": [[0, 0], [0.5, 30]]},
                {"path": "Panel/Shade", "property": "active", "keys": [[0, 0], [0.25, 1]]},
                {"path": "Panel/Shade", "property": "color.g", "keys": [[0, 1], [0.5, 0]]}],
     "events": [{"time": 0.5, "function": "ChangeToNewCanvas", "string": "Garage"}]}
  ],
  "defaultState": "Out",
  "states": [{"name": "Out", "clip": "Out"}, {"name": "In", "clip": "In"}],
  "transitions": [
    {"from": "Out", "to": "In", "conditions": [{"parameter": "IsPanelOn", "mode": "true"}]},
    {"from": "In", "to": "Out", "conditions": [{"parameter": "IsPanelOn", "mode": "false"}]}
  ]
})";

// Receives the clip's event and records both its argument and the frame it came in, so tests can
// check how often and when it fired.
class CanvasSwitcher : public Component {
public:
    std::vector<std::string> calls;
    std::vector<long long> frames;
    void ChangeToNewCanvas(const std::string& name) {
        calls.push_back(name);
        frames.push_back(Time::FrameCount());
    }
};

}  // namespace

// Animator and switcher sit together on TopBar. The curve paths "Panel" and "Panel/Shade" start
// below that object, so renaming or moving the children would leave the curves without a target.
class AnimatorComponent : public UiTest {
protected:
    AnimatorComponent() {
        // The event names its function only as a string, so the method has to be registered under
        // that same name.
        MethodRegistry::Global().Add<CanvasSwitcher>("ChangeToNewCanvas", &CanvasSwitcher::ChangeToNewCanvas);
        AnimatorLibrary::Global().Register("SlidePanelTest", AnimatorController::FromString(SlidePanel, "SlidePanel"));
        bar = UiFactory::CreateStretched("TopBar", root);
        panel = UiFactory::CreateRect("Panel", &bar->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
        panel->GetGameObject().AddComponent<Image>();
        group = panel->GetGameObject().AddComponent<CanvasGroup>();
        shade = UiFactory::CreateImage("Shade", &panel->GetTransform(), {1, 1, 1, 1}, {0, 0}, {50, 50});
        switcher = bar->GetGameObject().AddComponent<CanvasSwitcher>();
        animator = bar->GetGameObject().AddComponent<Animator>();
        animator->controller = "SlidePanelTest";
        // The first step puts the panel in the default state's pose: x at -600, alpha 0 and the
        // shade inactive.
        Step();
    }
    RectTransform* bar = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* shade = nullptr;
    CanvasSwitcher* switcher = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorComponent, SlidesThePanelAndCallsTheEventOnceWhenItArrives) {
    EXPECT_EQ(panel->AnchoredPosition().x, -600);
    EXPECT_FALSE(shade->GetGameObject().ActiveSelf());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Out"));

    animator->SetBool("IsPanelOn", true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Out"));  // takes effect at the next update
    Step();  // enters In at time 0
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("In"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    const long long entered = Time::FrameCount();
    // Halfway through the 0.5 s clip the curves are halfway too: x goes from -600 to -300,
    // rotation from 0 to 15 and green from 1 to 0.5. The shade's active key at 0.25 s has just
    // been reached.
    Step(15);  // 0.25 s
    EXPECT_NEAR(panel->AnchoredPosition().x, -300, 1.0f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    EXPECT_TRUE(shade->GetGameObject().ActiveSelf());
    EXPECT_NEAR(shade->GetColor().g, 0.5f, 0.01f);
    EXPECT_NEAR(panel->GetTransform().LocalEulerAngles().z, 15, 0.1f);
    // This brings the total to 0.75 s, past the clip's end. The last pose must hold and the event
    // must not fire again.
    Step(30);
    EXPECT_EQ(panel->AnchoredPosition().x, 0);
    ASSERT_EQ(switcher->calls, (std::vector<std::string>{"Garage"}));
    // The event lies 0.5 s into the clip, which is 30 frames after entry; one frame either way is
    // accepted for rounding.
    EXPECT_GE(switcher->frames[0] - entered, 29);
    EXPECT_LE(switcher->frames[0] - entered, 31);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // Sliding out again.
    animator->SetBool(Animator::StringToHash("IsPanelOn"), false);
    // Out has a single key at -600, so the panel jumps back instead of sliding, and leaving In
    // must not call the event again.
    Step(2);
    EXPECT_EQ(panel->AnchoredPosition().x, -600);
    EXPECT_EQ(switcher->calls.size(), 1u);
}

TEST_F(AnimatorComponent, RunsOnGameTimeAndStopsWhenDisabled) {
    animator->SetBool("IsPanelOn", true);
    Step();
    // At scale 0 game time stands still, so 60 steps must leave the state exactly at its start.
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Time::SetTimeScale(1);
    Step(6);
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Six frames are 0.1 s, a fifth of the 0.5 s clip, so the normalized time is 0.2.
    EXPECT_NEAR(t, 6 / 60.0f / 0.5f, 1e-3f);
    animator->SetEnabled(false);
    Step(10);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    // Re-enabled, it starts over from the default state with default parameters.
    animator->SetEnabled(true);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Out"));
}

TEST_F(AnimatorComponent, EventsWithoutAReceiverAreReportedOnce) {
    switcher->SetEnabled(false);  // disabled components still receive events
    Engine::Get().Destroy(switcher);
    Step();
    LogCapture log;
    animator->SetBool("IsPanelOn", true);
    // 40 frames are about 0.67 s, enough to pass the event at 0.5 s. The panel is switched off and
    // on again so that the event comes up a second time, yet only one warning may be logged.
    Step(40);
    animator->SetBool("IsPanelOn", false);
    Step(2);
    animator->SetBool("IsPanelOn", true);
    Step(40);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("ChangeToNewCanvas"));
}

TEST_F(AnimatorComponent, MissingControllerIsLoggedAndHarmless) {
    LogCapture log;
    GameObject* o = engine.CreateObject("Broken", root);
    auto* a = o->AddComponent<Animator>();
    a->controller = "DoesNotExist";
    // Asked before any step has run: with no controller behind the name, setting a parameter
    // reports failure and the state info is marked invalid.
    EXPECT_FALSE(a->SetBool("IsPanelOn", true));
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo().valid);
    Step(3);
    EXPECT_TRUE(log.contains("DoesNotExist", LogLevel::Error));
}

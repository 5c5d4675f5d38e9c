// The start of a race with the game's own HUD, pause canvas, countdown and
// start-ring templates and animations: the fly-over, the countdown and GO.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/start/ShipStartPoint.h"
#include "tests/race/RaceTestWorld.h"
#include "tests/race/RecordingSounds.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace nova::test {
// Defined in Presentation.cpp and declared here by hand, so the signature and namespace must match
// that definition or the test does not link. The fixture passes its address to the test world.
void InstallPresentation(Engine& engine);
}

namespace {

// A template that does not load gives null, which SetUp turns into a failed assertion.
GameObject* Spawn(Engine& engine, const std::string& templateName) {
    auto t = Template::Load(templateName);
    return t ? engine.Instantiate(*t) : nullptr;
}

class StartSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound = RecordingSounds::Install(*world.engine);
        // With no enemies in the level, the test's own ship is the one to watch.
        world.Level().levelEnemies.clear();
        for (auto& s : world.config->garageAsset.spaceShips) s.shipPrefab = "Test/None";  // the test makes its ship
        world.Road();
        mainCamera = world.engine->CreateObject("Main Camera");
        mainCamera->SetTag("MainCamera");
        mainCamera->AddComponent<Camera>();
        // The fly-over camera is built inline with its own Camera, so that the test can see the
        // picture pass from it to the main camera.
        const Template panning(nlohmann::json::parse(R"({"name": "PanningCamera",
            "components": [{"type": "Camera"}, {"type": "Animator", "controller": "PanningCamera"}, {"type": "PanningCamera"}],
            "children": [{"name": "FlyOverProgress"}]})"),
                               "test");
        world.engine->Instantiate(panning);
        hud = Spawn(*world.engine, "HUDCanvas");
        pause = Spawn(*world.engine, "PauseCanvas");
        countDown = Spawn(*world.engine, "CountDown");
        ASSERT_TRUE(hud && pause && countDown);
        ship = world.TestPlayerShip();
        helper = world.Director();
        ASSERT_TRUE(helper);
    }

    // Null when the countdown or the named image is missing; the test asserts on the handles
    // before using them.
    GameObject* CountImage(const char* name) {
        Transform* t = countDown ? countDown->GetTransform().Find(std::string("CountDownPanel/") + name) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    }

    // These raw pointers are filled in SetUp. For objects that disappear during the sequence the
    // test takes a Ref, which reads as false once its object is destroyed.
    RecordingSounds* sound = nullptr;
    RaceTestWorld world{RaceTestWorld::Content::Game, &InstallPresentation};
    GameObject* mainCamera = nullptr;
    GameObject* hud = nullptr;
    GameObject* pause = nullptr;
    GameObject* countDown = nullptr;
    GameObject* ship = nullptr;
    HelperScript* helper = nullptr;
};

}  // namespace

TEST_F(StartSequenceTest, NothingMovesBeforeGoAndTheMusicStartsWithOne) {
    Ref<GameObject> one = CountImage("One"), go = CountImage("GO"), three = CountImage("Three");
    ASSERT_TRUE(one && go && three);
    Ref<GameObject> countDownRef = countDown;
    Image* pauseImage = pause->GetTransform().Find("PauseButton")->GetGameObject().GetComponent<Image>();
    Ref<GameObject> fader = &pause->GetTransform().Find("Fader")->GetGameObject();
    Canvas* hudCanvas = hud->GetComponent<Canvas>();
    Camera* main = mainCamera->GetComponent<Camera>();
    const float startY = ship->GetTransform().Position().y;

    // One step lets the scene start, so that the music source exists before the loop dereferences
    // it in each frame.
    world.Step();
    ASSERT_TRUE(helper->levelMusicSource);
    EXPECT_TRUE(three->ActiveSelf()) << "three shows first";
    EXPECT_FALSE(hudCanvas->Enabled()) << "no HUD during the fly-over";
    EXPECT_FALSE(main->Enabled()) << "the fly-over camera has the picture";
    EXPECT_FALSE(pauseImage->Enabled());

    // Each of these holds the game time of the first frame in which its event was seen; -1 means
    // not yet, and the `< 0` tests keep later frames from overwriting it.
    double oneAt = -1, goAt = -1, musicAt = -1, mainAt = -1, hudAt = -1, lastStepAt = -1;
    std::vector<Ref<GameObject>> rings;
    for (Transform* c : ship->GetTransform().Children())
        if (c->GetGameObject().GetComponent<ShipStartPoint>()) rings.push_back(&c->GetGameObject());
    EXPECT_EQ(rings.size(), 1u) << "a start ring under the ship";
    double ringsGoneAt = -1;
    // Runs until both the rings and the countdown are gone. The limit of 900 frames ends a
    // sequence that hangs, which then fails in the checks below.
    for (int frame = 0; frame < 900 && (ringsGoneAt < 0 || countDownRef); ++frame) {
        world.Step();
        const double t = Time::GameTime();
        const bool goShown = go && go->ActiveSelf();
        if (mainAt < 0 && main->Enabled()) mainAt = t;
        if (hudAt < 0 && hudCanvas->Enabled()) hudAt = t;
        if (oneAt < 0 && one && one->ActiveSelf()) oneAt = t;
        if (musicAt < 0 && helper->levelMusicSource->IsPlaying()) musicAt = t;
        // Set before the branch below, so the very frame that shows GO must already have the
        // countdown done and gravity on.
        if (goAt < 0 && goShown) goAt = t;
        if (goAt < 0) {
            EXPECT_FALSE(helper->raceState.CountdownDone()) << "at " << t;
            EXPECT_EQ(world.physics->Gravity(), Vec3(0.0f)) << "at " << t;
            EXPECT_NEAR(ship->GetTransform().Position().y, startY, 1e-4f) << "at " << t;
            EXPECT_FALSE(pauseImage->Enabled()) << "no pause before the race";
        } else {
            EXPECT_TRUE(helper->raceState.CountdownDone());
            EXPECT_EQ(world.physics->Gravity(), Vec3(0.0f, -9.81f, 0.0f));
        }
        if (lastStepAt < 0 && pauseImage->Enabled()) lastStepAt = t;
        // The rings count as gone only when no handle is left alive.
        bool anyRing = false;
        for (auto& r : rings) anyRing = anyRing || static_cast<bool>(r);
        if (ringsGoneAt < 0 && !anyRing) ringsGoneAt = t;
    }
    // The time differences below mean nothing while either value is still -1.
    ASSERT_GT(oneAt, 0);
    ASSERT_GT(goAt, 0);
    // Both times come from the same `t` if the events share a frame, so music starting even one
    // frame late fails.
    EXPECT_DOUBLE_EQ(musicAt, oneAt) << "the level music starts together with One";
    EXPECT_NEAR(goAt - oneAt, 1.0, 0.05);
    EXPECT_TRUE(helper->raceState.FlyOverOut());
    EXPECT_GT(mainAt, 7.0) << "the race camera takes over at the end of the fly-over";
    // The tiny margin lets the camera and the HUD switch on in the same frame, but not the HUD
    // first.
    EXPECT_LT(mainAt, hudAt + 1e-9);
    EXPECT_LT(hudAt, oneAt);
    ASSERT_EQ(sound->transitions.size(), 1u);
    EXPECT_EQ(sound->transitions[0], "RaceSnapShot");
    EXPECT_GT(lastStepAt, goAt) << "the pause button shows after GO";
    EXPECT_FALSE(fader->ActiveSelf());
    EXPECT_FALSE(countDownRef) << "the countdown removes itself";
    ASSERT_GT(ringsGoneAt, 0);
    // One second, plus 0.05 s of slack for the length of a frame.
    EXPECT_LE(ringsGoneAt - goAt, 1.05) << "the start rings go within a second of GO";
    // Free fall at 9.81 m/s² covers 0.1 m in about 0.14 s, well within the time the loop goes on
    // after GO if the rings last close to their second.
    EXPECT_LT(ship->GetTransform().Position().y, startY - 0.1f) << "with gravity back the ship falls";
    EXPECT_TRUE(GameObject::Find("PanningCamera") == nullptr) << "the fly-over camera is gone";
}

/*
 * Checks the ship's engine hum, with made-up engine readings and a race state that the tests move
 * from phase to phase by hand. A test sets power, speed or phase, runs a frame and reads pitch and
 * volume from the hum's source; the last test measures the rendered mix instead.
 */
#include "flight/audio/SpaceShipAudio.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "flight/audio/EngineReadings.h"
#include "race/director/RaceState.h"
#include "state/audio/SoundController.h"

#include <gtest/gtest.h>

namespace nova {
namespace {

// Being a component, it can sit on the ship, where the hum finds it and reads whatever a test has
// put in the fields.
class FakeFlightModel : public Component, public EngineReadings {
public:
    float power = 0, maxPower = 100, speed = 0;
    float EnginePower() const override { return power; }
    float MaxEnginePower() const override { return maxPower; }
    float ForwardSpeed() const override { return speed; }
};

// The race as a director would hold it.
struct FakeDirector {
    RaceState state;
    // The hum is never handed the state, so it has to be made current. As a fixture member this
    // happens before the constructor body adds any component.
    FakeDirector() { state.MakeCurrent(); }
};

class SpaceShipAudioTest : public ::testing::Test {
protected:
    // The order matters: the audio system and sound controller exist before the hum, and its
    // source is fetched without a step, so it must be created as the component is added.
    SpaceShipAudioTest() {
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        engine.AddSystem<AudioEngineSystem>(AudioSystem::Output::Loopback);
        engine.CreateObject("SoundController")->AddComponent<SoundController>();
        ship = engine.CreateObject("PlayerShip");
        flight = ship->AddComponent<FakeFlightModel>();
        hum = ship->AddComponent<SpaceShipAudio>();
        source = hum->g_EngineSoundSource.Get();
    }
    void Frame() { engine.Step(1.0 / 60); }

    Engine engine;
    FakeDirector director;
    GameObject* ship = nullptr;
    FakeFlightModel* flight = nullptr;
    SpaceShipAudio* hum = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SpaceShipAudioTest, EngineSourceIsCreatedWithItsSettings) {
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(&source->GetGameObject(), ship);
    EXPECT_EQ(source->outputAudioMixerGroup, "SoundFX");
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "engine_hum");
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->minDistance, 1.0f);
    EXPECT_EQ(source->maxDistance, 2.0f);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_EQ(hum->g_SpaceShipController, flight);
}

TEST_F(SpaceShipAudioTest, HumStartsWhenTheFlyOverEnds) {
    // Ten idle frames show that the hum waits for the fly-over and is not merely a frame late.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(source->IsPlaying());
    director.state.FlyOverEnded();
    Frame();
    Frame();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SpaceShipAudioTest, BeforeTheCountdownEndsTheHumKeepsItsCreationSettings) {
    // These readings would give a pitch of 2.08 if they were followed too early, so a pitch still
    // at 1 shows they are not.
    flight->power = 100;
    flight->speed = 40;
    director.state.FlyOverEnded();
    director.state.Pause();  // not even the silence rule applies yet
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(source->pitch, 1.0f);
    EXPECT_EQ(source->volume, 1.0f);
    director.state.Resume();
    director.state.CountedDown();
    Frame();
    // 0.4 idle + 1.6 for full force + 40 x 0.002 for speed = 2.08.
    EXPECT_NEAR(source->pitch, 2.08f, 1e-5f);
    EXPECT_EQ(source->volume, 1.0f);
}

TEST_F(SpaceShipAudioTest, PitchAndVolumeFollowEngineForceAndSpeed) {
    director.state.CountedDown();
    // The rows fit pitch = 0.4 + 1.6 x force + 0.002 x speed, held within 0 to 3, where force is
    // power / maximum held within 0 to 1. Volume is the force, but at least 0.9. For 95 of 100:
    // 0.4 + 1.52 = 1.92, and volume 0.95.
    struct Case {
        float power, maxPower, speed, pitch, volume;
    } cases[] = {
        {0, 100, 0, 0.4f, 0.9f},       // idle
        {50, 100, 0, 1.2f, 0.9f},      // half force: volume floor
        {100, 100, 0, 2.0f, 1.0f},     // full force
        {100, 100, 30, 2.06f, 1.0f},   // speed adds 0.002 per m/s
        {95, 100, 0, 1.92f, 0.95f},    // volume between the floor and 1
        {100, 100, 1000, 3.0f, 1.0f},  // pitch capped at engineMaxPitch
        {150, 100, 0, 2.0f, 1.0f},     // force beyond the maximum counts as full
        {-20, 100, 0, 0.4f, 0.9f},     // reverse force counts as none
        {0, 0, 0, 0.4f, 0.9f},         // no maximum: no NaN
        {0, 100, -400, 0.0f, 0.9f},    // fast reverse: pitch floor 0
    };
    for (const Case& c : cases) {
        flight->power = c.power;
        flight->maxPower = c.maxPower;
        flight->speed = c.speed;
        // One frame is enough because nothing is smoothed: pitch drops from 3 to 2 between two
        // rows.
        Frame();
        EXPECT_NEAR(source->pitch, c.pitch, 1e-5f) << c.power << "/" << c.maxPower << " at " << c.speed;
        EXPECT_NEAR(source->volume, c.volume, 1e-5f) << c.power << "/" << c.maxPower << " at " << c.speed;
    }
}

TEST_F(SpaceShipAudioTest, SilentWhileDeadOrPausedAndBackAfter) {
    director.state.CountedDown();
    flight->power = 100;
    Frame();
    // The plus turns each lambda into a plain function pointer, giving the list a single element
    // type.
    for (auto set : {+[](RaceState& s) { s.PlayerDied(); }, +[](RaceState& s) { s.Pause(); }}) {
        set(director.state);
        Frame();
        EXPECT_EQ(source->volume, 0.0f);
        EXPECT_EQ(source->pitch, 2.0f);  // nothing else changes
        // Both are undone in either round, so the call that was not needed must leave the hum
        // alone.
        director.state.PlayerRespawned();
        director.state.Resume();
        Frame();
        EXPECT_EQ(source->volume, 1.0f);
    }
}

TEST_F(SpaceShipAudioTest, HumIsHeardOnTheMixOnceStarted) {
    auto* system = AudioEngineSystem::Find();
    // Sets the effects volume outright, so the level does not hang on the mixer's loaded value.
    system->Audio().Mixer().SetFloat("sfxVol", 0.0f);
    // This is the mean square without the root, so the 1e-4 below matches a root mean square of
    // 0.01.
    auto level = [&] {
        Frame();
        system->Audio().Render(2400);
        auto s = system->Audio().Render(4800);
        double sum = 0;
        for (float v : s) sum += double(v) * v;
        return sum / s.size();
    };
    EXPECT_EQ(level(), 0.0);
    director.state.CountedDown();
    // With the frame inside level() this makes two, the number the start test also allows.
    Frame();
    EXPECT_GT(level(), 1e-4);
    director.state.PlayerDied();
    EXPECT_EQ(level(), 0.0);
}

}  // namespace
}  // namespace nova

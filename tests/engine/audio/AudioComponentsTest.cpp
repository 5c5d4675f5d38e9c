// AudioSource and AudioListener on scene objects, driven by the engine's frame.
#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace nova {
namespace {

using audiotest::Rate;
using audiotest::Rms;

// Runs audio sources, the listener and mixer snapshots on a real engine whose sound is rendered
// into memory, so the tests can measure how loud the result is. Each test builds its objects,
// changes something, and then steps the engine so that the audio system picks the change up.
// Loudness is read as the RMS of a rendered stretch and mostly compared with an earlier reading
// from the same test. Time scale and listener pause are set through static calls, so the tests
// that change them put them back at the end.
class AudioComponents : public ::testing::Test {
protected:
    AudioComponents() {
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        system = &engine.AddSystem<AudioEngineSystem>(AudioSystem::Output::Loopback);
    }
    // One frame passes the scene's state to the audio system. The first 50 ms rendered are thrown
    // away so that a change still settling does not count, and the next 100 ms are measured.
    float Listen() {
        engine.Step(1.0 / 60);
        system->Audio().Render(Rate / 20);
        return Rms(system->Audio().Render(Rate / 10));
    }
    Engine engine;
    AudioEngineSystem* system = nullptr;
};

TEST_F(AudioComponents, ListenerOnTheCameraObjectHearsLinearRollOff) {
    GameObject* camera = engine.CreateObject("Camera");
    camera->AddComponent<AudioListener>();
    GameObject* emitter = engine.CreateObject("Emitter");
    auto* source = emitter->AddComponent<AudioSource>();
    source->SetClip(audiotest::Tone());
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->minDistance = 2.0f;
    source->maxDistance = 10.0f;
    emitter->GetTransform().SetPosition({0, 0, 2});
    source->Play();
    // Camera at 0 and emitter at 2 are exactly minDistance apart, so this is the full level.
    // Dividing by it cancels the loudness of the tone itself.
    const float atMin = Listen();
    ASSERT_GT(atMin, 0.02f);
    // Moving the camera away (not the source) is what the listener follows.
    struct Case {
        // The expected share is (10 - distance) / (10 - 2), held between 0 and 1. Camera at -4 is
        // 6 away and gives 4 / 8 = 0.5; at 1 it is nearer than minDistance and stays at 1.
        float cameraZ, expected;
    } cases[] = {{0.0f, 1.0f}, {-4.0f, 0.5f}, {-8.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        camera->GetTransform().SetPosition({0, 0, c.cameraZ});
        EXPECT_NEAR(Listen() / atMin, c.expected, 0.01f) << "camera at z " << c.cameraZ;
    }
}

TEST_F(AudioComponents, SnapshotTransitionRunsInRealTimeWhileTheGameIsStopped) {
    AudioMixer& mixer = system->Audio().Mixer();
    ASSERT_TRUE(AudioMixerSnapshot("PreRaceSnapShot").TransitionTo(0.0f));
    const int music = mixer.GroupIndex("LevelMusic");
    EXPECT_FLOAT_EQ(mixer.GroupGain(music), 0.0f);
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(AudioMixerSnapshot("RaceSnapShot").TransitionTo(0.3f));
    engine.Step(0.1);
    // A third of the 0.3 s has passed, so the level has risen a third of the way from -80 to 0 dB,
    // to about -53.3.
    EXPECT_NEAR(mixer.SnapshotLevel(music), -80.0f + 80.0f / 3.0f, 0.01f);
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_FLOAT_EQ(mixer.SnapshotLevel(music), 0.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(music), 1.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);  // the game really was stopped
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioComponents, DisablingTheSourceStopsItAndDestroyingItFreesItsVoice) {
    GameObject* o = engine.CreateObject("Speaker");
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(audiotest::Tone());
    source->Play();
    EXPECT_GT(Listen(), 0.05f);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Listen(), 0.0f);
    // Counted just before the destroy, so the check holds however many voices the system has.
    const size_t voices = system->Audio().VoiceCount();
    engine.Destroy(o);
    engine.Step(1.0 / 60);
    EXPECT_EQ(system->Audio().VoiceCount(), voices - 1);
}

TEST_F(AudioComponents, PlayOnAwakeWithANamedClipFromContent) {
    GameObject* o = engine.CreateObject("Inactive");
    // Switched off before the component is added, so the clip name and playOnAwake are set by the
    // time Awake runs.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->clipName = "ui_next";
    source->playOnAwake = true;
    o->SetActive(true);  // Awake loads the clip, OnEnable plays it
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_NEAR(source->ClipLength(), 0.15f, 0.01f);
    EXPECT_TRUE(source->IsPlaying());
}

// Settings changed on a source are heard whatever its voice was doing: waiting
// for its delay, paused, or stopped and then played again.
TEST_F(AudioComponents, SettingsChangedWhileWaitingPausedOrStoppedAreHeard) {
    engine.CreateObject("Camera")->AddComponent<AudioListener>();
    auto* source = engine.CreateObject("Emitter")->AddComponent<AudioSource>();
    source->SetClip(audiotest::Tone());
    source->loop = true;
    source->Play();
    const float full = Listen();
    ASSERT_GT(full, 0.02f);
    struct Case {
        const char* name;
        void (*before)(AudioSource&);  // the voice's state while the volume changes
        void (*after)(AudioSource&);   // how it sounds again
    } cases[] = {
        {"stopped", [](AudioSource& s) { s.Stop(); }, [](AudioSource& s) { s.Play(); }},
        {"paused", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }},
        {"waiting", [](AudioSource& s) { s.Stop(); s.PlayDelayed(0.05f); }, [](AudioSource&) {}},
    };
    // Halved for each case (0.5, 0.25, 0.125), so a voice still using the previous case's volume
    // would fail.
    float volume = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*source);
        engine.Step(1.0 / 60);
        volume *= 0.5f;
        source->volume = volume;
        // The two steps around the change add up to about 0.033 s, short of the 0.05 s delay, so
        // the waiting case is still waiting here.
        engine.Step(1.0 / 60);
        c.after(*source);
        // This reading is dropped: it gives the delayed start time to come through before the one
        // that counts.
        Listen();
        EXPECT_NEAR(Listen() / full, volume, 0.02f);
    }
}

TEST_F(AudioComponents, ListenerPauseIsGlobal) {
    EXPECT_FALSE(AudioListener::Paused());
    AudioListener::SetPause(true);
    EXPECT_TRUE(system->Audio().IsPaused());
    AudioListener::SetPause(false);
    EXPECT_FALSE(AudioListener::Paused());
}

}  // namespace
}  // namespace nova

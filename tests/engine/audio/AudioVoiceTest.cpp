// Sources on the loopback device: what reaches the mix, pause behaviour and
// distance roll-off, measured on the rendered samples.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixerLoader.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace nova {
namespace {

using audiotest::Rate;
using audiotest::SettledRms;
using audiotest::Tone;

// Each test gets a fresh system on a loopback device, where OpenAL mixes only the frames that
// Render asks for. The mix therefore moves on by Render alone, while delays and scheduled stops
// are advanced by the seconds passed to Update.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio.Device().IsOpen());
        ASSERT_EQ(audio.Device().GetKind(), AudioDevice::Kind::Loopback);
        // ASSERT ends SetUp at the first failure, and the test body is then skipped, so no test
        // measures levels with a mixer that did not load.
        ASSERT_TRUE(audio.LoadMixer(std::string(NOVA_SOURCE_DIR) + "/content/sounds/mixer.json"));
        // A transition time of 0 leaves no fade between snapshots that could run into the levels
        // measured later.
        audio.Mixer().TransitionTo("RaceSnapShot", 0.0f);
    }
    // The device runs at the same rate as the samples made by Tone, so Rate / 10 frames are
    // exactly 0.1 s of clip at pitch 1.
    AudioSystem audio{AudioSystem::Output::Loopback, Rate};
};

TEST_F(LoopbackTest, SilenceWithoutVoicesAndSoundWithOne) {
    EXPECT_EQ(SettledRms(audio), 0.0f);
    AudioVoice voice(&audio);
    voice.SetClip(Tone());
    voice.Play();
    EXPECT_GT(SettledRms(audio), 0.05f);
}

// Every level is taken as a ratio to the first one, so the tone's amplitude and the snapshot's own
// gain need not be known. The voice keeps playing throughout: six measurements of 0.15 s each use
// 0.9 s of the 2 s tone.
TEST_F(LoopbackTest, MixedLevelFollowsVolumeGroupParameterAndMaster) {
    AudioVoice voice(&audio);
    voice.SetClip(Tone());
    voice.group = "SoundFX";
    voice.Play();
    const float reference = SettledRms(audio);
    ASSERT_GT(reference, 0.05f);

    // The three gains multiply, with decibels converted as 10^(dB/20). So -6.0206 dB is 0.5 and
    // -20 dB is 0.1, and the fourth case gives 0.5 * 0.5 * 0.5 = 0.125. At -80 dB the gain is
    // 0.0001, which the tolerance accepts as 0.
    struct Case {
        float volume, sfxDb, generalDb, expectedRatio;
    } cases[] = {
        {0.5f, 0.0f, 0.0f, 0.5f},
        {1.0f, -6.0206f, 0.0f, 0.5f},
        {1.0f, 0.0f, -20.0f, 0.1f},
        {0.5f, -6.0206f, -6.0206f, 0.125f},
        {1.0f, -80.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        voice.volume = c.volume;
        audio.Mixer().SetFloat("sfxVol", c.sfxDb);
        audio.Mixer().SetFloat("GeneralVolume", c.generalDb);
        EXPECT_NEAR(SettledRms(audio) / reference, c.expectedRatio, 0.01f)
            << "volume " << c.volume << ", sfx " << c.sfxDb << " dB, general " << c.generalDb << " dB";
    }
}

// An empty group name and an unknown one must behave alike: the voice sounds, and neither mixer
// parameter changes its level.
TEST_F(LoopbackTest, VoiceWithoutAKnownGroupStillPlaysAndBypassesTheMixer) {
    for (const char* group : {"", "NoSuchGroup"}) {
        AudioVoice voice(&audio);
        voice.SetClip(Tone());
        voice.group = group;
        // The previous pass left this parameter at -80 dB, so it is put back before the open level
        // is taken.
        audio.Mixer().SetFloat("sfxVol", 0.0f);
        voice.Play();
        float open = SettledRms(audio);
        EXPECT_GT(open, 0.05f) << group;
        audio.Mixer().SetFloat("sfxVol", -80.0f);
        audio.Mixer().SetFloat("GeneralVolume", -80.0f);
        EXPECT_NEAR(SettledRms(audio), open, open * 0.01f) << group;
        audio.Mixer().SetFloat("GeneralVolume", 0.0f);
        voice.Stop();
    }
}

TEST_F(LoopbackTest, GlobalPauseHoldsAllButExemptVoices) {
    // Both voices carry the same tone, so one level serves for either, and a held voice leaking
    // into the mix would add to it.
    AudioVoice held(&audio), exempt(&audio);
    held.SetClip(Tone(440.0f));
    exempt.SetClip(Tone(440.0f));
    exempt.ignoreListenerPause = true;
    held.Play();
    const float one = SettledRms(audio);

    audio.SetPaused(true);
    EXPECT_EQ(SettledRms(audio), 0.0f);          // held voice is silent
    EXPECT_TRUE(held.IsPlaying());               // but still counts as playing
    const float heldAt = held.Time();
    exempt.Play();
    EXPECT_NEAR(SettledRms(audio), one, one * 0.02f);  // only the exempt voice sounds
    EXPECT_FLOAT_EQ(held.Time(), heldAt);              // the held play head does not move

    audio.SetPaused(false);
    // Stopping the exempt voice first leaves the held one alone in the mix, so its level can be
    // compared with the one taken before the pause.
    exempt.Stop();
    EXPECT_NEAR(SettledRms(audio), one, one * 0.02f);  // the held voice resumes
    EXPECT_GT(held.Time(), heldAt);
}

TEST_F(LoopbackTest, VoicePlayedDuringThePauseStartsWhenItLifts) {
    AudioVoice voice(&audio);
    voice.SetClip(Tone());
    audio.SetPaused(true);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    // Half a second passes during the pause. If it were counted, the play head would already stand
    // beyond the 0.3 s limit checked at the end.
    audio.Update(0.5f);
    EXPECT_EQ(SettledRms(audio), 0.0f);
    EXPECT_FLOAT_EQ(voice.Time(), 0.0f);
    audio.SetPaused(false);
    EXPECT_GT(SettledRms(audio), 0.05f);
    EXPECT_GT(voice.Time(), 0.0f);
    // SettledRms renders 0.05 s and then 0.1 s, so a voice that starts at the lift stands near
    // 0.15 s here.
    EXPECT_LT(voice.Time(), 0.3f);  // started at the lift, from the beginning
}

TEST_F(LoopbackTest, PlayDelayedWaitsInRealSecondsAndHoldsDuringThePause) {
    AudioVoice voice(&audio);
    voice.SetClip(Tone());
    voice.PlayDelayed(0.25f);
    EXPECT_TRUE(voice.IsPlaying());
    audio.Update(0.2f);
    EXPECT_EQ(SettledRms(audio), 0.0f);
    audio.SetPaused(true);
    audio.Update(1.0f);  // the delay does not run out while paused
    audio.SetPaused(false);
    EXPECT_EQ(SettledRms(audio), 0.0f);
    audio.Update(0.1f);
    EXPECT_GT(SettledRms(audio), 0.05f);
}

// Expected gain is (max - distance) / (max - min), held between 0 and 1. At 4 m that is (10 - 4) /
// (10 - 2) = 0.75. Distances of 1 m and 30 m check the two clamped ends.
TEST_F(LoopbackTest, LinearRollOffBetweenMinimumAndMaximumDistance) {
    AudioVoice voice(&audio);
    voice.SetClip(Tone());
    voice.spatialBlend = 1.0f;
    voice.minDistance = 2.0f;
    voice.maxDistance = 10.0f;
    audio.SetListener({0, 0, 0}, Quat(1, 0, 0, 0));
    voice.position = {0, 0, 2};  // straight ahead at the minimum distance
    voice.Play();
    const float atMin = SettledRms(audio);
    ASSERT_GT(atMin, 0.02f);
    struct Case {
        float distance, expected;
    } cases[] = {{1.0f, 1.0f}, {2.0f, 1.0f}, {4.0f, 0.75f}, {6.0f, 0.5f}, {8.0f, 0.25f}, {10.0f, 0.0f}, {30.0f, 0.0f}};
    for (const Case& c : cases) {
        // The voice moves only along the forward axis, so its panning stays the same and the ratio
        // shows distance alone.
        voice.position = {0, 0, c.distance};
        EXPECT_NEAR(SettledRms(audio) / atMin, c.expected, 0.01f) << "at " << c.distance << " m";
    }
}

// Renders by hand where other tests use SettledRms, because the two channels must be summed apart.
// The first 0.05 s is still thrown away to let the gains settle.
TEST_F(LoopbackTest, PositionalVoiceIsPannedTowardsItsSideAndFlatOneIsNot) {
    audio.SetListener({0, 0, 0}, Quat(1, 0, 0, 0));
    AudioVoice voice(&audio);
    voice.SetClip(Tone());
    voice.spatialBlend = 1.0f;
    voice.minDistance = 1.0f;
    voice.maxDistance = 50.0f;
    voice.position = {5, 0, 0};  // to the right (x right)
    voice.Play();
    audio.Update(0.0f);
    audio.Render(Rate / 20);
    auto frames = audio.Render(Rate / 10);
    double left = 0, right = 0;
    // Frames are interleaved left, right. The bound i + 1 keeps the second read inside the vector.
    for (size_t i = 0; i + 1 < frames.size(); i += 2) {
        left += frames[i] * frames[i];
        right += frames[i + 1] * frames[i + 1];
    }
    // These are sums of squares, so a factor of 4 in energy means twice the amplitude.
    EXPECT_GT(right, 4 * left);

    voice.spatialBlend = 0.0f;  // flat: same level both sides, no roll-off
    audio.Update(0.0f);
    audio.Render(Rate / 20);
    frames = audio.Render(Rate / 10);
    left = right = 0;
    for (size_t i = 0; i + 1 < frames.size(); i += 2) {
        left += frames[i] * frames[i];
        right += frames[i + 1] * frames[i + 1];
    }
    EXPECT_NEAR(left / right, 1.0, 0.01);
}

TEST_F(LoopbackTest, NonLoopingVoiceEndsAndLoopingOneWraps) {
    AudioVoice once(&audio), looped(&audio);
    once.SetClip(Tone(440.0f, 0.2f));
    looped.SetClip(Tone(440.0f, 0.2f));
    looped.loop = true;
    once.Play();
    looped.Play();
    audio.Render(Rate / 2);  // 0.5 s
    // The clip runs out during Render. Update follows so that the system can take note of it
    // before the source count is checked.
    audio.Update(0.0f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    // Two full passes of 0.2 s use 0.4 s, which leaves the play head 0.1 s into the third.
    EXPECT_NEAR(looped.Time(), 0.1f, 0.02f);  // 0.5 s into a 0.2 s loop
    EXPECT_EQ(audio.SourcesInUse(), 1u);      // the finished voice gave its source back
}

// The clip is 2 s long and every position stays below that, so the voice cannot end by itself. The
// head goes from 1.5 to 1.6 s at normal pitch, then 0.1 s of output at pitch 2 moves it by 0.2 s
// to 1.8 s.
TEST_F(LoopbackTest, StartOffsetPitchAndPauseMoveThePlayHead) {
    AudioVoice voice(&audio);
    voice.SetClip(Tone(440.0f, 2.0f));
    voice.SetTime(1.5f);  // start offset
    voice.Play();
    audio.Render(Rate / 10);
    EXPECT_NEAR(voice.Time(), 1.6f, 0.02f);
    voice.pitch = 2.0f;
    // An Update of zero seconds hands the new pitch to the playing source without moving any
    // clock.
    audio.Update(0.0f);
    audio.Render(Rate / 10);
    EXPECT_NEAR(voice.Time(), 1.8f, 0.03f);
    voice.Pause();
    EXPECT_FALSE(voice.IsPlaying());
    float pausedAt = voice.Time();
    audio.Render(Rate / 10);
    EXPECT_FLOAT_EQ(voice.Time(), pausedAt);
    voice.UnPause();
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FLOAT_EQ(voice.Time(), 0.0f);
    EXPECT_FLOAT_EQ(voice.ClipLength(), 2.0f);
}

// With no device there is nothing to render, so Update's seconds drive the play head as well as
// the delay.
TEST(AudioVoiceWithoutOutput, KeepsTimeSoGameLogicBehavesTheSame) {
    AudioSystem audio(AudioSystem::Output::None);
    AudioVoice voice(&audio);
    voice.SetClip(Tone(440.0f, 1.0f));
    voice.PlayDelayed(0.25f);
    audio.Update(0.2f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_FLOAT_EQ(voice.Time(), 0.0f);
    // The 0.05 s left over after the delay is not credited to the clip: the next 0.5 s brings the
    // head to 0.5, not 0.55.
    audio.Update(0.1f);  // delay over: starts
    audio.Update(0.5f);
    EXPECT_NEAR(voice.Time(), 0.5f, 1e-4f);
    // 0.5 + 0.6 = 1.1 s is past the end of the 1 s clip, so the voice stops.
    audio.Update(0.6f);
    EXPECT_FALSE(voice.IsPlaying());

    voice.loop = true;
    voice.pitch = 2.0f;
    voice.Play();
    audio.Update(0.0f);
    audio.Update(0.75f);  // 1.5 s of a 1 s clip
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.5f, 1e-4f);
}

TEST_F(LoopbackTest, ScheduledStopCountsPlayingTimeOnly) {
    AudioVoice voice(&audio);
    voice.SetClip(Tone());
    voice.loop = true;
    voice.Play();
    voice.StopAfter(0.3f);
    audio.Update(0.2f);
    audio.SetPaused(true);
    audio.Update(1.0f);  // held: the stop does not come closer
    audio.SetPaused(false);
    audio.Update(0.05f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_GT(SettledRms(audio), 0.05f);
    audio.Update(0.1f);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(SettledRms(audio), 0.0f);
    voice.Play();  // a new play has no scheduled stop
    audio.Update(1.0f);
    EXPECT_TRUE(voice.IsPlaying());
}

// The explicit reset reverses the usual order, in which the voice, declared later, would be
// destroyed first. Update and Stop must then work on a voice with no system behind it and still
// keep its playing state.
TEST(AudioVoiceWithoutOutput, VoiceOutlivingItsSystemIsSafe) {
    auto audio = std::make_unique<AudioSystem>(AudioSystem::Output::Loopback, Rate);
    AudioVoice voice(audio.get());
    voice.SetClip(Tone());
    voice.Play();
    audio->Render(256);
    EXPECT_EQ(audio->VoiceCount(), 1u);
    audio.reset();  // the system goes first; the voice is detached
    voice.Update(0.1f);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
}

// A clip read from a file keeps no samples once loaded; it decodes them again
// as it first plays (into OpenAL), on a first output and on a new one alike,
// to the same sound. A clip made in code has no file and keeps its samples.
TEST(AudioClipStorage, FileClipsLeaveTheirSamplesToOpenAlAndDecodeAgainForANewOutput) {
    const std::string folder = std::string(NOVA_SOURCE_DIR) + "/content/sounds";
    AudioClipCache reference(folder);
    // The voice lives only inside this call, so it has left the system before the next
    // measurement.
    auto level = [](AudioSystem& audio, const AudioClipPtr& clip) {
        AudioVoice voice(&audio);
        voice.SetClip(clip);
        voice.Play();
        return SettledRms(audio);
    };
    for (const char* name : {"engine_hum", "explosion"}) {  // a WAV, a short Ogg
        SCOPED_TRACE(name);
        AudioClipPtr whole = reference.Load(name);
        ASSERT_NE(whole, nullptr);
        AudioClipPtr clip;
        float first = 0.0f;
        {
            // The inner scope destroys the first output while the clip lives on through its shared
            // pointer. The second output then has to get the sound from a clip that kept no
            // samples.
            AudioSystem audio(AudioSystem::Output::Loopback, Rate);
            audio.Clips().SetFolder(folder);
            clip = audio.LoadClip(name);
            ASSERT_NE(clip, nullptr);
            EXPECT_FALSE(clip->Decoded());
            EXPECT_EQ(clip->Frames(), whole->Frames());
            first = level(audio, clip);
            EXPECT_GT(first, 0.01f);
        }
        AudioSystem again(AudioSystem::Output::Loopback, Rate);
        EXPECT_NEAR(level(again, clip), first, first * 0.01f);
        EXPECT_EQ(clip->Samples(), whole->Samples());
    }

    AudioSystem audio(AudioSystem::Output::Loopback, Rate);
    // Tone names its clip "tone", and the cache hands it out under that name without a file of
    // that kind being read.
    audio.Clips().Add(Tone());
    AudioClipPtr tone = audio.LoadClip("tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->Decoded());
    EXPECT_EQ(tone->Frames(), Rate * 2);
    EXPECT_EQ(tone->Samples().size(), static_cast<size_t>(Rate * 2));
}

}  // namespace
}  // namespace nova

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace nova {
namespace {

// CTest runs every test in its own process, so there this is the process's first
// use of OpenAL, as it is for the game, and a machine without sound gets the null
// output. Run after other tests in one process, it gets the silent loopback instead.
TEST(AudioDevice, GameOutputOpensOnAnyMachineAndSoundsStillRunToTheirEnd) {
    const bool noSoundHere = AudioDevice::NoSoundOutputLikely();
    const bool firstUse = !AudioDevice::OpenAlStarted();
    AudioSystem audio(AudioSystem::Output::Game);
    ASSERT_TRUE(audio.Device().IsOpen());
    if (noSoundHere) {
        EXPECT_TRUE(audio.Device().IsSilent());
        EXPECT_EQ(audio.Device().GetKind(), firstUse ? AudioDevice::Kind::Null : AudioDevice::Kind::Loopback);
    }
    AudioVoice voice(&audio);
    voice.SetClip(audiotest::Tone(440.0f, 0.1f));
    voice.Play();
    audio.Update(0.0f);
    EXPECT_TRUE(voice.IsPlaying());
    // A real-time device plays on its own clock; the silent fallback is pumped by
    // the updates. Either way a 0.1 s clip is over well within a second.
    auto start = std::chrono::steady_clock::now();
    while (voice.IsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        audio.Update(0.02f);
    }
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(AudioDevice, LoopbackRendersStereoFramesAndOtherKindsDoNot) {
    AudioDevice device;
    ASSERT_TRUE(device.OpenLoopback(44100));
    EXPECT_EQ(device.SampleRate(), 44100);
    EXPECT_EQ(device.Render(100).size(), 200u);
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_TRUE(device.Render(100).empty());
}

}  // namespace
}  // namespace nova

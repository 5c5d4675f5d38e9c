/*
 * Checks how parameters, snapshots and the group hierarchy combine into a gain, and how a mixer is
 * built from JSON. Most tests start from the game's own mixer.json; one assembles a small mixer by
 * hand, and the parser tests feed in short broken texts. Levels add in decibels within a group,
 * are turned into a linear gain, and are scaled by the master. Transitions move only when Update
 * is given time, so no audio device or real clock is involved.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerLoader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nova {
namespace {

// Loads a fresh mixer for each caller, so changes made by one test do not reach another. A failed
// load is recorded as a test failure, and an empty mixer is returned so that the caller never
// dereferences an empty optional.
AudioMixer GameMixer() {
    auto mixer = MixerLoader::LoadFile(std::string(NOVA_SOURCE_DIR) + "/content/sounds/mixer.json");
    EXPECT_TRUE(mixer.has_value());
    return mixer ? *mixer : AudioMixer();
}

TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        // The gain is 10^(dB / 20), so -20 dB gives 0.1 and +6.0206 dB gives 2. From -80 dB
        // downwards the result is silence.
        float db, gain;
    } cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f}, {-40.0f, 0.01f}, {-80.0f, 0.0f},
                 {-200.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
}

TEST(AudioMixer, GroupGainMultipliesParameterSnapshotAndMaster) {
    AudioMixer mixer = GameMixer();
    ASSERT_TRUE(mixer.SetFloat("GeneralVolume", -6.0f));
    ASSERT_TRUE(mixer.SetFloat("sfxVol", -10.0f));
    ASSERT_TRUE(mixer.SetFloat("musicVol", 3.0f));
    // This snapshot leaves SoundFX and LevelMusic at 0 dB, so their expected gains contain only
    // their parameter and the master. For SoundFX that is 0.501 * 0.316, about 0.158.
    ASSERT_TRUE(mixer.TransitionTo("RaceSnapShot", 0.0f));
    const float master = std::pow(10.0f, -6.0f / 20.0f);
    struct Case {
        const char* group;
        float expected;
    } cases[] = {
        {"Master", master},
        {"SoundFX", master * std::pow(10.0f, -10.0f / 20.0f)},
        {"LevelMusic", master * std::pow(10.0f, 3.0f / 20.0f)},
        {"PreRace", 0.0f},    // the race snapshot silences the fly-over sound
        {"LevelOver", 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(mixer.GroupGain(mixer.GroupIndex(c.group)), c.expected, 1e-5f) << c.group;
    // The master is at -6 dB here, so a result of 1 shows that index -1 bypasses the master too.
    EXPECT_FLOAT_EQ(mixer.GroupGain(-1), 1.0f);  // no group
}

TEST(AudioMixer, SnapshotLevelAddsToParameterInDecibels) {
    AudioMixer mixer;
    mixer.AddGroup("A", "Master", "p");
    // The snapshot is never requested with TransitionTo, yet its level counts below: the first one
    // added takes effect by itself. The sum is -12 - 8 = -20 dB, a gain of 0.1.
    mixer.AddSnapshot({"Quiet", {{"A", -12.0f}}});
    mixer.SetFloat("p", -8.0f);
    EXPECT_NEAR(mixer.GroupGain(mixer.GroupIndex("A")), std::pow(10.0f, -20.0f / 20.0f), 1e-6f);
}

TEST(AudioMixer, TransitionRunsOnTheGivenClockAndEndsExactly) {
    AudioMixer mixer = GameMixer();
    ASSERT_TRUE(mixer.TransitionTo("PreRaceSnapShot", 0.0f));
    int music = mixer.GroupIndex("LevelMusic"), preRace = mixer.GroupIndex("PreRace");
    EXPECT_FLOAT_EQ(mixer.SnapshotLevel(music), -80.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(music), 0.0f);

    // Music rises from -80 to 0 dB while PreRace falls from 0 to -80, both linearly in decibels at
    // 40 dB per second. After 0.5 s they stand at -60 and -20.
    mixer.TransitionTo("RaceSnapShot", 2.0f);
    mixer.Update(0.5f);
    EXPECT_NEAR(mixer.SnapshotLevel(music), -60.0f, 1e-4f);
    EXPECT_NEAR(mixer.SnapshotLevel(preRace), -20.0f, 1e-4f);
    mixer.Update(1.0f);
    EXPECT_NEAR(mixer.SnapshotLevel(music), -20.0f, 1e-4f);
    EXPECT_TRUE(mixer.InTransition());
    mixer.Update(5.0f);  // overshoot lands on the target
    EXPECT_FLOAT_EQ(mixer.SnapshotLevel(music), 0.0f);
    EXPECT_FLOAT_EQ(mixer.SnapshotLevel(preRace), -80.0f);
    EXPECT_FALSE(mixer.InTransition());
    EXPECT_EQ(mixer.TargetSnapshot(), "RaceSnapShot");
}

TEST(AudioMixer, TransitionStartsFromWhereAnInterruptedOneWas) {
    AudioMixer mixer = GameMixer();
    mixer.TransitionTo("PreRaceSnapShot", 0.0f);
    int music = mixer.GroupIndex("LevelMusic");
    mixer.TransitionTo("RaceSnapShot", 2.0f);
    mixer.Update(1.0f);                          // music at -40
    mixer.TransitionTo("RaceOverSnapShot", 2.0f);  // back towards -80 from -40
    mixer.Update(1.0f);
    // Halfway from -40 to -80 is -60. Starting from the interrupted target of 0 dB would give -40
    // instead.
    EXPECT_NEAR(mixer.SnapshotLevel(music), -60.0f, 1e-4f);
}

TEST(AudioMixer, BadInputIsLoggedAndHarmless) {
    AudioMixer mixer = GameMixer();
    // Created after the mixer is loaded, so messages from loading are not captured.
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("noSuchParameter", -3.0f));
    EXPECT_TRUE(log.contains("noSuchParameter", LogLevel::Error));
    EXPECT_FALSE(mixer.TransitionTo("NoSuchSnapshot", 1.0f));
    EXPECT_TRUE(log.contains("NoSuchSnapshot", LogLevel::Error));

    struct Case {
        // Values are clamped to -80..20 dB and NaN becomes 0. The call still succeeds, but a
        // changed value costs one warning.
        float in, stored;
    } cases[] = {{-300.0f, -80.0f}, {45.0f, 20.0f}, {NAN, 0.0f}, {-80.0f, -80.0f}, {-10.0f, -10.0f}};
    for (const Case& c : cases) {
        log.clear();
        EXPECT_TRUE(mixer.SetFloat("sfxVol", c.in));
        EXPECT_FLOAT_EQ(*mixer.GetFloat("sfxVol"), c.stored) << c.in;
        // NaN compares unequal to everything, so its row also expects the warning.
        EXPECT_EQ(log.count(LogLevel::Warning), c.in == c.stored ? 0 : 1) << c.in;
    }
}

TEST(MixerLoader, RejectsMalformedFilesWithAMessage) {
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"groups": 5})", "\"groups\" is not a list"},
        {R"({"groups": [{"parent": "Master"}]})", "a group has no name"},
        {R"({"groups": [{"name": "A", "parent": "Nowhere"}]})", "group \"A\" is invalid"},
        {R"({"snapshots": [{"name": "S", "levels": {"Ghost": 0}}]})", "unknown group \"Ghost\""},
        {R"({"parameters": {"v": "loud"}})", "parameter \"v\" is not a number"},
    };
    // Every text must be refused with a message that names both the fault and the source, so a
    // broken file can be found from the log. The capture is new for each case, so an earlier
    // message cannot satisfy a later check.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(MixerLoader::Parse(c.text, "test.json").has_value()) << c.text;
        EXPECT_TRUE(log.contains(c.fragment, LogLevel::Error)) << c.text;
        EXPECT_TRUE(log.contains("test.json")) << c.text;
    }
}

TEST(MixerLoader, GameMixerHasTheGroupsParametersAndSnapshots) {
    AudioMixer mixer = GameMixer();
    for (const char* g : {"SoundFX", "BackGroundMusic", "LevelMusic", "PreRace", "LevelOver"}) {
        const MixerGroup* group = mixer.FindGroup(g);
        ASSERT_NE(group, nullptr) << g;
        EXPECT_EQ(group->parent, 0) << g;  // directly under the master
    }
    for (const char* p : {"GeneralVolume", "sfxVol", "musicVol"}) EXPECT_TRUE(mixer.GetFloat(p).has_value()) << p;
    for (const char* s : {"RaceSnapShot", "PreRaceSnapShot", "RaceOverSnapShot"})
        EXPECT_NE(mixer.FindSnapshot(s), nullptr) << s;
    // Exposed parameters reach their groups: sfxVol moves effects, not music.
    mixer.TransitionTo("RaceSnapShot", 0.0f);
    mixer.SetFloat("sfxVol", -20.0f);
    // The exact values also need GeneralVolume and musicVol to be 0 dB as loaded from the file.
    EXPECT_NEAR(mixer.GroupGain(mixer.GroupIndex("SoundFX")), 0.1f, 1e-5f);
    EXPECT_NEAR(mixer.GroupGain(mixer.GroupIndex("LevelMusic")), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace nova

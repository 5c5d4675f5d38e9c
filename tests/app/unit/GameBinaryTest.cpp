// Runs the built game binary and checks its exit status and what it printed.
#include "../GameRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using nova::test::RunGame;
using nova::test::RunResult;

namespace {

// Lies in the build tree and is the same on each call, so the runs share one folder and the last
// check of the test looks at that folder.
std::string DataDir() {
    return (std::filesystem::path(NOVA_BINARY_DIR) / "tests" / "app" / "binary-test-data").string();
}

}  // namespace

TEST(GameBinary, ExitStatusAndMessages) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string output;  // a fragment
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: novacircuit [options]"},
        {{"--bogus"}, 2, "novacircuit: unknown option '--bogus'"},
        {{"--frames", "ten"}, 2, "--frames: 'ten' is not a whole number"},
        {{"--headless", "--screenshot-dir", "x"}, 2, "needs pixels"},
        {{"--scene", "../secret"}, 2, "not a scene name"},
        {{"--headless", "--frames", "3", "--data-dir", DataDir()}, 0, "3 frames"},
        {{"--headless", "--scene", "Menu", "--frames", "2", "--data-dir", DataDir()}, 0, "scene Menu"},
        {{"--headless", "--seconds", "0.5", "--fixed-frame-time", "0.1", "--data-dir", DataDir()}, 0, "5 frames"},
        {{"--headless", "--scene", "NoSuchScene", "--frames", "2", "--data-dir", DataDir()}, 1,
         "the scene 'NoSuchScene' could not be opened"},
        // Nobody drives the player's ship, so the race never ends: the run stops on the game clock.
        {{"--headless", "--race", "0:0", "--quit-after-race", "--data-dir", DataDir()}, 1,
         "the race has not ended after 1800 s of game clock"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.status, c.status) << joined << "\n" << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << joined << "\n" << r.output;
    }
    EXPECT_TRUE(std::filesystem::is_directory(DataDir())) << "--data-dir is where the game keeps its files";
}

namespace {

// Root mean square of a 16-bit PCM WAV file's samples (-1 when it is not one).
double WavLoudness(const std::filesystem::path& path, std::size_t& samples) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    samples = 0;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 36, 4) != "data")
        return -1;
    double sum = 0;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2, ++samples) {
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        sum += (v / 32768.0) * (v / 32768.0);
    }
    return samples ? std::sqrt(sum / static_cast<double>(samples)) : 0.0;
}

}  // namespace

// A track opened on its own, not from a race started by the career or --race,
// has the game's sound: the start fly-over's music is on the recorded mix.
TEST(GameBinary, ATrackOpenedAsASceneMakesSound) {
    const auto wav = std::filesystem::path(NOVA_BINARY_DIR) / "tests" / "app" / "track-scene-sound.wav";
    std::filesystem::remove(wav);
    RunResult r = RunGame({"--headless", "--scene", "NebulaRing", "--seconds", "3", "--fixed-frame-time", "0.02",
                           "--audio-out", wav.string(), "--data-dir", DataDir()});
    ASSERT_EQ(r.status, 0) << r.output;
    std::size_t samples = 0;
    const double loudness = WavLoudness(wav, samples);
    EXPECT_GE(samples, 2u * 48000u * 29u / 10u) << "about three seconds of stereo sound";
    EXPECT_GT(loudness, 0.005) << r.output;
}

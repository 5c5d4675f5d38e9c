// Streamed clips: a voice playing from a stream sounds exactly like one playing
// the whole decoded clip, through the loop point, a jump and the end; and the
// Ogg stream reads the same samples as a full decode.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/OggStream.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nova {
namespace {

using audiotest::Rate;

// Reads a decoded clip's samples a piece at a time.
class SampleStream : public AudioStream {
public:
    explicit SampleStream(AudioClipPtr clip) : clip_(std::move(clip)) {}
    int64_t Read(int16_t* out, int64_t frames) override {
        const auto& s = clip_->Samples();
        const int ch = clip_->Channels();
        frames = std::min<int64_t>(frames, clip_->Frames() - at_);
        std::copy_n(s.begin() + at_ * ch, frames * ch, out);
        at_ += frames;
        return frames;
    }
    bool Seek(int64_t frame) override {
        if (frame < 0 || frame > clip_->Frames()) return false;
        at_ = frame;
        return true;
    }

private:
    AudioClipPtr clip_;
    int64_t at_ = 0;
};

AudioClipPtr Streamed(const AudioClipPtr& whole) {
    auto clip = std::make_shared<AudioClip>(whole->Name(), whole->SampleRate(), whole->Channels(), whole->Frames(),
                                            [whole] { return whole->Samples(); });
    clip->SetStreamOpener([whole] { return std::make_unique<SampleStream>(whole); });
    return clip;
}

// A rising sweep at 44.1 kHz, so any slip in time or a resampling seam shows.
AudioClipPtr Sweep(float seconds) {
    const int rate = 44100;
    std::vector<float> s(static_cast<size_t>(seconds * rate) * 2);
    for (size_t i = 0; i < s.size() / 2; ++i) {
        const float t = float(i) / rate;
        s[2 * i] = 0.4f * std::sin(2.0f * 3.14159265f * (200.0f + 40.0f * t) * t);
        s[2 * i + 1] = 0.3f * std::sin(2.0f * 3.14159265f * 330.0f * t);
    }
    return AudioClip::FromFloats("sweep", rate, 2, s);
}

struct Played {
    std::vector<float> mix;
    std::vector<float> times;
    int endFrame = -1;  // first frame the voice no longer played
};

// Plays `clip` in 20 ms frames for `seconds`, jumping to `jumpTo` at `jumpAt`.
Played Play(const AudioClipPtr& clip, bool loop, float seconds, float jumpAt, float jumpTo) {
    AudioSystem audio(AudioSystem::Output::Loopback, Rate);
    AudioVoice voice(&audio);
    voice.SetClip(clip);
    voice.loop = loop;
    voice.Play();
    Played run;
    const int steps = static_cast<int>(seconds / 0.02f);
    for (int i = 0; i < steps; ++i) {
        if (i == static_cast<int>(jumpAt / 0.02f)) voice.SetTime(jumpTo);
        audio.Update(0.02f);
        std::vector<float> part = audio.Render(Rate / 50);
        run.mix.insert(run.mix.end(), part.begin(), part.end());
        run.times.push_back(voice.Time());
        if (run.endFrame < 0 && !voice.IsPlaying()) run.endFrame = i;
    }
    return run;
}

TEST(StreamedVoice, SoundsLikeTheWholeClipThroughLoopJumpAndEnd) {
    const AudioClipPtr whole = Sweep(3.3f);
    const AudioClipPtr streamed = Streamed(whole);
    struct Case {
        const char* name;
        bool loop;
        float seconds, jumpAt, jumpTo;
        float tolerance;  // a jump lands on a whole frame, the whole clip's source between two
    };
    for (const Case& c : {Case{"looping through two loop points", true, 7.5f, -1.0f, 0.0f, 1e-4f},
                          Case{"a jump near the end, looping", true, 5.0f, 1.0f, 3.1f, 2e-3f},
                          Case{"played once to its end", false, 4.5f, -1.0f, 0.0f, 1e-4f}}) {
        SCOPED_TRACE(c.name);
        Played a = Play(whole, c.loop, c.seconds, c.jumpAt, c.jumpTo);
        Played b = Play(streamed, c.loop, c.seconds, c.jumpAt, c.jumpTo);
        ASSERT_EQ(a.mix.size(), b.mix.size());
        float worst = 0.0f, loudest = 0.0f;
        for (size_t i = 0; i < a.mix.size(); ++i) {
            worst = std::max(worst, std::abs(a.mix[i] - b.mix[i]));
            loudest = std::max(loudest, std::abs(a.mix[i]));
        }
        EXPECT_GT(loudest, 0.2f);
        EXPECT_LT(worst, c.tolerance);
        EXPECT_EQ(a.endFrame, c.loop ? -1 : static_cast<int>(3.3f / 0.02f) + 1);
        EXPECT_EQ(b.endFrame, a.endFrame);
        for (size_t i = 0; i < a.times.size(); ++i) ASSERT_NEAR(a.times[i], b.times[i], 1e-3f) << "frame " << i;
    }
}

TEST(OggStream, ReadsWhatAFullDecodeGivesAndSeeks) {
    const std::string path = std::string(NOVA_SOURCE_DIR) + "/content/sounds/level_over_music.ogg";
    AudioClipPtr whole = OggDecoder::DecodeFile("level_over_music", path);
    ASSERT_NE(whole, nullptr);
    AudioClipPtr opened = OggDecoder::OpenFile("level_over_music", path);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->Streams());
    EXPECT_FALSE(opened->Decoded());
    AudioStreamPtr stream = opened->OpenStream();
    ASSERT_NE(stream, nullptr);
    const int ch = whole->Channels();
    std::vector<int16_t> read, piece(4096 * ch);
    for (int64_t n; (n = stream->Read(piece.data(), 4096)) > 0;) read.insert(read.end(), piece.begin(), piece.begin() + n * ch);
    EXPECT_EQ(read, whole->Samples());
    const int64_t at = whole->Frames() - 1000;
    ASSERT_TRUE(stream->Seek(at));
    ASSERT_EQ(stream->Read(piece.data(), 4096), 1000);
    EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + 1000 * ch, whole->Samples().begin() + at * ch));
    EXPECT_EQ(stream->Read(piece.data(), 4096), 0);
    // Back to the start after the end, as a looping voice does.
    ASSERT_TRUE(stream->Seek(0));
    ASSERT_EQ(stream->Read(piece.data(), 4096), 4096);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), whole->Samples().begin()));
    EXPECT_EQ(OggStream::Open("gone", path + ".missing", ch), nullptr);
}

}  // namespace
}  // namespace nova

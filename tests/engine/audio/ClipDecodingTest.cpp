/*
 * Checks how sound files become 16-bit samples, first in the WAVE decoder and then in the clip
 * cache above it. The decoder tests build whole files in memory with Wav and then cut or alter the
 * bytes. The cache tests read the game's sounds and small broken files written to a temporary
 * folder. Refusals are checked twice over, by a null clip and by the errors that a LogCapture,
 * created before the load, has collected. Deferred loading is judged against an eager cache on the
 * same folder.
 */
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace nova {
namespace {

// Builds a WAVE file with the plain 44-byte header followed by the data. Numbers are copied
// straight from memory, so the result is a valid little-endian file only on a little-endian
// machine.
std::vector<unsigned char> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                               const std::vector<unsigned char>& data) {
    std::vector<unsigned char> b;
    auto put = [&](const void* p, size_t n) { b.insert(b.end(), (const unsigned char*)p, (const unsigned char*)p + n); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the data.
    u32(36 + static_cast<uint32_t>(data.size()));
    put("WAVEfmt ", 8);
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, for example 22050 * 1 * 16 / 8 = 44100, followed by the bytes in one frame
    // of all channels.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    put(data.data(), data.size());
    return b;
}

// Every row holds the same two levels, -1 and 0.5 of full scale. 8-bit samples are unsigned with
// 128 as silence, so 0xC0 is 64 above it and becomes 64 * 256 = 16384. The wider integers are
// signed with the low byte first.
TEST(WavDecoder, ReadsEachSampleFormatToTheSameLevels) {
    struct Case {
        const char* what;
        uint16_t format, bits;
        std::vector<unsigned char> data;  // two samples: full negative-ish, half positive
    } cases[] = {
        {"8-bit", 1, 8, {0x00, 0xC0}},
        {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}},
        {"24-bit", 1, 24, {0, 0x00, 0x80, 0, 0x00, 0x40}},
        {"32-bit", 1, 32, {0, 0, 0x00, 0x80, 0, 0, 0x00, 0x40}},
        {"float", 3, 32, {}},
    };
    float f[2] = {-1.0f, 0.5f};
    // The float row starts empty because its bytes are copied from real floats here; two samples
    // of 4 bytes need 8.
    cases[4].data.resize(8);
    std::memcpy(cases[4].data.data(), f, 8);
    for (const Case& c : cases) {
        auto clip = WavDecoder::Decode(c.what, Wav(c.format, 1, 22050, c.bits, c.data));
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->SampleRate(), 22050);
        ASSERT_EQ(clip->Frames(), 2) << c.what;
        // The tolerance of 2 admits a float scaled by 32767 as well as by 32768.
        EXPECT_NEAR(clip->Samples()[0], -32768, 2) << c.what;
        EXPECT_NEAR(clip->Samples()[1], 16384, 2) << c.what;
    }
}

TEST(WavDecoder, DamagedFilesAreRefusedWithAMessage) {
    auto good = Wav(1, 1, 44100, 16, {1, 0, 2, 0});
    // Twenty bytes end just after the format chunk's size, before any of its fields.
    auto truncatedHeader = std::vector<unsigned char>(good.begin(), good.begin() + 20);
    auto sixChannels = Wav(1, 6, 44100, 16, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0});
    auto compressed = Wav(2, 1, 44100, 4, {1, 2});
    auto noData = Wav(1, 1, 44100, 16, {});
    auto notRiff = good;
    notRiff[0] = 'X';
    for (const auto* bytes : {&truncatedHeader, &sixChannels, &compressed, &noData, &notRiff}) {
        // A new capture for each input means that every refusal must log its own error naming the
        // clip.
        LogCapture log;
        EXPECT_EQ(WavDecoder::Decode("bad", *bytes), nullptr);
        EXPECT_TRUE(log.contains("bad", LogLevel::Error));
    }
    // A data chunk that claims more than the file holds keeps what is there.
    auto cut = std::vector<unsigned char>(good.begin(), good.end() - 2);
    // The header still announces 4 bytes but 2 remain, which is one 16-bit mono frame.
    auto clip = WavDecoder::Decode("cut", cut);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 1);
}

TEST(AudioClipCache, DecodesOnceAndRefusesPathsInNames) {
    AudioClipCache cache(std::string(NOVA_SOURCE_DIR) + "/content/sounds");
    auto first = cache.Load("engine_hum");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), cache.Load("engine_hum").get());
    LogCapture log;
    for (const char* name : {"../sounds/engine_hum", "/etc/passwd", "", "no_such_clip"}) {
        EXPECT_EQ(cache.Load(name), nullptr) << name;
    }
    // One error for each name in the loop: two paths, an empty name and a missing file.
    EXPECT_EQ(log.count(LogLevel::Error), 4);
    cache.Load("no_such_clip");  // reported once only
    EXPECT_EQ(log.count(LogLevel::Error), 4);
}

// Deferred decoding (runs without sound output): the header gives the length at
// once, the samples come on first use and match an eager decode; files that are
// not Ogg or WAVE at all, or WAVE files without samples, are still refused at load.
TEST(AudioClipCache, DeferredClipsMatchEagerOnesAndBadFilesAreStillRefused) {
    const std::string folder = std::string(NOVA_SOURCE_DIR) + "/content/sounds";
    AudioClipCache eager(folder), deferred(folder);
    deferred.SetDeferDecoding(true);
    for (const char* name : {"explosion", "level_music_1", "bullet_shot", "engine_hum"}) {
        SCOPED_TRACE(name);
        AudioClipPtr a = eager.Load(name), b = deferred.Load(name);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->Decoded(), !a->Streams());  // long music is streamed as it plays
        EXPECT_FALSE(b->Decoded());
        EXPECT_EQ(b->Channels(), a->Channels());
        EXPECT_EQ(b->SampleRate(), a->SampleRate());
        // Everything the header can tell is compared before Samples is called, since that call
        // triggers the deferred decoding. The frame count is checked again afterwards, so the
        // length announced early must match what was decoded.
        EXPECT_EQ(b->Frames(), a->Frames());
        EXPECT_FLOAT_EQ(b->Length(), a->Length());
        EXPECT_EQ(b->Samples(), a->Samples());
        EXPECT_TRUE(b->Decoded());
        EXPECT_EQ(b->Frames(), a->Frames());
    }

    const std::string dir = testing::TempDir() + "/deferred_clips";
    std::filesystem::create_directories(dir);
    // Each stream is a temporary, so its file is flushed and closed at the end of the statement,
    // before a cache reads it.
    std::ofstream(dir + "/not_ogg.ogg", std::ios::binary) << "RIFF this is no vorbis stream";
    std::ofstream(dir + "/not_wave.wav", std::ios::binary) << "RIFF\x10\0\0\0AVI LIST";
    // A format chunk (PCM, mono, 22050 Hz, 16 bits) and a data chunk of one byte: no whole sample.
    std::ofstream(dir + "/no_samples.wav", std::ios::binary)
        << std::string("RIFF\x25\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\x01\0\0\0\x7f", 45);
    // The data chunk says 4 bytes but only 2 are there: one sample kept, as eagerly.
    std::ofstream(dir + "/truncated.wav", std::ios::binary)
        << std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\x04\0\0\0\x34\x12", 46);
    AudioClipCache bad(dir), badEager(dir);
    bad.SetDeferDecoding(true);
    LogCapture log;
    EXPECT_EQ(bad.Load("not_ogg"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(bad.Load("not_wave"), nullptr);
    EXPECT_EQ(bad.Load("no_samples"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    AudioClipPtr cut = bad.Load("truncated"), cutEager = badEager.Load("truncated");
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(cutEager, nullptr);
    EXPECT_EQ(cut->Frames(), 1);
    EXPECT_EQ(cut->Samples(), cutEager->Samples());
    // The two bytes that are present, 0x34 and 0x12, form 0x1234 with the low byte first.
    EXPECT_EQ(cut->Samples(), std::vector<int16_t>{0x1234});
}

}  // namespace
}  // namespace nova

#include "engine/audio/WavDecoder.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace nova {

namespace {

uint32_t Read32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClipPtr WavDecoder::Decode(const std::string& name, const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Log::error("Sound '{}': not a WAVE file", name);
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        uint32_t size = Read32(chunk + 4);
        size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= available) {
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            rate = Read32(chunk + 12);
            bits = Read16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = Read16(chunk + 32);  // WAVE_FORMAT_EXTENSIBLE
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min<size_t>(size, available);  // a truncated file keeps what is there
        }
        pos += 8 + size + (size & 1);
        if (size > available) break;
    }
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!data || (!pcm && !flt) || channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
        Log::error("Sound '{}': unsupported or damaged WAVE (format {}, {} channels, {} Hz, {} bits)", name, format,
                   channels, rate, bits);
        return nullptr;
    }
    const size_t bytesPerSample = bits / 8;
    const size_t count = dataSize / bytesPerSample / channels * channels;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* s = data + i * bytesPerSample;
        int32_t v = 0;
        if (flt) {
            float f;
            std::memcpy(&f, s, 4);
            if (!(f == f)) f = 0.0f;
            v = static_cast<int32_t>(std::max(-1.0f, std::min(1.0f, f)) * 32767.0f);
        } else if (bits == 8) {
            v = (int32_t(s[0]) - 128) << 8;
        } else if (bits == 16) {
            v = static_cast<int16_t>(Read16(s));
        } else if (bits == 24) {
            v = static_cast<int32_t>((uint32_t(s[0]) << 8) | (uint32_t(s[1]) << 16) | (uint32_t(s[2]) << 24)) >> 16;
        } else {
            v = static_cast<int32_t>(Read32(s)) >> 16;
        }
        samples[i] = static_cast<int16_t>(v);
    }
    if (samples.empty()) {
        Log::error("Sound '{}': WAVE file has no samples", name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, static_cast<int>(rate), channels, std::move(samples));
}

AudioClipPtr WavDecoder::DecodeFile(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Sound '{}': cannot open {}", name, path);
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AudioClipPtr clip = Decode(name, bytes);
    if (clip) {
        clip->SetDecoder([name, path]() -> std::vector<int16_t> {
            AudioClipPtr again = DecodeFile(name, path);
            return again ? again->Samples() : std::vector<int16_t>{};
        });
    }
    return clip;
}

}  // namespace nova

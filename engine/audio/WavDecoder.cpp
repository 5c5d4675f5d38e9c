/*
 * Reads WAVE files into 16-bit clips, either at once or on first use. Scan walks the chunks
 * through a reader callback, so the same parsing serves bytes in memory (Decode) and a file on
 * disk (OpenFile). Usable then judges the resulting Layout and logs what is wrong, which keeps
 * both paths refusing alike. OpenFile stops there and leaves the samples to the FromFile callback,
 * which reads the whole file and runs Decode; DecodeFile decodes now and attaches the same
 * callback for later.
 */
#include "engine/audio/WavDecoder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace nova {

namespace {

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
// otherwise reach the sign bit of an int.
uint32_t Read32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Where a WAVE file keeps its format and its samples.
struct Layout {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t dataOffset = 0, dataSize = 0;
    bool hasData = false;

    bool Pcm() const { return format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32); }
    bool Float() const { return format == 3 && bits == 32; }
    // Must hold before SampleCount is called, because that divides by bits / 8 and by channels,
    // both zero in a fresh Layout.
    bool Supported() const { return hasData && (Pcm() || Float()) && channels >= 1 && channels <= 2 && rate >= 1000 && rate <= 192000; }
    // Whole frames' worth of samples (a truncated file keeps what is there).
    size_t SampleCount() const { return dataSize / (bits / 8) / channels * channels; }
};

// Walks the chunks of a file of `total` bytes; readAt(pos, n, out) copies n
// bytes from pos (false when it cannot).
template <typename ReadAt>
bool Scan(size_t total, ReadAt readAt, Layout& out) {
    unsigned char head[12];
    if (total < 12 || !readAt(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    size_t pos = 12;
    while (pos + 8 <= total) {
        unsigned char chunk[8];
        if (!readAt(pos, 8, chunk)) break;
        uint32_t size = Read32(chunk + 4);
        // Bytes left after this chunk's 8-byte header; `pos + 8 <= total` in the loop condition
        // keeps the subtraction from wrapping.
        size_t available = total - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= available) {
            unsigned char fmt[40];
            // Chunks may be longer than the fields used here; 40 bytes are enough to include the
            // extensible format code at offset 24.
            const size_t n = std::min<size_t>(size, sizeof fmt);
            if (!readAt(pos + 8, n, fmt)) break;
            out.format = Read16(fmt);
            out.channels = Read16(fmt + 2);
            out.rate = Read32(fmt + 4);
            out.bits = Read16(fmt + 14);
            // The extensible form stores the real format code in the first two bytes of its
            // sub-format, so 1 or 3 can then pass the usual checks.
            if (out.format == 0xFFFE && size >= 40) out.format = Read16(fmt + 24);  // WAVE_FORMAT_EXTENSIBLE
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            out.dataOffset = pos + 8;
            // A data size larger than the file is cut to what is there, so a truncated recording
            // still plays up to its end.
            out.dataSize = std::min<size_t>(size, available);
            out.hasData = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
        if (size > available) break;
    }
    // True says only that this is a WAVE file; a missing format or data chunk shows up later in
    // Supported.
    return true;
}

// The layout's problems, logged as the eager and the deferred load both report them.
bool Usable(const std::string& name, bool isWave, const Layout& l) {
    if (!isWave) {
        Log::error("Sound '{}': not a WAVE file", name);
        return false;
    }
    if (!l.Supported()) {
        Log::error("Sound '{}': unsupported or damaged WAVE (format {}, {} channels, {} Hz, {} bits)", name, l.format,
                   l.channels, l.rate, l.bits);
        return false;
    }
    // Reached only with a supported layout. 11 data bytes of 16-bit stereo give 11 / 2 = 5
    // samples, cut to 4, while 3 bytes give none and are refused.
    if (l.SampleCount() == 0) {
        Log::error("Sound '{}': WAVE file has no samples", name);
        return false;
    }
    return true;
}

bool ReadWhole(const std::string& name, const std::string& path, std::vector<unsigned char>& bytes) {
    // Opened at the end so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::error("Sound '{}': cannot open {}", name, path);
        return false;
    }
    const std::streamoff size = in.tellg();
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (!bytes.empty()) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Shrinks to the bytes really read, so a short read leaves no zero padding to be parsed as
    // data.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return true;
}

}  // namespace

// Decodes the file's samples when a clip asks for them (again).
AudioClip::Decoder WavDecoder::FromFile(const std::string& name, const std::string& path) {
    // Name and path are captured by value, since the callback can run long after this call. Any
    // failure gives an empty vector.
    return [name, path]() -> std::vector<int16_t> {
        std::vector<unsigned char> bytes;
        AudioClipPtr clip = ReadWhole(name, path, bytes) ? Decode(name, bytes) : nullptr;
        return clip ? clip->Samples() : std::vector<int16_t>{};
    };
}

AudioClipPtr WavDecoder::Decode(const std::string& name, const std::vector<unsigned char>& bytes) {
    Layout l;
    const bool isWave = Scan(bytes.size(), [&](size_t pos, size_t n, unsigned char* out) {
        // Scan relies on this refusal instead of reading past the buffer.
        if (pos + n > bytes.size()) return false;
        std::memcpy(out, bytes.data() + pos, n);
        return true;
    }, l);
    if (!Usable(name, isWave, l)) return nullptr;
    const unsigned char* data = bytes.data() + l.dataOffset;
    const size_t bytesPerSample = l.bits / 8;
    const size_t count = l.SampleCount();
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* s = data + i * bytesPerSample;
        int32_t v = 0;
        if (l.Float()) {
            float f;
            std::memcpy(&f, s, 4);
            // NaN is the one value unequal to itself; it becomes silence, because converting it to
            // an integer is undefined. The clamp below does the same service for out-of-range
            // values, and 0.5 becomes 16383.
            if (!(f == f)) f = 0.0f;
            v = static_cast<int32_t>(std::max(-1.0f, std::min(1.0f, f)) * 32767.0f);
        } else if (l.bits == 8) {
            // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            v = (int32_t(s[0]) - 128) << 8;
        } else if (l.bits == 16) {
            v = static_cast<int16_t>(Read16(s));
        } else if (l.bits == 24) {
            // The three bytes go to the top of the word so the sign lands in bit 31; the shift
            // then keeps the upper 16 bits. 0x123456 becomes 0x1234.
            v = static_cast<int32_t>((uint32_t(s[0]) << 8) | (uint32_t(s[1]) << 16) | (uint32_t(s[2]) << 24)) >> 16;
        } else {
            v = static_cast<int32_t>(Read32(s)) >> 16;
        }
        samples[i] = static_cast<int16_t>(v);
    }
    return std::make_shared<AudioClip>(name, static_cast<int>(l.rate), l.channels, std::move(samples));
}

AudioClipPtr WavDecoder::DecodeFile(const std::string& name, const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadWhole(name, path, bytes)) return nullptr;
    AudioClipPtr clip = Decode(name, bytes);
    // It can let its samples go and read them again from the file.
    if (clip) clip->SetDecoder(FromFile(name, path));
    return clip;
}

AudioClipPtr WavDecoder::OpenFile(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::error("Sound '{}': cannot open {}", name, path);
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    Layout l;
    const bool isWave = Scan(size > 0 ? static_cast<size_t>(size) : 0, [&](size_t pos, size_t n, unsigned char* out) {
        // A short read leaves the stream in a failed state, which would make the following seek
        // fail too.
        in.clear();
        in.seekg(static_cast<std::streamoff>(pos));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return in.gcount() == static_cast<std::streamsize>(n);
    }, l);
    if (!Usable(name, isWave, l)) return nullptr;
    // The clip takes its length in frames, not samples: 88200 stereo samples are 44100 frames.
    const auto frames = static_cast<int64_t>(l.SampleCount() / l.channels);
    return std::make_shared<AudioClip>(name, static_cast<int>(l.rate), l.channels, frames, FromFile(name, path));
}

}  // namespace nova

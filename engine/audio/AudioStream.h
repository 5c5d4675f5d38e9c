#pragma once
// A sound read a piece at a time (long music), so it never lies in memory whole.
#include <cstdint>
#include <memory>

namespace nova {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Reads up to `frames` interleaved frames into `out`; 0 at the end, < 0 when
    // the stream is damaged.
    virtual int64_t Read(int16_t* out, int64_t frames) = 0;
    // Moves to `frame` from the start; false when the stream cannot seek there.
    virtual bool Seek(int64_t frame) = 0;
};

using AudioStreamPtr = std::unique_ptr<AudioStream>;

}  // namespace nova

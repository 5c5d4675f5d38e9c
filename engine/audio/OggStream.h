#pragma once
// An Ogg Vorbis file read a piece at a time through libvorbisfile.
#include "engine/audio/AudioStream.h"

#include <string>

namespace nova {

class OggStream : public AudioStream {
public:
    // nullptr and a logged error for a missing or damaged file.
    static AudioStreamPtr Open(const std::string& name, const std::string& path, int channels);
    ~OggStream() override;

    int64_t Read(int16_t* out, int64_t frames) override;
    bool Seek(int64_t frame) override;

private:
    OggStream(std::string name, int channels);

    std::string name_;
    int channels_;
    void* file_ = nullptr;  // OggVorbis_File, kept out of this header
    bool damageReported_ = false;
};

}  // namespace nova

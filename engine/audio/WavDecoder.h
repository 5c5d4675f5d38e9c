#pragma once
// Reads RIFF WAVE files: PCM 8, 16, 24 or 32 bit and 32-bit float, any channel
// count up to 2. Damaged files give nullptr and a logged error.
#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace nova {

class WavDecoder {
public:
    static AudioClipPtr Decode(const std::string& name, const std::vector<unsigned char>& bytes);
    static AudioClipPtr DecodeFile(const std::string& name, const std::string& path);
    // Reads only the header: the clip knows its length at once and decodes its
    // samples on first use (runs without sound output never ask for them).
    // Files the decoder would refuse are refused here too, with the same message.
    static AudioClipPtr OpenFile(const std::string& name, const std::string& path);

private:
    static AudioClip::Decoder FromFile(const std::string& name, const std::string& path);
};

}  // namespace nova

#pragma once
// Decodes Ogg Vorbis files (mono or stereo) through libvorbisfile.
#include "engine/audio/AudioClip.h"

#include <string>

namespace nova {

class OggDecoder {
public:
    // nullptr and a logged error for a missing or damaged file.
    static AudioClipPtr DecodeFile(const std::string& name, const std::string& path);
    // Clips at least this long are played as streams.
    static constexpr int StreamSeconds = 10;

    // Reads only the header now (errors for a missing or unreadable file are
    // logged here) and decodes when the samples are first asked for; a clip of
    // StreamSeconds or more is streamed when played. Streams of unknown length
    // are decoded at once.
    static AudioClipPtr OpenFile(const std::string& name, const std::string& path);
};

}  // namespace nova

/*
 * Feeds a Vorbis file to its caller in pieces, so a long sound need not be held decoded in memory.
 * Open prepares the decoder state and hands it to an OggStream, which owns it and the file until
 * destruction. Read and Seek work on that one state, so each Read carries on from where the last
 * Read or Seek left off.
 */
#include "engine/audio/OggStream.h"

#include "engine/core/Log.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace nova {

OggStream::OggStream(std::string name, int channels) : name_(std::move(name)), channels_(channels) {}

OggStream::~OggStream() {
    // Null only if the object dies before Open has handed over the decoder state.
    if (!file_) return;
    auto* vf = static_cast<OggVorbis_File*>(file_);
    ov_clear(vf);  // closes the file too
    delete vf;
}

AudioStreamPtr OggStream::Open(const std::string& name, const std::string& path, int channels) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Log::error("Sound '{}': cannot open {}", name, path);
        return nullptr;
    }
    auto* vf = new OggVorbis_File;
    if (ov_open_callbacks(file, vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(file);
        delete vf;
        Log::error("Sound '{}': {} is not an Ogg Vorbis stream", name, path);
        return nullptr;
    }
    // From here the stream owns `vf`, so the early return below also closes the file through the
    // destructor.
    std::unique_ptr<OggStream> stream(new OggStream(name, channels));
    stream->file_ = vf;
    vorbis_info* info = ov_info(vf, -1);
    // Read derives its frame size from channels_, so a file that no longer matches the clip's
    // count would be split into wrong frames.
    if (!info || info->channels != channels) {
        Log::error("Sound '{}': {} changed its channel layout", name, path);
        return nullptr;
    }
    return stream;
}

int64_t OggStream::Read(int16_t* out, int64_t frames) {
    auto* vf = static_cast<OggVorbis_File*>(file_);
    const int64_t frameBytes = 2 * channels_;
    int64_t bytes = 0;
    const int64_t wanted = frames * frameBytes;
    int section = 0;
    // ov_read may return less than asked, so the loop goes on until the request is full. Fewer
    // frames than asked means the stream ended or damage was met.
    while (bytes < wanted) {
        long n = ov_read(vf, reinterpret_cast<char*>(out) + bytes, static_cast<int>(wanted - bytes), 0 /*little endian*/,
                         2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream; keep going
        if (n < 0) {
            if (!damageReported_) Log::error("Sound '{}' is damaged; it stops where the damage starts", name_);
            damageReported_ = true;
            // -1 is kept for damage met before any data; otherwise the frames already read are
            // delivered first.
            if (bytes == 0) return -1;
            break;
        }
        bytes += n;
    }
    return bytes / frameBytes;
}

bool OggStream::Seek(int64_t frame) { return ov_pcm_seek(static_cast<OggVorbis_File*>(file_), frame) == 0; }

}  // namespace nova

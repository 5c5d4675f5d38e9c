/*
 * Makes clips from Ogg Vorbis files, either decoded at once or described now and decoded later.
 * DecodeFile reads the whole file into interleaved 16-bit samples. OpenFile takes only channels,
 * rate and length, closes the file, and gives the clip a callback that runs DecodeFile when
 * samples are wanted, plus a stream opener for long clips. When those header values are unusable,
 * OpenFile falls back to DecodeFile, which either logs the reason or finds the length by decoding.
 */
#include "engine/audio/OggDecoder.h"

#include "engine/audio/OggStream.h"
#include "engine/core/Log.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace nova {

AudioClipPtr OggDecoder::DecodeFile(const std::string& name, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Log::error("Sound '{}': cannot open {}", name, path);
        return nullptr;
    }
    OggVorbis_File vf;
    // Until this succeeds the library does not own the file, so the failure path has to close it
    // itself.
    if (ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(file);
        Log::error("Sound '{}': {} is not an Ogg Vorbis stream", name, path);
        return nullptr;
    }
    // From here ov_clear closes the file.
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        Log::error("Sound '{}': {} has an unsupported channel layout", name, path);
        ov_clear(&vf);
        return nullptr;
    }
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    std::vector<int16_t> samples;
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total only sizes the reservation; decoding still runs to the real end. An unknown length
    // is negative and is skipped, and the upper bound keeps an absurd total from asking for huge
    // memory.
    if (total > 0 && total < (int64_t(1) << 31)) samples.reserve(static_cast<size_t>(total) * channels);
    char buffer[16384];
    int section = 0;
    bool damaged = false;
    for (;;) {
        // Asks for signed 16-bit samples. The result counts bytes, not samples, hence n / 2 below:
        // 4096 bytes add 2048 samples, or 1024 stereo frames.
        long n = ov_read(&vf, buffer, sizeof(buffer), 0 /*little endian*/, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream; keep going
        if (n < 0) {
            damaged = true;
            break;
        }
        const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
        samples.insert(samples.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    // Drops an incomplete last frame: 5 stereo samples become 5 / 2 * 2 = 4.
    samples.resize(samples.size() / channels * channels);
    if (damaged) Log::error("Sound '{}': {} is damaged; kept the {} frames before the damage", name, path,
                            samples.size() / channels);
    // Damage alone does not fail the load; the clip is refused only when nothing was decoded
    // before it.
    if (samples.empty()) {
        Log::error("Sound '{}': {} decoded to no samples", name, path);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

AudioClipPtr OggDecoder::OpenFile(const std::string& name, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Log::error("Sound '{}': cannot open {}", name, path);
        return nullptr;
    }
    OggVorbis_File vf;
    if (ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(file);
        Log::error("Sound '{}': {} is not an Ogg Vorbis stream", name, path);
        return nullptr;
    }
    vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // Channels, rate and total are copied out first, because `info` belongs to the decoder state
    // cleared here.
    ov_clear(&vf);
    if (channels < 1 || channels > 2 || rate <= 0 || total <= 0 || total >= (int64_t(1) << 31))
        return DecodeFile(name, path);  // reports what is wrong, or copes with an unknown length
    auto clip = std::make_shared<AudioClip>(name, rate, channels, static_cast<int64_t>(total),
                                            [name, path]() -> std::vector<int16_t> {
                                                AudioClipPtr full = DecodeFile(name, path);
                                                return full ? full->Samples() : std::vector<int16_t>{};
                                            });
    // Compared in frames: at 44100 Hz the limit is 10 * 44100 = 441000, and a clip of exactly that
    // length is streamed.
    if (total >= int64_t(StreamSeconds) * rate)
        clip->SetStreamOpener([name, path, channels] { return OggStream::Open(name, path, channels); });
    return clip;
}

}  // namespace nova

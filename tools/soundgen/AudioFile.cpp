/*
 * Writes float channels to disk as interleaved 16-bit WAV or as an Ogg Vorbis stream. Both writers
 * take the frame count from the first channel, so the list must not be empty and the other
 * channels must be at least as long. Both return false when the file cannot be opened or closed
 * without error.
 */
#include "tools/soundgen/AudioFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace soundgen {

namespace {

// Shifting out the bytes gives the little-endian order WAV requires, whatever the host's own
// order.
void Put16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<Mono>& channels) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t frames = static_cast<uint32_t>(channels[0].size());
    const uint16_t count = static_cast<uint16_t>(channels.size());
    const uint32_t dataBytes = frames * count * 2;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count. One
    // second of mono has 88200 data bytes and stores 88236.
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, count);
    Put32(f, SampleRate);
    Put32(f, SampleRate * count * 2);
    Put16(f, count * 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        for (const Mono& ch : channels) {
            float s = std::clamp(ch[i], -1.0f, 1.0f);
            // Scaling by 32767 maps -1 and 1 to -32767 and 32767, so the clamped sample fits in
            // int16_t. The cast to unsigned keeps the bit pattern.
            Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
        }
    }
    // Closing flushes buffered data, so a late write error can still surface here.
    return std::fclose(f) == 0;
}

bool WriteOgg(const std::string& path, const std::vector<Mono>& channels, float quality, const std::string& title) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Encoder setup can refuse the settings, for example an unsupported quality; only the info
    // struct and the file need releasing at this point.
    if (vorbis_encode_init_vbr(&vi, static_cast<long>(channels.size()), SampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ENCODER", "nova_soundgen");
    vorbis_comment_add_tag(&vc, "LICENSE", "CC0");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4E4F5641);  // fixed serial so rebuilt files are identical
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page og;
    // Flushing forces the three headers out even when a page is not full, so audio starts on a
    // fresh page as Vorbis requires.
    while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }

    const long frames = static_cast<long>(channels[0].size());
    const long chunk = 4096;
    bool eos = false;
    for (long pos = 0; !eos;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass finds nothing left and signals
        // the end with a zero-length write.
        long n = std::min(chunk, frames - pos);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (size_t c = 0; c < channels.size(); ++c)
                std::copy(channels[c].begin() + pos, channels[c].begin() + pos + n, buffer[c]);
            vorbis_analysis_wrote(&vd, n);
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        // One write may yield no block or several, so each stage is drained before more samples go
        // in. The outer loop ends only once the page marked end-of-stream is written.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Teardown runs in reverse dependency order: the block and DSP state refer to vi, which is
    // therefore cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}

}  // namespace soundgen

#include "engine/audio/AudioClipCache.h"

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace nova {

AudioClipCache::AudioClipCache(std::string folder) : folder_(std::move(folder)) {}

AudioClipPtr AudioClipCache::Load(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    AudioClipPtr clip;
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        Log::error("Sound clip name '{}' is not a plain file name", name);
    } else {
        namespace fs = std::filesystem;
        fs::path wav = fs::path(folder_) / (name + ".wav");
        fs::path ogg = fs::path(folder_) / (name + ".ogg");
        std::error_code ec;
        if (fs::exists(wav, ec))
            clip = deferDecoding_ ? WavDecoder::OpenFile(name, wav.string()) : WavDecoder::DecodeFile(name, wav.string());
        else if (fs::exists(ogg, ec)) {
            // Short clips are decoded now, unless nothing will ever play them;
            // long ones are streamed as they play.
            clip = OggDecoder::OpenFile(name, ogg.string());
            if (clip && !deferDecoding_ && !clip->Streams() && clip->Samples().empty()) clip = nullptr;
        } else Log::error("Sound clip '{}' not found in {}", name, folder_);
    }
    clips_[name] = clip;  // a failure is remembered too, so it is reported once
    return clip;
}

void AudioClipCache::Add(AudioClipPtr clip) {
    if (clip) clips_[clip->Name()] = std::move(clip);
}

}  // namespace nova

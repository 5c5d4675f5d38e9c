#pragma once
// Loads clips by name from one folder ("engine_hum" finds engine_hum.wav or
// engine_hum.ogg), each checked as it loads (decoded, or only its header read
// when decoding is deferred), and keeps each clip for the rest of the run.
#include "engine/audio/AudioClip.h"

#include <string>
#include <unordered_map>

namespace nova {

class AudioClipCache {
public:
    explicit AudioClipCache(std::string folder = {});

    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& Folder() const { return folder_; }
    // nullptr (logged once per name) when no readable file exists. Names are plain
    // file stems: path separators and ".." are refused.
    AudioClipPtr Load(const std::string& name);
    // Registers a clip made in code under its name.
    void Add(AudioClipPtr clip);
    // Clips loaded from now on decode on first use of their samples (for runs
    // without sound output, which never use them); their length comes from the
    // file's header.
    void SetDeferDecoding(bool defer) { deferDecoding_ = defer; }
    size_t Size() const { return clips_.size(); }

private:
    std::string folder_;
    bool deferDecoding_ = false;
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace nova

#pragma once
// One clip of the sound catalogue: its file stem (editor-set) and the loaded clip.
// Converts to the clip, so it can be passed wherever a clip is expected.
#include "engine/audio/AudioClip.h"

#include <string>

namespace nova {

struct CatalogueClip {
    std::string name;
    AudioClipPtr clip;

    CatalogueClip() = default;
    CatalogueClip(const char* fileStem) : name(fileStem) {}  // NOLINT: defaults read as names
    operator const AudioClipPtr&() const { return clip; }     // NOLINT
    explicit operator bool() const { return clip != nullptr; }
};

}  // namespace nova

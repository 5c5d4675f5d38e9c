/*
 * Looks up the current audio system at each call, so a handle holds only a name and can outlive
 * any mixer.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace nova {

bool AudioMixerSnapshot::TransitionTo(float seconds) const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) {
        Log::error("Snapshot '{}': no audio system is running", name_);
        return false;
    }
    return audio->Mixer().TransitionTo(name_, seconds);
}

}  // namespace nova

#pragma once
// A named snapshot of the running mixer, as game code holds it.
#include <string>

namespace nova {

class AudioMixer;

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot() = default;
    explicit AudioMixerSnapshot(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Moves the current audio system's mixer to this snapshot over `seconds` of
    // real time. Logs when there is no mixer or no such snapshot.
    bool TransitionTo(float seconds) const;

private:
    std::string name_;
};

}  // namespace nova

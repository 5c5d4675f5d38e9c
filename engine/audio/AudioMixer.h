#pragma once
// Our own mixer: a tree of named gain groups under a master, exposed volume
// parameters in dB, and snapshots with timed transitions. Transitions run on the
// real clock, so they progress while the game's time scale is 0.
//
// Gain of a group = product over the group and its ancestors of
//   10^(snapshot level / 20) x 10^(parameter level / 20), where -80 dB is silence.
#include "engine/audio/MixerGroup.h"
#include "engine/audio/MixerSnapshot.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nova {

class AudioMixer {
public:
    static constexpr float MinDb = -80.0f;  // treated as silence
    static constexpr float MaxDb = 20.0f;

    static float DbToGain(float db);

    AudioMixer();  // just the master group "Master"

    // Groups: the parent must exist already; returns the new group's index, or -1.
    int AddGroup(const std::string& name, const std::string& parent, const std::string& parameter = {});
    const MixerGroup* FindGroup(const std::string& name) const;
    int GroupIndex(const std::string& name) const;
    const std::vector<MixerGroup>& Groups() const { return groups_; }
    // The exposed parameter that scales the master (created when new).
    void SetMasterParameter(const std::string& parameter);

    // Exposed parameters, in dB. Setting an unknown one logs an error and returns
    // false; a value outside [MinDb, MaxDb] (or NaN) is clamped with a warning.
    void AddParameter(const std::string& name, float defaultDb = 0.0f);
    bool SetFloat(const std::string& name, float db);
    std::optional<float> GetFloat(const std::string& name) const;

    // Snapshots.
    void AddSnapshot(MixerSnapshot snapshot);
    const MixerSnapshot* FindSnapshot(const std::string& name) const;
    // Moves every group from its present level to the snapshot's over `seconds`
    // of real time (at once when seconds <= 0). Unknown names log and do nothing.
    bool TransitionTo(const std::string& snapshot, float seconds);
    const std::string& TargetSnapshot() const { return target_; }
    bool InTransition() const { return elapsed_ < duration_; }

    // Advances a running transition.
    void Update(float realDeltaSeconds);

    // The group's current snapshot level, in dB.
    float SnapshotLevel(int group) const;
    // Linear gain of the group including its ancestors; 1 for index -1 (no group).
    float GroupGain(int group) const;

private:
    float LevelIn(const MixerSnapshot& s, const std::string& group) const;

    std::vector<MixerGroup> groups_;
    std::map<std::string, float> parameters_;
    std::vector<MixerSnapshot> snapshots_;
    std::vector<float> from_, to_, current_;  // per group, dB
    float duration_ = 0.0f, elapsed_ = 0.0f;
    std::string target_;
};

}  // namespace nova

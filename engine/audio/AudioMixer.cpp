/*
 * Computes the gain of each mixer group from two sources of level: snapshots, which fade over
 * time, and exposed parameters, which apply at once. TransitionTo sets the start and end levels,
 * Update moves current_ between them, and GroupGain multiplies the results up the tree. The
 * vectors from_, to_ and current_ run parallel to groups_, so whatever adds a group must extend
 * all three.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace nova {

float AudioMixer::DbToGain(float db) {
    // The floor gives exact silence, where the formula would still leave 0.0001. Above it, -20 dB
    // gives 0.1 and 0 dB gives 1.
    if (db <= MinDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

AudioMixer::AudioMixer() {
    // The master stays at index 0, which SetMasterParameter relies on, and its parent of -1 ends
    // the walk in GroupGain.
    groups_.push_back({"Master", -1, {}});
    from_ = to_ = current_ = {0.0f};
}

int AudioMixer::AddGroup(const std::string& name, const std::string& parent, const std::string& parameter) {
    int p = GroupIndex(parent);
    // Since the parent must already exist, its index is lower than the child's and the tree cannot
    // contain a cycle.
    if (p < 0 || GroupIndex(name) >= 0) {
        Log::error("Mixer group '{}' cannot be added under '{}'", name, parent);
        return -1;
    }
    // AddParameter overwrites, so an existing parameter is left alone to keep the value it was
    // given.
    if (!parameter.empty() && !parameters_.count(parameter)) AddParameter(parameter);
    groups_.push_back({name, p, parameter});
    float level = 0.0f;
    // A group added after a snapshot was chosen takes that snapshot's level at once, without a
    // fade.
    if (const MixerSnapshot* s = FindSnapshot(target_)) level = LevelIn(*s, name);
    from_.push_back(level);
    to_.push_back(level);
    current_.push_back(level);
    return static_cast<int>(groups_.size()) - 1;
}

const MixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    int i = GroupIndex(name);
    return i < 0 ? nullptr : &groups_[i];
}

int AudioMixer::GroupIndex(const std::string& name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AudioMixer::SetMasterParameter(const std::string& parameter) {
    if (!parameter.empty() && !parameters_.count(parameter)) AddParameter(parameter);
    groups_[0].parameter = parameter;
}

void AudioMixer::AddParameter(const std::string& name, float defaultDb) { parameters_[name] = defaultDb; }

bool AudioMixer::SetFloat(const std::string& name, float db) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Log::error("Mixer has no exposed parameter '{}'", name);
        return false;
    }
    // Written as a negation so that NaN, which fails both comparisons, is caught too. NaN becomes
    // 0 dB, and 25 becomes 20.
    if (!(db >= MinDb && db <= MaxDb)) {
        float clamped = std::isnan(db) ? 0.0f : std::clamp(db, MinDb, MaxDb);
        Log::warning("Mixer parameter '{}' set to {} dB, outside [{}, {}]; using {}", name, db, MinDb, MaxDb, clamped);
        db = clamped;
    }
    it->second = db;
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

void AudioMixer::AddSnapshot(MixerSnapshot snapshot) {
    // A snapshot of the same name is replaced in place; levels already set from the old one stay
    // until the next TransitionTo.
    for (auto& s : snapshots_) {
        if (s.name == snapshot.name) {
            s = std::move(snapshot);
            return;
        }
    }
    snapshots_.push_back(std::move(snapshot));
    // The first snapshot is where the mixer starts.
    if (snapshots_.size() == 1) TransitionTo(snapshots_.front().name, 0.0f);
}

const MixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    for (const auto& s : snapshots_)
        if (s.name == name) return &s;
    return nullptr;
}

float AudioMixer::LevelIn(const MixerSnapshot& s, const std::string& group) const {
    auto it = s.levels.find(group);
    // A group the snapshot does not mention sits at 0 dB, which is unity gain.
    return it == s.levels.end() ? 0.0f : std::clamp(it->second, MinDb, MaxDb);
}

bool AudioMixer::TransitionTo(const std::string& snapshot, float seconds) {
    const MixerSnapshot* s = FindSnapshot(snapshot);
    if (!s) {
        Log::error("Mixer has no snapshot '{}'", snapshot);
        return false;
    }
    target_ = snapshot;
    for (size_t g = 0; g < groups_.size(); ++g) {
        // Starting from the present level lets a new transition interrupt a running one without a
        // jump.
        from_[g] = current_[g];
        to_[g] = LevelIn(*s, groups_[g].name);
    }
    duration_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    elapsed_ = 0.0f;
    // Update does nothing when the duration is 0, so the end levels are set here.
    if (duration_ <= 0.0f) current_ = to_;
    return true;
}

void AudioMixer::Update(float realDeltaSeconds) {
    if (!InTransition() || !(realDeltaSeconds > 0.0f)) return;
    // Capping at the duration makes the fade end exactly on its target. Levels move linearly in
    // dB: from 0 to -80 over 2 s, 0.5 s gives t = 0.25 and -20 dB.
    elapsed_ = std::min(duration_, elapsed_ + realDeltaSeconds);
    float t = elapsed_ / duration_;
    for (size_t g = 0; g < groups_.size(); ++g) current_[g] = from_[g] + (to_[g] - from_[g]) * t;
}

float AudioMixer::SnapshotLevel(int group) const {
    if (group < 0 || group >= static_cast<int>(groups_.size())) return 0.0f;
    return current_[group];
}

float AudioMixer::GroupGain(int group) const {
    if (group < 0 || group >= static_cast<int>(groups_.size())) return 1.0f;
    float gain = 1.0f;
    // Walks from the group up to the master. A group at -20 dB under a master at -20 dB, with
    // parameters at 0, gives 0.1 * 0.1 = 0.01.
    for (int g = group; g >= 0; g = groups_[g].parent) {
        // Snapshot and parameter are separate stages, so either one at the floor
        // silences the group whatever the other says.
        gain *= DbToGain(current_[g]);
        // The lookup cannot miss, because a parameter is created before a group names it and none
        // is ever erased.
        if (!groups_[g].parameter.empty()) gain *= DbToGain(parameters_.at(groups_[g].parameter));
    }
    return gain;
}

}  // namespace nova

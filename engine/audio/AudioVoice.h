#pragma once
// One playing sound: the engine side of an audio source. It borrows an OpenAL
// source only while it plays, so silent sources cost nothing. Without a device it
// still keeps time, so "is playing" and the play head behave the same.
//
// Effective gain = volume x gain of its mixer group (with ancestors and snapshot).
// A voice with no group, or an unknown group name, plays straight out.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <deque>
#include <string>
#include <vector>

namespace nova {

class AudioSystem;

class AudioVoice {
public:
    explicit AudioVoice(AudioSystem* system);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Settings; read every update, so changes apply from the next one.
    bool loop = false;
    float pitch = 1.0f;         // playback rate, clamped to [0, 10]
    float volume = 1.0f;        // clamped to >= 0
    float spatialBlend = 0.0f;  // below 0.5 flat (two-dimensional), else positional
    float minDistance = 1.0f;   // full level up to here
    float maxDistance = 500.0f; // linear fall to silence here
    std::string group;          // mixer group name; empty for none
    bool ignoreListenerPause = false;
    Vec3 position{0, 0, 0};     // world position, used when positional

    void SetClip(AudioClipPtr clip);  // stops first
    const AudioClipPtr& Clip() const { return clip_; }

    void Play();                       // from the start offset (Time() when stopped)
    void PlayDelayed(float seconds);   // real seconds; held while globally paused
    void Stop();
    // Stops after `seconds` of real playing time (not counted while held or paused).
    void StopAfter(float seconds);
    void Pause();
    void UnPause();
    // Playing, waiting for its delay, or held by the global pause; not after Pause().
    bool IsPlaying() const;
    float Time() const;                // play head in seconds
    void SetTime(float seconds);       // clamped into the clip
    float ClipLength() const;          // 0 without a clip

    float EffectiveGain() const;
    // Whether `position` reaches the output: a positional voice that is not
    // stopped, on a system with a device (game or loopback).
    bool HearsPosition() const;
    bool HeldByGlobalPause() const;
    // Stopped (never started, stopped, or played to its end): its settings
    // matter again only when it is played, and playing copies them first.
    bool IsStopped() const { return state_ == State::Stopped; }

    // Called by the audio system.
    void Update(float realDeltaSeconds);
    void Detach();  // the system is going away

private:
    enum class State { Stopped, Scheduled, Playing, Paused };

    void Start();           // borrows a source and plays from playhead_
    void ReleaseSource();
    void ApplyProperties();
    void AdvanceWithoutSource(float dt);
    float ReadOffset() const;
    // Streamed clips: a few OpenAL buffers refilled from the stream as they play.
    bool StartStream();
    void FillStream();
    void ReleaseStream();

    AudioSystem* system_;
    AudioClipPtr clip_;
    State state_ = State::Stopped;
    float delay_ = 0.0f;
    float stopAfter_ = -1.0f;   // < 0: no scheduled stop
    float playhead_ = 0.0f;
    unsigned source_ = 0;       // 0 = none
    bool started_ = false;      // the play head is running (not waiting or held)
    bool alPaused_ = false;     // source paused by us because of the global pause

    AudioStreamPtr stream_;              // only while a streamed clip holds a source
    std::vector<unsigned> streamBuffers_;
    std::vector<unsigned> freeBuffers_;
    std::deque<int64_t> queuedFrames_;   // frames in each queued buffer, oldest first
    int64_t queueStart_ = 0;             // clip frame at the start of the oldest queued buffer
    bool streamEnded_ = false;           // nothing more to queue
    std::vector<int16_t> chunk_;
};

}  // namespace nova

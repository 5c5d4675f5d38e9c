#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

AudioVoice::AudioVoice(AudioSystem* system) : system_(system) {
    if (system_) system_->Register(this);
}

AudioVoice::~AudioVoice() {
    ReleaseSource();
    if (system_) system_->Unregister(this);
}

void AudioVoice::Detach() {
    // The system deletes every OpenAL source itself.
    source_ = 0;
    system_ = nullptr;
}

void AudioVoice::SetClip(AudioClipPtr clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioVoice::Play() {
    ReleaseSource();
    delay_ = 0.0f;
    stopAfter_ = -1.0f;
    state_ = clip_ ? State::Playing : State::Stopped;
    started_ = false;
    // Starts at the next update (or right now when nothing holds it), so a voice
    // played during the global pause waits for the pause to lift.
    if (state_ == State::Playing && !HeldByGlobalPause()) Start();
}

void AudioVoice::PlayDelayed(float seconds) {
    seconds = Finite(seconds, 0.0f);
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    ReleaseSource();
    started_ = false;
    if (!clip_) return;
    state_ = State::Scheduled;
    delay_ = seconds;
}

void AudioVoice::StopAfter(float seconds) { stopAfter_ = std::max(0.0f, Finite(seconds, 0.0f)); }

void AudioVoice::Stop() {
    stopAfter_ = -1.0f;
    ReleaseSource();
    state_ = State::Stopped;
    started_ = false;
    playhead_ = 0.0f;
    delay_ = 0.0f;
}

void AudioVoice::Pause() {
    if (state_ != State::Playing && state_ != State::Scheduled) return;
    if (state_ == State::Playing) {
        playhead_ = ReadOffset();
        if (source_) alSourcePause(source_);
    }
    state_ = State::Paused;
}

void AudioVoice::UnPause() {
    if (state_ != State::Paused) return;
    if (delay_ > 0.0f) {
        state_ = State::Scheduled;
        return;
    }
    state_ = State::Playing;
    if (source_ && started_ && !HeldByGlobalPause()) alSourcePlay(source_);
    else if (!source_ && !HeldByGlobalPause()) Start();
}

bool AudioVoice::IsPlaying() const { return state_ == State::Playing || state_ == State::Scheduled; }

float AudioVoice::ReadOffset() const {
    if (source_ && started_) {
        ALfloat offset = 0.0f;
        alGetSourcef(source_, AL_SEC_OFFSET, &offset);
        return offset;
    }
    return playhead_;
}

float AudioVoice::Time() const { return state_ == State::Playing ? ReadOffset() : playhead_; }

void AudioVoice::SetTime(float seconds) {
    float length = ClipLength();
    playhead_ = std::clamp(Finite(seconds, 0.0f), 0.0f, length > 0 ? std::nextafter(length, 0.0f) : 0.0f);
    if (source_ && started_) alSourcef(source_, AL_SEC_OFFSET, playhead_);
}

float AudioVoice::ClipLength() const { return clip_ ? clip_->Length() : 0.0f; }

float AudioVoice::EffectiveGain() const {
    float gain = std::max(0.0f, Finite(volume, 0.0f));
    if (system_ && !group.empty()) {
        int index = system_->Mixer().GroupIndex(group);
        if (index >= 0) gain *= system_->Mixer().GroupGain(index);
    }
    return gain;
}

bool AudioVoice::HearsPosition() const {
    return spatialBlend >= 0.5f && state_ != State::Stopped && system_ && system_->HasOutput();
}

bool AudioVoice::HeldByGlobalPause() const { return system_ && system_->IsPaused() && !ignoreListenerPause; }

void AudioVoice::Start() {
    started_ = true;
    alPaused_ = false;
    if (!system_ || !system_->HasOutput()) return;
    unsigned buffer = system_->BufferFor(clip_);
    if (buffer == 0) return;
    source_ = system_->AcquireSource();
    if (source_ == 0) return;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyProperties();
    if (playhead_ > 0.0f) alSourcef(source_, AL_SEC_OFFSET, playhead_);
    alSourcePlay(source_);
}

void AudioVoice::ReleaseSource() {
    if (source_ && system_) {
        if (started_) playhead_ = ReadOffset();
        system_->ReleaseSource(source_);
    }
    source_ = 0;
    alPaused_ = false;
}

void AudioVoice::ApplyProperties() {
    alSourcef(source_, AL_MAX_GAIN, 16.0f);
    alSourcef(source_, AL_GAIN, std::min(16.0f, EffectiveGain()));
    alSourcef(source_, AL_PITCH, std::clamp(Finite(pitch, 1.0f), 0.0f, 10.0f));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSource3f(source_, AL_VELOCITY, 0, 0, 0);
    if (spatialBlend < 0.5f) {
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    } else {
        float minD = std::max(0.0f, Finite(minDistance, 1.0f));
        float maxD = std::max(minD + 1e-3f, Finite(maxDistance, minD + 1e-3f));
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source_, AL_POSITION, position.x, position.y, -position.z);  // see SetListener
        alSourcef(source_, AL_REFERENCE_DISTANCE, minD);
        alSourcef(source_, AL_MAX_DISTANCE, maxD);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
    }
}

void AudioVoice::AdvanceWithoutSource(float dt) {
    float length = ClipLength();
    playhead_ += dt * std::clamp(Finite(pitch, 1.0f), 0.0f, 10.0f);
    if (playhead_ < length) return;
    if (loop && length > 0.0f) {
        playhead_ = std::fmod(playhead_, length);
    } else {
        state_ = State::Stopped;
        started_ = false;
        playhead_ = 0.0f;
    }
}

void AudioVoice::Update(float dt) {
    bool held = HeldByGlobalPause();
    if (state_ == State::Scheduled) {
        if (held) return;
        delay_ -= dt;
        if (delay_ > 0.0f) return;
        delay_ = 0.0f;
        state_ = State::Playing;
        started_ = false;
        playhead_ = std::min(playhead_, ClipLength());
    }
    if (state_ != State::Playing) return;
    if (stopAfter_ >= 0.0f && started_ && !held) {
        stopAfter_ -= dt;
        if (stopAfter_ <= 0.0f) {
            Stop();
            return;
        }
    }
    if (!started_) {
        if (!held) Start();
        return;
    }
    if (!source_) {
        if (!held) AdvanceWithoutSource(dt);
        return;
    }
    ALint alState = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &alState);
    if (held) {
        if (alState == AL_PLAYING) {
            alSourcePause(source_);
            alPaused_ = true;
        }
        return;
    }
    if (alPaused_) {
        alSourcePlay(source_);
        alPaused_ = false;
        alState = AL_PLAYING;
    }
    if (alState == AL_STOPPED) {  // ran to its end
        ReleaseSource();
        state_ = State::Stopped;
        started_ = false;
        playhead_ = 0.0f;
        return;
    }
    ApplyProperties();
}

}  // namespace nova

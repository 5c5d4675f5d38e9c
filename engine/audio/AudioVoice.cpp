/*
 * Plays one clip through a borrowed OpenAL source, or merely counts time when there is none.
 * state_ is what the caller asked for, started_ tells whether Start has run, and alPaused_ marks a
 * source held by the global pause rather than by Pause. Update drives it all: it runs down delays,
 * starts waiting voices, refills streams, notices the end and applies the settings again. While a
 * started source exists OpenAL knows the position; otherwise playhead_ does, and ReleaseSource
 * carries the one over into the other.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// Four buffers of a quarter second each at 44.1 kHz: enough for frames far apart.
constexpr int StreamBufferCount = 4;
constexpr int64_t StreamChunkFrames = 11025;
}  // namespace

AudioVoice::AudioVoice(AudioSystem* system) : system_(system) {
    if (system_) system_->Register(this);
}

// The source has to go back while system_ still knows this voice and its device.
AudioVoice::~AudioVoice() {
    ReleaseSource();
    if (system_) system_->Unregister(this);
}

// Called when the audio system dies first. The state stays as it is, but with system_ null the
// voice touches OpenAL no more.
void AudioVoice::Detach() {
    // The system deletes every OpenAL source itself; its device takes the buffers along.
    source_ = 0;
    stream_.reset();
    streamBuffers_.clear();
    freeBuffers_.clear();
    queuedFrames_.clear();
    system_ = nullptr;
}

void AudioVoice::SetClip(AudioClipPtr clip) {
    // Stops before the swap, since reading a stream's position needs the frame count of the old
    // clip.
    Stop();
    clip_ = std::move(clip);
}

// playhead_ is not reset here, so an offset given by SetTime while stopped is where the sound
// begins. StopAfter must be called after Play, which clears it.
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

// The time runs down in Update, only once the voice has started and while no global pause holds
// it. -1 stands for no limit.
void AudioVoice::StopAfter(float seconds) { stopAfter_ = std::max(0.0f, Finite(seconds, 0.0f)); }

void AudioVoice::Stop() {
    stopAfter_ = -1.0f;
    ReleaseSource();
    state_ = State::Stopped;
    started_ = false;
    // Must follow ReleaseSource, which writes the position reached into playhead_.
    playhead_ = 0.0f;
    delay_ = 0.0f;
}

void AudioVoice::Pause() {
    if (state_ != State::Playing && state_ != State::Scheduled) return;
    if (state_ == State::Playing) {
        // Time returns playhead_ for a paused voice, so the position is saved here.
        playhead_ = ReadOffset();
        if (source_) alSourcePause(source_);
    }
    state_ = State::Paused;
}

void AudioVoice::UnPause() {
    if (state_ != State::Paused) return;
    // A delay still left means the pause caught a scheduled voice. The countdown goes on: 2 s
    // paused after 0.5 s has 1.5 s to go.
    if (delay_ > 0.0f) {
        state_ = State::Scheduled;
        return;
    }
    state_ = State::Playing;
    if (source_ && started_ && !HeldByGlobalPause()) alSourcePlay(source_);
    else if (!source_ && !HeldByGlobalPause()) Start();
}

bool AudioVoice::IsPlaying() const { return state_ == State::Playing || state_ == State::Scheduled; }

// Asks OpenAL when a started source exists and falls back to playhead_ otherwise.
float AudioVoice::ReadOffset() const {
    if (source_ && started_ && stream_) {
        ALint state = AL_STOPPED, offset = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && streamEnded_) return 0.0f;  // played out, as a whole clip's source reads
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        // OpenAL counts a stream's offset from the front of its queue, so the clip frame of that
        // front is added and wrapped. In a clip of 100000 frames, queueStart_ 95000 and offset
        // 8000 give frame 3000, or 0.068 s at 44100 Hz.
        const int64_t frames = std::max<int64_t>(1, clip_->Frames());
        return static_cast<float>(double((queueStart_ + offset) % frames) / clip_->SampleRate());
    }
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
    // Stays just short of the end: asking for 5 s in a 3 s clip gives the largest float below 3.
    // Without a clip it is 0.
    playhead_ = std::clamp(Finite(seconds, 0.0f), 0.0f, length > 0 ? std::nextafter(length, 0.0f) : 0.0f);
    if (!source_ || !started_) return;
    if (!stream_) {
        alSourcef(source_, AL_SEC_OFFSET, playhead_);
        return;
    }
    // A stream starts again from the new place, paused if it was.
    const float at = playhead_;
    // Read now, because ReleaseSource clears alPaused_; it also overwrites playhead_, hence the
    // copy in at.
    const bool paused = state_ == State::Paused || alPaused_;
    ReleaseSource();
    playhead_ = at;
    Start();
    if (paused && source_) {
        alSourcePause(source_);
        // Set only when the global pause is the reason, so that Update resumes the source; a voice
        // paused by Pause waits for UnPause.
        alPaused_ = state_ != State::Paused;
    }
}

float AudioVoice::ClipLength() const { return clip_ ? clip_->Length() : 0.0f; }

// An empty or unknown group leaves the volume unscaled. Volume 0.5 in a group with gain 0.5 gives
// 0.25.
float AudioVoice::EffectiveGain() const {
    float gain = std::max(0.0f, Finite(volume, 0.0f));
    if (system_ && !group.empty()) {
        int index = system_->Mixer().GroupIndex(group);
        if (index >= 0) gain *= system_->Mixer().GroupGain(index);
    }
    return gain;
}

// The 0.5 limit must match ApplyProperties, or a positional voice would play from a stale
// position.
bool AudioVoice::HearsPosition() const {
    return spatialBlend >= 0.5f && state_ != State::Stopped && system_ && system_->HasOutput();
}

bool AudioVoice::HeldByGlobalPause() const { return system_ && system_->IsPaused() && !ignoreListenerPause; }

void AudioVoice::Start() {
    // Set even if no source can be had below; Update then moves playhead_ by hand and the voice
    // still ends on time.
    started_ = true;
    alPaused_ = false;
    if (!system_ || !system_->HasOutput()) return;
    if (clip_->Streams()) {
        if (StartStream()) alSourcePlay(source_);
        return;
    }
    unsigned buffer = system_->BufferFor(clip_);
    if (buffer == 0) return;
    source_ = system_->AcquireSource();
    if (source_ == 0) return;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyProperties();
    // The offset applies to the attached buffer, so it has to be set after AL_BUFFER.
    if (playhead_ > 0.0f) alSourcef(source_, AL_SEC_OFFSET, playhead_);
    alSourcePlay(source_);
}

// The order matters: the position is read while the source and stream still exist, the system then
// detaches the buffers, and only after that can ReleaseStream delete them.
void AudioVoice::ReleaseSource() {
    if (source_ && system_) {
        if (started_) playhead_ = ReadOffset();
        system_->ReleaseSource(source_);
    }
    source_ = 0;
    alPaused_ = false;
    ReleaseStream();
}

// On failure neither stream nor source is left behind, and the voice goes on silently.
bool AudioVoice::StartStream() {
    stream_ = clip_->OpenStream();
    if (!stream_) return false;
    const int64_t frames = clip_->Frames();
    // A playhead of 1.5 s at 44100 Hz is frame 66150; the clamp keeps it on the last frame at
    // most.
    const int64_t at = std::clamp<int64_t>(std::llround(double(playhead_) * clip_->SampleRate()), 0,
                                           std::max<int64_t>(0, frames - 1));
    if (at > 0 && !stream_->Seek(at)) {
        stream_.reset();
        return false;
    }
    source_ = system_->AcquireSource();
    if (source_ == 0) {
        stream_.reset();
        return false;
    }
    system_->MakeCurrent();
    streamBuffers_.assign(StreamBufferCount, 0);
    alGenBuffers(StreamBufferCount, reinterpret_cast<ALuint*>(streamBuffers_.data()));
    freeBuffers_ = streamBuffers_;
    queuedFrames_.clear();
    queueStart_ = at;
    streamEnded_ = false;
    // Needs stream_ to be set already, so that looping is off on the source: a looping source
    // would repeat its queue and never give buffers back.
    ApplyProperties();
    FillStream();
    return true;
}

void AudioVoice::FillStream() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    const int64_t frames = std::max<int64_t>(1, clip_->Frames());
    // Played buffers come back oldest first, in step with queuedFrames_, and each moves
    // queueStart_ on by its length.
    for (; processed > 0 && !queuedFrames_.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        queueStart_ = (queueStart_ + queuedFrames_.front()) % frames;
        queuedFrames_.pop_front();
        freeBuffers_.push_back(buffer);
    }
    const int channels = clip_->Channels();
    chunk_.resize(static_cast<size_t>(StreamChunkFrames * channels));
    const ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    while (!streamEnded_ && !freeBuffers_.empty()) {
        int64_t filled = 0;
        bool rewound = false;
        // A chunk may cross the loop point: with 5000 frames left, the other 6025 come from the
        // start, so there is no gap.
        while (filled < StreamChunkFrames) {
            int64_t n = stream_->Read(chunk_.data() + filled * channels, StreamChunkFrames - filled);
            if (n > 0) {
                filled += n;
                rewound = false;
                continue;
            }
            // The end (or damage): a looping voice carries on from the start.
            if (!loop || rewound || n < 0 || !stream_->Seek(0)) {
                streamEnded_ = true;
                break;
            }
            rewound = true;
        }
        if (filled == 0) break;
        ALuint buffer = freeBuffers_.back();
        freeBuffers_.pop_back();
        alBufferData(buffer, format, chunk_.data(), static_cast<ALsizei>(filled * channels * sizeof(int16_t)),
                     clip_->SampleRate());
        alSourceQueueBuffers(source_, 1, &buffer);
        queuedFrames_.push_back(filled);
    }
}

void AudioVoice::ReleaseStream() {
    if (!streamBuffers_.empty() && system_) {
        system_->MakeCurrent();
        alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), reinterpret_cast<ALuint*>(streamBuffers_.data()));
    }
    streamBuffers_.clear();
    freeBuffers_.clear();
    queuedFrames_.clear();
    stream_.reset();
}

void AudioVoice::ApplyProperties() {
    // OpenAL's default maximum is 1, which would cut off mixer groups set above 0 dB.
    alSourcef(source_, AL_MAX_GAIN, 16.0f);
    alSourcef(source_, AL_GAIN, std::min(16.0f, EffectiveGain()));
    alSourcef(source_, AL_PITCH, std::clamp(Finite(pitch, 1.0f), 0.0f, 10.0f));
    alSourcei(source_, AL_LOOPING, loop && !stream_ ? AL_TRUE : AL_FALSE);  // a stream loops as it is read
    alSource3f(source_, AL_VELOCITY, 0, 0, 0);
    if (spatialBlend < 0.5f) {
        // Placed on the listener itself with no roll-off, a flat sound keeps its level wherever
        // the listener goes.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    } else {
        float minD = std::max(0.0f, Finite(minDistance, 1.0f));
        // Keeps the roll-off range from shrinking to zero: a minimum of 10 with a maximum of 5
        // becomes 10 to 10.001.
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
    // The same pitch limits as in ApplyProperties, so silent voices last as long as audible ones.
    // At 2.9 s of a 3 s clip, a step of 0.2 s reaches 3.1: a loop goes on at 0.1, any other voice
    // stops.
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
        // Lets the code below start the voice in this same update.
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
        // Only a source that was really playing is marked, so lifting the global pause does not
        // restart one that has run out.
        if (alState == AL_PLAYING) {
            alSourcePause(source_);
            alPaused_ = true;
        }
        return;
    }
    if (alPaused_) {
        alSourcePlay(source_);
        alPaused_ = false;
        // The value read above is out of date once the source is resumed.
        alState = AL_PLAYING;
    }
    if (stream_) {
        FillStream();
        if (alState == AL_STOPPED && !queuedFrames_.empty()) {
            alSourcePlay(source_);  // ran dry between updates: carry on with what is queued now
            alState = AL_PLAYING;
        }
    }
    // A stream gets here only with nothing left in its queue.
    if (alState == AL_STOPPED) {  // ran to its end
        ReleaseSource();
        state_ = State::Stopped;
        started_ = false;
        playhead_ = 0.0f;
        return;
    }
    // Repeated each update, so changes to volume, pitch, position and mixer levels are heard while
    // the sound plays.
    ApplyProperties();
}

}  // namespace nova

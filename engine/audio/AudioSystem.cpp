/*
 * Owns the OpenAL device and everything shared between voices: the pool of sources, one buffer per
 * whole clip, the mixer and the listener. Voices register themselves and borrow a source while
 * they sound, asking for the clip's buffer by way of BufferFor. Each Update first moves the mixer
 * on, then lets the voices apply the new gains, and last renders the fallback loopback device if
 * that is in use. Without an open device, source and buffer requests return 0 and voices only keep
 * time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixerLoader.h"
#include "engine/core/Log.h"

#include <AL/al.h>

#include <algorithm>

namespace nova {

namespace {
AudioSystem* current = nullptr;
// One limit for a shared pool, 120 + 8 = 128; mono and stereo clips draw from it alike.
constexpr unsigned MaxSources = AudioDevice::MonoSources + AudioDevice::StereoSources;
}  // namespace

// The newest system becomes the current one and remembers the one it replaced, which the
// destructor puts back.
AudioSystem::AudioSystem(Output output, int loopbackRate) : previous_(current) {
    current = this;
    if (output == Output::Game) {
        device_.OpenForGame();
        // A fallback loopback device has nobody reading it: pump it each frame.
        pumpSilently_ = device_.NeedsRendering();
    } else if (output == Output::Loopback) {
        device_.OpenLoopback(loopbackRate);
    }
    if (device_.IsOpen()) alListenerf(AL_GAIN, 1.0f);
    // Without a device no clip is ever handed to OpenAL: decode none up front.
    clips_.SetDeferDecoding(!device_.IsOpen());
}

AudioSystem::~AudioSystem() {
    // Voices can outlive the system, so they must drop their source ids and their pointer to it
    // first.
    for (AudioVoice* v : voices_) v->Detach();
    voices_.clear();
    if (device_.IsOpen()) {
        device_.MakeCurrent();
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to a source.
        for (unsigned s : allSources_) {
            ALuint id = s;
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, 0);
            alDeleteSources(1, &id);
        }
        for (auto& [clip, entry] : buffers_) {
            ALuint id = entry.second;
            alDeleteBuffers(1, &id);
        }
    }
    device_.Close();
    if (current == this) current = previous_;
}

AudioSystem* AudioSystem::Current() { return current; }

// The mixer is replaced only after a successful load; on failure the present one stays.
bool AudioSystem::LoadMixer(const std::string& path) {
    auto mixer = MixerLoader::LoadFile(path);
    if (!mixer) return false;
    mixer_ = std::move(*mixer);
    return true;
}

void AudioSystem::SetListener(const Vec3& position, const Quat& rotation) {
    listenerPosition_ = position;
    if (!device_.IsOpen()) return;
    device_.MakeCurrent();
    // OpenAL is right-handed with -z ahead; the game's forward is +z with x to the
    // right, so z is mirrored on the way in (positions and directions alike).
    Vec3 forward = rotation * Axis::Forward;
    Vec3 up = rotation * Axis::Up;
    // Unrotated, the forward vector (0, 0, 1) becomes (0, 0, -1), which is straight ahead for
    // OpenAL.
    float orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListener3f(AL_VELOCITY, 0, 0, 0);
}

void AudioSystem::Update(float realDeltaSeconds) {
    // A negative, infinite or NaN step counts as 0, so neither transitions nor playheads can run
    // backwards or be spoiled.
    float dt = std::isfinite(realDeltaSeconds) ? std::max(0.0f, realDeltaSeconds) : 0.0f;
    device_.MakeCurrent();
    mixer_.Update(dt);
    // Voices may register or leave while we walk (none do today); walk a copy,
    // kept between frames so it is not allocated again.
    walking_.assign(voices_.begin(), voices_.end());
    for (AudioVoice* v : walking_) v->Update(dt);
    if (pumpSilently_ && dt > 0.0f) {
        // A step of 0.016 s at 48000 Hz renders 768 frames. The cap limits the work after a long
        // stall: 2 s renders only 24000 frames.
        int frames = static_cast<int>(std::min(dt, 0.5f) * device_.SampleRate());
        if (frames > 0) device_.Render(frames);
    }
}

std::vector<float> AudioSystem::Render(int frames) {
    device_.MakeCurrent();
    return device_.Render(frames);
}

void AudioSystem::Register(AudioVoice* voice) { voices_.push_back(voice); }

void AudioSystem::Unregister(AudioVoice* voice) {
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

unsigned AudioSystem::AcquireSource() {
    if (!device_.IsOpen()) return 0;
    device_.MakeCurrent();
    // Sources are made one at a time as demand grows. OpenAL may refuse before the limit is
    // reached, which then ends in the same busy case below.
    if (freeSources_.empty() && allSources_.size() < MaxSources) {
        ALuint id = 0;
        // Clears any older error, so that the check below speaks for this call alone.
        alGetError();
        alGenSources(1, &id);
        if (alGetError() == AL_NO_ERROR && id != 0) {
            allSources_.push_back(id);
            freeSources_.push_back(id);
        }
    }
    if (freeSources_.empty()) {
        if (!sourceLimitReported_) {
            Log::warning("Audio: all {} sources are busy; further sounds keep time silently", allSources_.size());
            sourceLimitReported_ = true;
        }
        return 0;
    }
    unsigned id = freeSources_.back();
    freeSources_.pop_back();
    ++sourcesInUse_;
    return id;
}

// Stopping comes first because OpenAL rejects a buffer change on a playing source. Setting buffer
// 0 also empties a stream's queue, so the next user gets a bare source and the voice can delete
// its stream buffers.
void AudioSystem::ReleaseSource(unsigned source) {
    if (source == 0) return;
    device_.MakeCurrent();
    ALuint id = source;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    freeSources_.push_back(source);
    if (sourcesInUse_ > 0) --sourcesInUse_;
}

AudioClipPtr AudioSystem::LoadClip(const std::string& name) {
    AudioClipPtr clip = clips_.Load(name);
    if (clip && !buffers_.count(clip.get())) clip->ReleaseSamples();
    return clip;
}

unsigned AudioSystem::BufferFor(const AudioClipPtr& clip) {
    if (!clip || !device_.IsOpen()) return 0;
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    device_.MakeCurrent();
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->Samples();
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::error("Audio: clip '{}' could not be handed to OpenAL", clip->Name());
        alDeleteBuffers(1, &id);
        id = 0;
    } else {
        clip->ReleaseSamples();  // OpenAL keeps its own copy
    }
    // A failed upload is remembered as 0, so the error is logged once and the clip is not tried
    // again. The entry holds the clip as well, which keeps the raw pointer used as the key valid.
    buffers_[clip.get()] = {clip, id};
    return id;
}

}  // namespace nova

/*
 * Ties one AudioVoice to a scene object. The public fields are plain settings that reach the voice
 * only through Sync, which runs on Play, on PlayDelayed and from the engine system's frame step.
 * The voice is made on first need and does the actual playing; the other controls pass straight
 * through to it. Being enabled puts the source on the engine system's list, and being disabled
 * takes it off and stops the sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"

namespace nova {

void AudioSource::Reflect(Reflector& r) {
    r("clip", clipName);
    r("playOnAwake", playOnAwake);
    r("loop", loop);
    r("pitch", pitch);
    r("volume", volume);
    r("spatialBlend", spatialBlend);
    r("minDistance", minDistance);
    r("maxDistance", maxDistance);
    r("dopplerLevel", dopplerLevel);
    r("spread", spread);
    r("outputAudioMixerGroup", outputAudioMixerGroup);
    r("ignoreListenerPause", ignoreListenerPause);
}

// Without a running engine system the voice joins AudioSystem::Current(), which may be null; such
// a voice still exists but has no output.
AudioVoice& AudioSource::EnsureVoice() {
    if (!voice_) {
        AudioEngineSystem* system = AudioEngineSystem::Find();
        voice_ = std::make_unique<AudioVoice>(system ? &system->Audio() : AudioSystem::Current());
        voice_->SetClip(clip_);
    }
    return *voice_;
}

// A clip set through SetClip beforehand wins over clipName.
void AudioSource::Awake() {
    if (!clip_ && !clipName.empty()) {
        if (AudioEngineSystem* system = AudioEngineSystem::Find()) clip_ = system->LoadClip(clipName);
    }
    EnsureVoice();
}

void AudioSource::OnEnable() {
    if (auto* system = AudioEngineSystem::Find()) {
        system->AddSource(this);
        registered_ = true;
    }
    if (playOnAwake && clip_) Play();
}

// OnDestroy calls this again after a normal disable; registered_ keeps the second call from
// removing twice, and stopping a stopped voice changes nothing.
void AudioSource::OnDisable() {
    if (registered_) {
        if (auto* system = AudioEngineSystem::Find()) system->RemoveSource(this);
        registered_ = false;
    }
    if (voice_) voice_->Stop();
}

void AudioSource::OnDestroy() {
    OnDisable();
    voice_.reset();
}

// The voice stops when it takes a new clip, so playback has to be started again afterwards.
void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    clipName = clip_ ? clip_->Name() : std::string();
    EnsureVoice().SetClip(clip_);
}

void AudioSource::Sync() {
    AudioVoice& v = EnsureVoice();
    v.loop = loop;
    v.pitch = pitch;
    v.volume = volume;
    v.spatialBlend = spatialBlend;
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    v.group = outputAudioMixerGroup;
    v.ignoreListenerPause = ignoreListenerPause;
    if (v.HearsPosition()) v.position = GetTransform().Position();
}

void AudioSource::Play() {
    // Sync also creates the voice when there is none, so voice_ can be used directly below.
    Sync();
    voice_->position = GetTransform().Position();  // a stopped voice skipped it
    voice_->Play();
}

void AudioSource::PlayDelayed(float seconds) {
    Sync();
    voice_->position = GetTransform().Position();
    voice_->PlayDelayed(seconds);
}

void AudioSource::Stop() { EnsureVoice().Stop(); }
void AudioSource::StopAfter(float seconds) { EnsureVoice().StopAfter(seconds); }
void AudioSource::Pause() { EnsureVoice().Pause(); }
void AudioSource::UnPause() { EnsureVoice().UnPause(); }
bool AudioSource::IsPlaying() const { return voice_ && voice_->IsPlaying(); }
float AudioSource::Time() const { return voice_ ? voice_->Time() : 0.0f; }
void AudioSource::SetTime(float seconds) { EnsureVoice().SetTime(seconds); }

}  // namespace nova

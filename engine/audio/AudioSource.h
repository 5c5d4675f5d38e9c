#pragma once
// A sound on a scene object. Positional sources follow the object's transform.
// Roll-off is always linear from minDistance (full level) to maxDistance (silent);
// there is no Doppler shift (dopplerLevel and spread are kept for the record).
// A disabled or deactivated source stops.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace nova {

class AudioSource : public Component {
public:
    // Editor-set fields (see Reflect). The clip is named by file stem.
    std::string clipName;
    bool playOnAwake = false;
    bool loop = false;
    float pitch = 1.0f;
    float volume = 1.0f;
    float spatialBlend = 0.0f;  // 0 flat, 1 positional
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 0.0f;
    float spread = 0.0f;
    std::string outputAudioMixerGroup;  // empty: straight out, bypassing the mixer
    bool ignoreListenerPause = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip_; }

    void Play();
    void PlayDelayed(float seconds);  // real seconds
    void Stop();
    void StopAfter(float seconds);  // real seconds of playing time from now
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    float Time() const;
    void SetTime(float seconds);  // start offset when stopped
    float ClipLength() const { return clip_ ? clip_->Length() : 0.0f; }

    // Copies the fields and the transform into the voice; the audio system calls
    // this every frame before it mixes. The world position is only read (a
    // transform walk) when the voice can be heard there.
    void Sync();
    const AudioVoice* Voice() const { return voice_.get(); }

private:
    AudioVoice& EnsureVoice();

    AudioClipPtr clip_;
    std::unique_ptr<AudioVoice> voice_;
    bool registered_ = false;
};

}  // namespace nova

#pragma once
// The game's sounds for tests: each asked-for source is a silent clip of four
// seconds on the given object, and the clips and mixer snapshots asked for are
// recorded in order. It loads no catalogue (the tests run without an audio
// system) and is found as the scene's sound controller.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/audio/SoundController.h"

#include <string>
#include <vector>

namespace nova::test {

class RecordingSounds : public SoundController {
public:
    // Installs one on a persistent object of the running engine.
    static RecordingSounds* Install(Engine& engine) {
        GameObject* o = engine.CreateObject("RecordingSounds");
        engine.DontDestroyOnLoad(o);
        return o->AddComponent<RecordingSounds>();
    }
    void Awake() override {}
    void OnDestroy() override {}
    AudioSource* CreateSource(const std::string& clip, const std::string& group, GameObject* point, float, float,
                              bool isLoop, float, float volume) override {
        auto* s = point->AddComponent<AudioSource>();
        s->SetClip(AudioClip::FromFloats(clip, 8000, 1, std::vector<float>(8000 * 4, 0.0f)));
        s->loop = isLoop;
        s->volume = volume;
        s->outputAudioMixerGroup = group;
        created.push_back(clip);
        return s;
    }
    void TransitionTo(const std::string& snapshot, float) override { transitions.push_back(snapshot); }
    std::vector<std::string> created, transitions;
};

}  // namespace nova::test

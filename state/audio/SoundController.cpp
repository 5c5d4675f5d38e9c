/*
 * Keeps one sound object alive across scenes and builds audio sources from it. Awake registers the
 * first copy and loads its catalogue, turning the reflected clip names into clips through the
 * audio system. Game code then asks CreateSource for a sound by name, which picks the clip and
 * hands it to InitializeSoundFXAudioSource, where the source is added and configured. The
 * registered instance is shared by all of this file's static access, so Awake and OnDestroy must
 * keep it in step with the surviving copy.
 */
#include "state/audio/SoundController.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceLookup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"

namespace nova {

namespace {
Ref<SoundController> instance;
}

SoundController* SoundController::Instance() { return FindRegisteredInstance(instance); }

// Looks for an existing instance first, so calling it again returns the same object instead of
// adding a second holder.
SoundController& SoundController::EnsureInstalled() {
    if (SoundController* running = Instance()) return *running;
    GameObject* holder = Engine::Get().CreateObject("SoundController");
    return *holder->AddComponent<SoundController>();
}

void SoundController::Reflect(Reflector& r) {
    r("SoundFXGroup", SoundFXGroup);
    r("BackGroundMusicGroup", BackGroundMusicGroup);
    r("LevelMusicGroup", LevelMusicGroup);
    r("PreRaceGroup", PreRaceGroup);
    r("LevelOverGroup", LevelOverGroup);
    // This key fills the list of names, not the list of clips it is called after; LoadCatalogue
    // builds the clips from the names. The same holds for "bulletHit".
    r("levelMusics", levelMusicNames);
    r("bulletHit", bulletHitNames);
    // The list holds pointers so that the reflector works on the members themselves. Only the name
    // of each clip is exposed, since the clip is derived from it. A new CatalogueClip member needs
    // an entry here and another in LoadCatalogue.
    for (auto [key, clip] : std::initializer_list<std::pair<const char*, CatalogueClip*>>{
             {"backGroundMusic", &backGroundMusic},
             {"levelOverMusic", &levelOverMusic},
             {"playerResultFX", &playerResultFX},
             {"yellowStarFX", &yellowStarFX},
             {"rewardAmountFX", &rewardAmountFX},
             {"totalCoinsRewardAmountFX", &totalCoinsRewardAmountFX},
             {"missileWarningAlertFX", &missileWarningAlertFX},
             {"bulletShot", &bulletShot},
             {"plasmabeamOpen", &plasmabeamOpen},
             {"plasmabeamLoop", &plasmabeamLoop},
             {"plasmabeamClose", &plasmabeamClose},
             {"lightningGunOpen", &lightningGunOpen},
             {"lightningGunLoop", &lightningGunLoop},
             {"lightningGunClose", &lightningGunClose},
             {"guidedMissile", &guidedMissile},
             {"bomb", &bomb},
             {"shieldFX", &shieldFX},
             {"explosionFX", &explosionFX},
             {"preRace", &preRace},
             {"blinkFX", &blinkFX},
             {"knockoutEnemyFX", &knockoutEnemyFX},
             {"nextButtonFX", &nextButtonFX},
             {"backButtonFX", &backButtonFX},
             {"goToRaceFX", &goToRaceFX},
             {"upgradeButtonsFX", &upgradeButtonsFX},
             {"buyShipFX", &buyShipFX},
             {"ClosePopUpFX", &ClosePopUpFX},
             {"takeItemFX", &takeItemFX},
             {"takeItemElectricityFX", &takeItemElectricityFX},
             {"WrongFX", &WrongFX},
             {"boostFX", &boostFX},
             {"extraHealthFX", &extraHealthFX},
             {"rewardFX", &rewardFX},
         })
        r(key, clip->name);
}

void SoundController::Awake() {
    Engine::Get().DontDestroyOnLoad(&GetGameObject());
    SoundController* registered = instance.Get();
    // A registered instance that is already being destroyed does not count, so this copy may take
    // its place.
    if (registered && registered != this && !registered->IsDestroying()) {
        // A later scene brought its own copy: the first one stays.
        Engine::Get().Destroy(&GetGameObject());
        // Leaves before registering or loading, so a duplicate neither replaces the instance nor
        // fills a catalogue of its own.
        return;
    }
    instance = this;
    LoadCatalogue();
}

void SoundController::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the registration of the copy that stays.
    if (instance.Get() == this) instance = nullptr;
}

void SoundController::LoadCatalogue() {
    AudioEngineSystem* system = AudioEngineSystem::Find();
    // Without an audio system the clips and masterMixer keep their null defaults, and nothing here
    // tries again later.
    if (!system) {
        Log::error("SoundController: no audio system is running; the game is silent");
        return;
    }
    masterMixer = &system->Audio().Mixer();
    auto load = [&](CatalogueClip& c) { c.clip = system->LoadClip(c.name); };
    for (CatalogueClip* c :
         {&backGroundMusic, &levelOverMusic, &playerResultFX, &yellowStarFX, &rewardAmountFX,
          &totalCoinsRewardAmountFX, &missileWarningAlertFX, &bulletShot, &plasmabeamOpen, &plasmabeamLoop,
          &plasmabeamClose, &lightningGunOpen, &lightningGunLoop, &lightningGunClose, &guidedMissile, &bomb,
          &shieldFX, &explosionFX, &preRace, &blinkFX, &knockoutEnemyFX, &nextButtonFX, &backButtonFX, &goToRaceFX,
          &upgradeButtonsFX, &buyShipFX, &ClosePopUpFX, &takeItemFX, &takeItemElectricityFX, &WrongFX, &boostFX,
          &extraHealthFX, &rewardFX})
        load(*c);
    // Emptied first so that loading again does not double the entries. Names that yield no clip
    // are skipped, so the list can be shorter than its names and the positions need not match: if
    // the second of three fails, index 1 holds the third.
    levelMusics.clear();
    for (const auto& n : levelMusicNames)
        if (auto clip = system->LoadClip(n)) levelMusics.push_back(clip);
    bulletHit.clear();
    for (const auto& n : bulletHitNames)
        if (auto clip = system->LoadClip(n)) bulletHit.push_back(clip);
}

bool SoundController::IsKnownGroup(const std::string& name) const {
    return name == SoundFXGroup || name == BackGroundMusicGroup || name == LevelMusicGroup || name == PreRaceGroup ||
           name == LevelOverGroup;
}

AudioSource* SoundController::InitializeSoundFXAudioSource(const AudioClipPtr& clip, const std::string& mixerGroup,
                                                           GameObject* point, float minDistance, float maxDistance,
                                                           bool isLoop, float spatialBlend, float volume) {
    if (!point) {
        Log::error("InitializeSoundFXAudioSource: no object to put the source on");
        return nullptr;
    }
    AudioSource* source = point->AddComponent<AudioSource>();
    // The group is assigned only when its name matches one of the five fields, whose values scene
    // data can change through Reflect.
    if (IsKnownGroup(mixerGroup)) {
        source->outputAudioMixerGroup = mixerGroup;
    } else if (reportedGroups_.insert(mixerGroup).second) {
        // insert reports true only for a name not yet in the set, so a sound created many times
        // with the same bad group logs once.
        Log::warning("Sound source on '{}' asks for mixer group '{}', which does not exist; it plays without a group "
                     "and ignores the volume settings",
                     point->Name(), mixerGroup);
    }
    // The clip may be null, for instance when no level music was loaded; the source is still
    // created and returned.
    source->SetClip(clip);
    // Playback is left to the caller, who gets the source back and can adjust it before starting
    // it.
    source->playOnAwake = false;
    source->loop = isLoop;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    source->spatialBlend = spatialBlend;
    source->volume = volume;
    source->dopplerLevel = 0.0f;
    source->spread = 0.0f;
    return source;
}

AudioSource* SoundController::CreateSource(const std::string& clip, const std::string& mixerGroup, GameObject* point,
                                           float minDistance, float maxDistance, bool isLoop, float spatialBlend,
                                           float volume) {
    // Returns quietly, before a clip is looked up and before the factory below would log an error.
    if (!point) return nullptr;
    AudioClipPtr chosen;
    if (clip == "levelMusic") {
        // An empty list leaves the clip null and skips the draw. With three musics the draw is
        // Range(0, 3), which relies on the upper bound being exclusive to give index 0, 1 or 2.
        if (!levelMusics.empty())
            chosen = levelMusics[static_cast<std::size_t>(Random::Range(0, static_cast<int>(levelMusics.size())))];
    } else if (AudioEngineSystem* system = AudioEngineSystem::Find()) {
        // Loads by name on each call instead of searching the catalogue, so a stem that has no
        // catalogue member can be used as well.
        chosen = system->LoadClip(clip);
    }
    return InitializeSoundFXAudioSource(chosen, mixerGroup, point, minDistance, maxDistance, isLoop, spatialBlend,
                                        volume);
}

void SoundController::TransitionTo(const std::string& snapshot, float seconds) {
    // Compares with the names the snapshots themselves carry; the first match starts the
    // transition and returns, so the warning below is reached only when none fits.
    for (AudioMixerSnapshot* s : {&RaceSnapShot, &PreRaceSnapShot, &RaceOverSnapShot})
        if (snapshot == s->Name()) {
            s->TransitionTo(seconds);
            return;
        }
    Log::warning("SoundController: there is no mixer snapshot '{}'", snapshot);
}

}  // namespace nova

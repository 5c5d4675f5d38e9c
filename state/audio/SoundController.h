#pragma once
// The game's sound catalogue: one instance for the whole run, holding the mixer
// with its groups and snapshots and every clip, and the one factory through which
// game code creates its audio sources. The game installs it before its first
// scene (EnsureInstalled), so every scene can make sound: the menus, a race
// started from the career, a track opened on its own. Without one (tests,
// tools) the callers stay silent.
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/audio/CatalogueClip.h"

#include <set>
#include <string>
#include <vector>

namespace nova {

class AudioMixer;
class AudioSource;
class GameObject;

class SoundController : public Component {
public:
    // The registered instance; when none has registered yet, the first one found
    // in the loaded scenes. nullptr when there is none.
    static SoundController* Instance();
    // The running instance, created on a persistent object when there is none.
    static SoundController& EnsureInstalled();

    AudioMixer* masterMixer = nullptr;  // exposed "GeneralVolume", "sfxVol", "musicVol"

    // Mixer groups by name.
    std::string SoundFXGroup = "SoundFX";
    std::string BackGroundMusicGroup = "BackGroundMusic";
    std::string LevelMusicGroup = "LevelMusic";
    std::string PreRaceGroup = "PreRace";
    std::string LevelOverGroup = "LevelOver";

    AudioMixerSnapshot RaceSnapShot{"RaceSnapShot"};
    AudioMixerSnapshot PreRaceSnapShot{"PreRaceSnapShot"};
    AudioMixerSnapshot RaceOverSnapShot{"RaceOverSnapShot"};

    // The clip catalogue (file stems in content/sounds).
    CatalogueClip backGroundMusic = "menu_music";
    std::vector<std::string> levelMusicNames{"level_music_1", "level_music_2", "level_music_3"};
    std::vector<AudioClipPtr> levelMusics;
    CatalogueClip levelOverMusic = "level_over_music";
    CatalogueClip playerResultFX = "player_result";
    CatalogueClip yellowStarFX = "yellow_star";
    CatalogueClip rewardAmountFX = "reward_amount";
    CatalogueClip totalCoinsRewardAmountFX = "total_coins_reward_amount";
    CatalogueClip missileWarningAlertFX = "missile_warning_alert";
    CatalogueClip bulletShot = "bullet_shot";
    std::vector<std::string> bulletHitNames{"bullet_hit_1", "bullet_hit_2", "bullet_hit_3", "bullet_hit_4"};
    std::vector<AudioClipPtr> bulletHit;
    CatalogueClip plasmabeamOpen = "plasmabeam_open";
    CatalogueClip plasmabeamLoop = "plasmabeam_loop";
    CatalogueClip plasmabeamClose = "plasmabeam_close";
    CatalogueClip lightningGunOpen = "lightning_gun_open";
    CatalogueClip lightningGunLoop = "lightning_gun_loop";
    CatalogueClip lightningGunClose = "lightning_gun_close";
    CatalogueClip guidedMissile = "guided_missile";
    CatalogueClip bomb = "bomb";
    CatalogueClip shieldFX = "shield";
    CatalogueClip explosionFX = "explosion";
    CatalogueClip preRace = "pre_race";
    CatalogueClip blinkFX = "blink";
    CatalogueClip knockoutEnemyFX = "knockout_enemy";
    CatalogueClip nextButtonFX = "ui_next";
    CatalogueClip backButtonFX = "ui_back";
    CatalogueClip goToRaceFX = "ui_go_to_race";
    CatalogueClip upgradeButtonsFX = "ui_upgrade";
    CatalogueClip buyShipFX = "ui_buy_ship";
    CatalogueClip ClosePopUpFX = "ui_close_popup";
    CatalogueClip takeItemFX = "take_item";
    CatalogueClip takeItemElectricityFX = "take_item_electricity";
    CatalogueClip WrongFX = "wrong";
    CatalogueClip boostFX = "boost";
    CatalogueClip extraHealthFX = "extra_health";
    CatalogueClip rewardFX = "reward";  // the reward clip of the menus' reward pop-ups

    void Awake() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    // A new, stopped audio source on `point`: linear roll-off between the two
    // distances, no Doppler, no spread. A group name other than the five leaves
    // the source without a group (it then bypasses the mixer; logged once per name).
    AudioSource* InitializeSoundFXAudioSource(const AudioClipPtr& clip, const std::string& mixerGroup,
                                              GameObject* point, float minDistance, float maxDistance, bool isLoop,
                                              float spatialBlend, float volume);
    // The same for a clip by name: a file stem in content/sounds, or
    // "levelMusic" for one of the level musics drawn at random. Null without
    // an object.
    virtual AudioSource* CreateSource(const std::string& clip, const std::string& mixerGroup, GameObject* point,
                                      float minDistance, float maxDistance, bool isLoop, float spatialBlend,
                                      float volume);
    // Moves the mixer to a snapshot ("RaceSnapShot", "PreRaceSnapShot",
    // "RaceOverSnapShot") over `seconds` of real time; other names are logged.
    virtual void TransitionTo(const std::string& snapshot, float seconds);

private:
    void LoadCatalogue();
    bool IsKnownGroup(const std::string& name) const;

    std::set<std::string> reportedGroups_;
};

}  // namespace nova

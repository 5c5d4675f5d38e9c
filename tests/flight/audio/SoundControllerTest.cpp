/*
 * Checks the sound controller in an engine whose audio goes to a loopback output, so that a test
 * can render the mix itself and measure how loud it is. The fixture is built anew for each test,
 * and each test adds the controllers it needs. The early tests cover which controller counts as
 * the instance and whether its clips load; the later ones ask it for sources, then judge them by
 * their settings, by the mixer's gains or by the sound that comes out.
 */
#include "state/audio/SoundController.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nova {
namespace {

class SoundControllerTest : public ::testing::Test {
protected:
    // The content root is set before the audio system and before any controller, since clips and
    // mixer are expected to be there as soon as a controller is added.
    SoundControllerTest() {
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        audio = &engine.AddSystem<AudioEngineSystem>(AudioSystem::Output::Loopback);
    }
    // Returns the root mean square of the mix, so silence gives exactly 0. The step lets changes
    // to sources and mixer take effect, and the first 2400 rendered are thrown away so that the
    // tail of the earlier state is not measured.
    float Listen() {
        engine.Step(1.0 / 60);
        audio->Audio().Render(2400);
        auto s = audio->Audio().Render(4800);
        double sum = 0;
        for (float v : s) sum += double(v) * v;
        return static_cast<float>(std::sqrt(sum / s.size()));
    }
    Engine engine;
    AudioEngineSystem* audio = nullptr;
};

TEST_F(SoundControllerTest, SecondControllerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    GameObject* first = engine.CreateObject("SoundController");
    auto* controller = first->AddComponent<SoundController>();
    EXPECT_EQ(SoundController::Instance(), controller);
    EXPECT_TRUE(first->IsPersistent());

    // The scene brings a controller of its own, so loading it puts a second one beside the
    // persistent first.
    engine.Scenes().RegisterBuilder("Next", [](Engine& e) {
        e.CreateObject("SoundController")->AddComponent<SoundController>();
    });
    ASSERT_TRUE(engine.Scenes().ActivateNow("Next"));
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);

    Ref<SoundController> survivor = controller;
    ASSERT_TRUE(survivor);
    // The pointer must be the first controller's: a count of one alone would also hold if the
    // newcomer had replaced it.
    EXPECT_EQ(SoundController::Instance(), controller);
    EXPECT_EQ(engine.FindObjectsOfType<SoundController>().size(), 1u);
}

TEST_F(SoundControllerTest, InstanceIsFoundInTheSceneWhenNoneRegistered) {
    // Asking before there is a controller gives null and does not create one.
    EXPECT_EQ(SoundController::Instance(), nullptr);
    GameObject* o = engine.CreateObject("Sounds");
    auto* controller = o->AddComponent<SoundController>();
    engine.Destroy(o);
    // The step lets the destruction complete before the instance is asked for again.
    engine.Step(1.0 / 60);
    EXPECT_EQ(SoundController::Instance(), nullptr);  // a destroyed one is not returned
    auto* again = engine.CreateObject("Sounds")->AddComponent<SoundController>();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(SoundController::Instance(), again);
    (void)controller;
}

TEST_F(SoundControllerTest, EveryCatalogueClipLoads) {
    auto* c = engine.CreateObject("Sounds")->AddComponent<SoundController>();
    // The list is kept by hand, so a clip added to the controller is checked only once it is named
    // here.
    for (const CatalogueClip* clip :
         {&c->backGroundMusic, &c->levelOverMusic, &c->playerResultFX, &c->yellowStarFX, &c->rewardAmountFX,
          &c->totalCoinsRewardAmountFX, &c->missileWarningAlertFX, &c->bulletShot, &c->plasmabeamOpen,
          &c->plasmabeamLoop, &c->plasmabeamClose, &c->lightningGunOpen, &c->lightningGunLoop, &c->lightningGunClose,
          &c->guidedMissile, &c->bomb, &c->shieldFX, &c->explosionFX, &c->preRace, &c->blinkFX, &c->knockoutEnemyFX,
          &c->nextButtonFX, &c->backButtonFX, &c->goToRaceFX, &c->upgradeButtonsFX, &c->buyShipFX, &c->ClosePopUpFX,
          &c->takeItemFX, &c->takeItemElectricityFX, &c->WrongFX, &c->boostFX, &c->extraHealthFX, &c->rewardFX})
        EXPECT_TRUE(*clip) << clip->name;
    EXPECT_EQ(c->levelMusics.size(), 3u);
    EXPECT_EQ(c->bulletHit.size(), 4u);
    // The coin counter is played from (length - duration) with durations up to 2 s.
    EXPECT_GE(c->totalCoinsRewardAmountFX.clip->Length(), 2.0f);
    ASSERT_NE(c->masterMixer, nullptr);
    for (const char* p : {"GeneralVolume", "sfxVol", "musicVol"}) EXPECT_TRUE(c->masterMixer->GetFloat(p)) << p;
}

TEST_F(SoundControllerTest, InitializeSoundFXAudioSourceAppliesEverySetting) {
    auto* c = engine.CreateObject("Sounds")->AddComponent<SoundController>();
    GameObject* point = engine.CreateObject("Point");
    // Only the third row has a distance range and full blend; 0.38 and 0.5 show that a volume is
    // passed through as given.
    struct Case {
        const char* group;
        float minD, maxD;
        bool loop;
        float blend, volume;
    } cases[] = {
        {"SoundFX", 0, 0, false, 0, 1},       {"LevelMusic", 0, 0, true, 0, 0.38f},
        {"SoundFX", 7, 30, true, 1, 1},       {"LevelOver", 0, 0, true, 0, 1},
        {"PreRace", 0, 0, false, 0, 1},       {"BackGroundMusic", 0, 0, true, 0, 0.5f},
    };
    for (const Case& k : cases) {
        AudioSource* s = c->InitializeSoundFXAudioSource(c->bulletShot, k.group, point, k.minD, k.maxD, k.loop,
                                                         k.blend, k.volume);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(&s->GetGameObject(), point);
        EXPECT_EQ(s->outputAudioMixerGroup, k.group);
        EXPECT_EQ(s->Clip(), c->bulletShot.clip);
        EXPECT_FALSE(s->IsPlaying());  // not played on creation
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_EQ(s->loop, k.loop);
        // Exact comparison is right for these floats, as they are stored without arithmetic.
        EXPECT_EQ(s->minDistance, k.minD);
        EXPECT_EQ(s->maxDistance, k.maxD);
        EXPECT_EQ(s->spatialBlend, k.blend);
        EXPECT_EQ(s->volume, k.volume);
        EXPECT_EQ(s->dopplerLevel, 0.0f);
        EXPECT_EQ(s->spread, 0.0f);
    }
    // Each call adds a source of its own and reuses none: six rows, six sources on the one object.
    EXPECT_EQ(point->GetComponents<AudioSource>().size(), std::size(cases));
    EXPECT_EQ(c->InitializeSoundFXAudioSource(c->bulletShot, "SoundFX", nullptr, 0, 0, false, 0, 1), nullptr);
}

TEST_F(SoundControllerTest, UnknownGroupStillPlaysWithoutAGroupAndIsReportedOnce) {
    auto* c = engine.CreateObject("Sounds")->AddComponent<SoundController>();
    GameObject* point = engine.CreateObject("Point");
    // Capturing starts after the controller is created, so its own messages cannot upset the
    // count.
    LogCapture log;
    AudioSource* stray = c->InitializeSoundFXAudioSource(c->shieldFX, "SFX", point, 0, 0, true, 0, 1);
    c->InitializeSoundFXAudioSource(c->shieldFX, "SFX", point, 0, 0, true, 0, 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("'SFX'"));
    ASSERT_NE(stray, nullptr);
    // The unknown name is dropped, not kept on the source.
    EXPECT_TRUE(stray->outputAudioMixerGroup.empty());

    AudioSource* grouped = c->InitializeSoundFXAudioSource(c->shieldFX, "SoundFX", point, 0, 0, true, 0, 1);
    // Expecting exactly 0 below means that -80 has to count as silence: as plain decibels it would
    // be a gain of 0.0001 and leave a trace.
    c->masterMixer->SetFloat("sfxVol", -80.0f);
    // The grouped source is measured before the stray one starts, because afterwards the mix would
    // no longer be silent.
    grouped->Play();
    EXPECT_EQ(Listen(), 0.0f);  // the effects volume is all the way down
    stray->Play();
    EXPECT_GT(Listen(), 0.01f);  // the stray source is heard anyway
}

TEST_F(SoundControllerTest, SnapshotsMoveTheMusicGroups) {
    auto* c = engine.CreateObject("Sounds")->AddComponent<SoundController>();
    AudioMixer& m = *c->masterMixer;
    const int music = m.GroupIndex(c->LevelMusicGroup), over = m.GroupIndex(c->LevelOverGroup),
              pre = m.GroupIndex(c->PreRaceGroup), fx = m.GroupIndex(c->SoundFXGroup);
    // The columns are group gains. Each snapshot opens one of the three music groups and shuts the
    // other two, while the effects stay at 1.
    struct Case {
        const AudioMixerSnapshot* snapshot;
        float music, over, pre, fx;
    } cases[] = {
        {&c->PreRaceSnapShot, 0, 0, 1, 1},
        {&c->RaceSnapShot, 1, 0, 0, 1},
        {&c->RaceOverSnapShot, 0, 1, 0, 1},
    };
    // The rows run in order on one mixer, so each snapshot must also shut what the last one
    // opened: the second takes the pre-race group from 1 back to 0.
    for (const Case& k : cases) {
        // With a transition time of 0 the gains can be read at once, without stepping the engine.
        ASSERT_TRUE(k.snapshot->TransitionTo(0.0f)) << k.snapshot->Name();
        EXPECT_FLOAT_EQ(m.GroupGain(music), k.music) << k.snapshot->Name();
        EXPECT_FLOAT_EQ(m.GroupGain(over), k.over) << k.snapshot->Name();
        EXPECT_FLOAT_EQ(m.GroupGain(pre), k.pre) << k.snapshot->Name();
        EXPECT_FLOAT_EQ(m.GroupGain(fx), k.fx) << k.snapshot->Name();
    }
}

}  // namespace
}  // namespace nova

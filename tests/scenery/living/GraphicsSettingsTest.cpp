// Per-scene graphics settings: which objects a rule removes at each quality
// and effects setting, the controller removing itself, the trigger that
// switches scene effects, the draw order lifted for the start pan and put
// back (also when the scene is left early), and the garage lighting panel.
#include "LivingSceneryWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "scenery/graphics/GarageLightAndBloomSettingScript.h"
#include "scenery/graphics/RenderQueueChangerScript.h"
#include "scenery/graphics/SceneGraphicSettingController.h"
#include "scenery/graphics/SceneParticleEffectController.h"
#include "tests/race/RecordingSounds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


using namespace nova;
using namespace nova::test;

namespace {

using Controller = SceneGraphicSettingController;
using Q = Controller::GraphicQualitySettingState;
using E = Controller::VisualEffectSettingState;
using Op = Controller::LogicalOperator;

}  // namespace

// Removes is called directly, so no world or saved settings are needed. With None the quality
// alone decides unless it is NotImportant, and only then do the effects count. Under OR and And a
// NotImportant side counts as not met, so OR is left to the other side and And removes nothing.
TEST(SceneGraphicSettings, RulesTable) {
    using GQ = GraphicsQuality;
    using VE = VisualEffects;
    struct Case {
        Q q;
        E e;
        Op op;
        // removed at (Normal, Close), (Normal, Open), (High, Close), (High, Open)
        bool removed[4];
    } cases[] = {
        {Q::High, E::NotImportant, Op::None, {false, false, true, true}},
        {Q::NotImportant, E::Close, Op::None, {true, false, true, false}},
        {Q::NotImportant, E::NotImportant, Op::None, {false, false, false, false}},
        {Q::Normal, E::Open, Op::None, {true, true, false, false}},  // the effects are not looked at
        {Q::Normal, E::Close, Op::OR, {true, true, true, false}},
        {Q::Normal, E::Close, Op::And, {true, false, false, false}},
        {Q::NotImportant, E::Open, Op::OR, {false, true, false, true}},
        {Q::High, E::NotImportant, Op::And, {false, false, false, false}},
        {Q::High, E::Open, static_cast<Op>(7), {false, false, false, true}},  // any other value is And
    };
    // The order must match the four columns of removed, since both are read with the same index s.
    const std::pair<GQ, VE> settings[] = {{GQ::Normal, VE::Close}, {GQ::Normal, VE::Open}, {GQ::High, VE::Close},
                                          {GQ::High, VE::Open}};
    int row = 0;
    for (const Case& c : cases) {
        Controller::ObjectGraphicalState rule;
        rule.graphicQuality = c.q;
        rule.visualEffect = c.e;
        rule.logicalOperator = c.op;
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(Controller::Removes(rule, settings[s].first, settings[s].second), c.removed[s])
                << "row " << row << ", setting " << s;
        ++row;
    }
}

// At scene start with normal quality and effects closed: the rules act, and
// the controller, named by no rule, goes with its children.
TEST(SceneGraphicSettings, AppliesTheStoredSettingsAndRemovesItself) {
    LivingSceneryWorld w;
    WithGameController game(w);
    // Set before the first step, because that is when the rules are applied.
    game.gc->gameSettings.graphicsQuality = GraphicsQuality::Normal;
    game.gc->gameSettings.visualEffects = VisualEffects::Close;
    Ref<GameObject> fields = w.Make("Fields"), halo = w.Make("Halo"), planets = w.Make("Planets");
    GameObject* rules = w.Make("GraphicSettings");
    Ref<GameObject> child = w.Make("Child", &rules->GetTransform());
    auto* c = rules->AddComponent<Controller>();
    // With Normal and Close the first rule matches on quality, the second fails on both sides of
    // its OR, and the third passes over the quality and matches on the effects.
    c->objectGraphicalState = {{fields.Get(), Q::Normal, E::NotImportant, Op::None},
                               {halo.Get(), Q::High, E::Open, Op::OR},
                               {planets.Get(), Q::NotImportant, E::Close, Op::None}};
    // The checks already answer before the first step. NotImportant gives false, in line with the
    // table above, where such a side drops out of an OR.
    EXPECT_TRUE(c->CheckGraphicQualitySetting(Q::Normal));
    EXPECT_FALSE(c->CheckGraphicQualitySetting(Q::NotImportant));
    EXPECT_TRUE(c->CheckVisualEffectSetting(E::Close));
    // A Ref tests false once its object is destroyed, while the plain pointer rules would dangle,
    // so only the Ref may be looked at after the step.
    Ref<GameObject> self = rules;
    w.Step();
    EXPECT_FALSE(fields);
    EXPECT_TRUE(halo) << "kept: neither high quality nor effects open";
    EXPECT_FALSE(planets);
    EXPECT_FALSE(self) << "named by no rule: removed";
    EXPECT_FALSE(child);
}

// A controller whose own object a rule names and removes (with two or more
// rules) goes 0.1 s later; one that a rule names and keeps stays.
TEST(SceneGraphicSettings, OwnObjectNamedByARule) {
    LivingSceneryWorld w;  // no saved settings: high quality, effects open
    GameObject* a = w.Make("Keeper");
    auto* keep = a->AddComponent<Controller>();
    // The quality is High here, so this rule does not match. Being named by it is still enough to
    // spare the object the removal that an unnamed controller gets.
    keep->objectGraphicalState = {{a, Q::Normal, E::NotImportant, Op::None}};
    GameObject* b = w.Make("Leaver");
    Ref<GameObject> other = w.Make("Other");
    auto* leave = b->AddComponent<Controller>();
    // The effects are open, so the rule for the other object does not match. The rule for High
    // does, and its target is the controller's own object.
    leave->objectGraphicalState = {{other.Get(), Q::NotImportant, E::Close, Op::None},
                                   {b, Q::High, E::NotImportant, Op::None}};
    Ref<GameObject> keeper = a, leaver = b;
    w.Step();
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(other);
    EXPECT_TRUE(leaver) << "still there in its first frame";
    // At 0.02 s a frame this is 0.06 s after the first frame, still short of 0.1 s; the next three
    // frames bring it to 0.12 s.
    w.Step(3);
    EXPECT_TRUE(leaver);
    w.Step(3);
    EXPECT_FALSE(leaver) << "gone 0.1 s later";
}

// The trigger is entered by calling OnTriggerEnter directly, so no ship has to fly through it. An
// entry by the player flips the listed systems and the sound, which is why a second one brings
// back the starting state.
TEST(SceneParticleEffects, ThePlayersShipSwitchesThemAndTwiceRestores) {
    LivingSceneryWorld w;
    // Installed before the first step, so that the source the controller asks for when it starts
    // is recorded.
    RecordingSounds* sounds = RecordingSounds::Install(w.engine);
    GameObject* gate = w.Make("Gate");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    auto* on = w.Make("Running")->AddComponent<ParticleSystem>();
    auto* off = w.Make("Stopped")->AddComponent<ParticleSystem>();
    off->Main().playOnAwake = false;
    auto* c = gate->AddComponent<SceneParticleEffectController>();
    // One running and one stopped system show that the switch inverts each one's own state instead
    // of setting both alike.
    c->sceneParticleSystems = {on, off};
    c->soundClip = "spark_curtain";
    w.Step();
    // Its sound comes from the sound controller, looping on the trigger, silent until switched.
    ASSERT_EQ(sounds->created, std::vector<std::string>{"spark_curtain"});
    AudioSource* sizzle = c->audioSource.Get();
    ASSERT_NE(sizzle, nullptr);
    EXPECT_EQ(&sizzle->GetGameObject(), gate);
    EXPECT_TRUE(sizzle->loop);
    EXPECT_EQ(sizzle->outputAudioMixerGroup, "SoundFX");
    EXPECT_FALSE(sizzle->IsPlaying());
    // Puts both systems into a known state, so the checks below do not depend on what the first
    // frame did to them.
    on->Play();
    off->Stop();
    ASSERT_TRUE(on->IsPlaying());
    ASSERT_FALSE(off->IsPlaying());

    GameObject* enemy = w.Make("Enemy");
    enemy->SetTag("Enemy");
    // The hull itself is not tagged, only its parent is. The controller therefore has to look
    // above the collider it is given, and the same holds for the player's hull below.
    auto* enemyHull = w.Make("Hull", &enemy->GetTransform())->AddComponent<BoxCollider>();
    c->OnTriggerEnter(*enemyHull);
    EXPECT_TRUE(on->IsPlaying()) << "computer ships switch nothing";
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_FALSE(sizzle->IsPlaying());

    GameObject* player = w.Make("Player");
    player->SetTag("Player");
    auto* hull = w.Make("Hull", &player->GetTransform())->AddComponent<BoxCollider>();
    c->OnTriggerEnter(*hull);
    EXPECT_FALSE(on->IsPlaying());
    EXPECT_TRUE(off->IsPlaying());
    EXPECT_TRUE(sizzle->IsPlaying());
    // A second entry with no exit in between must flip everything back.
    c->OnTriggerEnter(*hull);
    EXPECT_TRUE(on->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_FALSE(sizzle->IsPlaying());
    EXPECT_EQ(sounds->created.size(), 1u) << "one source, switched, not made anew";
}

// Every track's switched effects name a sound the game has.
TEST(SceneParticleEffects, EveryTracksTriggerSoundIsAClipOfTheGame) {
    const std::filesystem::path content = std::filesystem::path(NOVA_SOURCE_DIR) / "content";
    int triggers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "scenes")) {
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON comes back as a discarded value, so the
        // assertion can name the file instead of the parser throwing.
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << entry.path();
        if (!scene.contains("objects")) continue;
        for (const nlohmann::json& o : scene["objects"])
            for (const nlohmann::json& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "SceneParticleEffectController") {
                    ++triggers;
                    // A missing field reads as empty text and so fails the next check just as an
                    // empty one does.
                    const std::string clip = c.value("soundClip", "");
                    SCOPED_TRACE(entry.path().filename().string() + " " + o.value("name", ""));
                    EXPECT_FALSE(clip.empty()) << "a switched effect without its sound";
                    EXPECT_TRUE(std::filesystem::exists(content / "sounds" / (clip + ".wav")) ||
                                std::filesystem::exists(content / "sounds" / (clip + ".ogg")))
                        << clip;
                }
    }
    // Without this lower bound the test would also pass when no scene held such a component, for
    // example after its type name had changed.
    EXPECT_GE(triggers, 6) << "the spark curtain of each of the six tracks";
}

namespace {
// One renderer with a shared transparent material, and the script that lifts its draw order. The
// material is also held here by shared_ptr, so its queue can still be read once the renderer is
// destroyed.
struct QueueScene {
    explicit QueueScene(LivingSceneryWorld& w) {
        GameObject* halo = w.Make("Halo");
        halo->AddComponent<MeshFilter>()->shape = "Cylinder";
        renderer = halo->AddComponent<MeshRenderer>();
        material = Material::Create(BuiltinShaders::Transparent());
        // The value that has to come back after the lift to 2950.
        material->SetRenderQueue(2800);
        renderer->SetSharedMaterial(material);
        GameObject* o = w.Make("QueueChanger");
        script = o->AddComponent<RenderQueueChangerScript>();
        script->meshRenderers = {renderer};
        changer = o;
    }
    // A plain pointer, valid only while the halo exists, so it must not be used after that object
    // is destroyed.
    MeshRenderer* renderer;
    std::shared_ptr<Material> material;
    RenderQueueChangerScript* script;
    Ref<GameObject> changer;
};
}  // namespace

TEST(RenderQueueChanger, LiftedForThePanThenPutBack) {
    LivingSceneryWorld w;
    QueueScene s(w);
    w.Step();
    EXPECT_EQ(s.material->RenderQueue(), 2950) << "the shared material itself";
    // Together with the first frame this makes 301 frames, or 6.02 s; the 30 frames after it end
    // at 6.62 s.
    w.Step(300);  // 6 s
    EXPECT_EQ(s.material->RenderQueue(), 2950);
    w.Step(30);  // past 6.5 s
    EXPECT_EQ(s.material->RenderQueue(), 2800);
    EXPECT_FALSE(s.script->Lifted());
}

// Leaving during the pan: the shared material must not keep the lifted order
// into the next scene, even when its renderer goes first.
TEST(RenderQueueChanger, PutBackWhenLeftEarly) {
    // With the renderer gone first, the script can no longer reach the material through it and
    // needs its own hold on what it changed.
    for (bool rendererFirst : {false, true}) {
        LivingSceneryWorld w;
        QueueScene s(w);
        // With 0 the script has to note the material's 2800 before lifting it; noting it
        // afterwards would put back 2950.
        s.script->defaultRenderQueue = 0;  // take it from the material
        // One second, well inside the 6.5 s of the lift.
        w.Step(50);
        ASSERT_EQ(s.material->RenderQueue(), 2950);
        if (rendererFirst) {
            w.engine.Destroy(&s.renderer->GetGameObject());
            w.Step();
        }
        w.engine.Destroy(s.changer.Get());
        w.Step();
        EXPECT_EQ(s.material->RenderQueue(), 2800) << (rendererFirst ? "renderer gone first" : "script gone first");
    }
}

// A half goes to the even tenth: 1.25 is 12.5 tenths and becomes 12, while 1.35 is 13.5 and
// becomes 14. Rounding halves away from zero would give 1.3, 0.1 and -0.3 in the first, third and
// fifth cases.
TEST(GarageLightAndBloom, OneDecimalHalvesToEven) {
    struct Case {
        float in, out;
    } cases[] = {{1.25f, 1.2f}, {1.35f, 1.4f}, {0.05f, 0.0f}, {2.0f, 2.0f}, {-0.25f, -0.2f}, {3.14159f, 3.1f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GarageLightAndBloomSettingScript::OneDecimal(c.in), c.out) << c.in;
}

// The panel steps through the ship models with wrap-around, sets the bottom
// light for the effects setting and applies slider values with one decimal.
TEST(GarageLightAndBloom, StepsThroughTheShipsAndTunesTheLights) {
    LivingSceneryWorld w;
    WithGameController game(w);
    const auto& ships = game.config->garageAsset.spaceShips;
    ASSERT_GE(ships.size(), 2u);
    // Starting at the first model lets a single step to the left test the wrap.
    game.gc->selectedShipID = 0;
    game.gc->gameSettings.visualEffects = VisualEffects::Close;
    GameObject* list = w.Make("SpaceShipList");
    for (std::size_t i = 0; i < ships.size() + 1; ++i) {  // one extra showcase beyond the models
        GameObject* s = w.Make("Ship_" + std::to_string(i), &list->GetTransform());
        w.Make("Light", &s->GetTransform())->AddComponent<Light>()->intensity = 1.0f + static_cast<float>(i);
        // All showcases start hidden, so one found active later was shown by the panel.
        s->SetActive(false);
    }
    auto* bottom = w.Make("Bottom_DirectionalLight")->AddComponent<Light>();
    auto* panel = w.Make("GaragePanel")->AddComponent<GarageLightAndBloomSettingScript>();
    panel->spaceShipListObj = list;
    panel->bottomLight = bottom;
    w.Step();
    // The extra showcase is left out; otherwise a step left from 0 would end on a ship with no
    // configured light values.
    ASSERT_EQ(panel->spaceShipsList.size(), ships.size()) << "one per configured model";
    EXPECT_TRUE(panel->spaceShipsList[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(bottom->intensity, ships[0].bottomLightIntensityWithoutBloom);
    panel->ToggleShips("Left");
    EXPECT_EQ(panel->index, static_cast<int>(ships.size()) - 1) << "wraps below 0";
    EXPECT_FALSE(panel->spaceShipsList[0]->ActiveSelf());
    panel->ToggleShips("Right");
    EXPECT_EQ(panel->index, 0) << "wraps past the last";
    ASSERT_TRUE(panel->currentShipLight);
    panel->SetShipLightIntensityFromSlider(1.35f);
    EXPECT_FLOAT_EQ(panel->currentShipLight->intensity, 1.4f);
    EXPECT_EQ(panel->shipLightIntensityValue->GetText(), "1.4");
    // The expected sum starts from the first ship's configured value, so stepping to the last ship
    // and back must also have left the bottom light at that value.
    panel->ChangeBottomLightIntensityFromButtons(2);
    EXPECT_FLOAT_EQ(bottom->intensity, ships[0].bottomLightIntensityWithoutBloom + 0.2f);
    // The two groups of settings share the panel: showing the ship light's hides the bloom's.
    panel->LightToggle(true);
    EXPECT_TRUE(panel->shipLightSettingObj->ActiveSelf());
    EXPECT_FALSE(panel->bloomSettingObj->ActiveSelf());
}

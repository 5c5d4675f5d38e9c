// The developer panels of the race scene: the enemy path panel changing the
// chosen path's values, the camera and the ships' bodies; the shake and
// strike panels changing their values; each pause button freezing the race.
#include "enemy/panels/AdjustShakePower.h"
#include "enemy/panels/ChangeStrikeValueScript.h"
#include "enemy/panels/DevPanelsSystem.h"
#include "enemy/panels/EnemyPathSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPathAnimator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "enemy/balance/EnemySpeedBalanceScript.h"
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

const std::string& TextOf(const Ref<Text>& t) { return t->GetText(); }

}  // namespace

// Every call after the single step is made directly on the panel with no further step, so labels
// and values have to change inside the handlers themselves. The calls build on each other: pause,
// choose a path, edit it, then resume.
TEST(EnemyPathSettings, TunesTheChosenPathAndItsShip) {
    EnemyTestWorld w(std::vector<LevelEnemies>(2, LevelEnemies{"EnemyShips/Comet", EnemyDifficulty::Easy}));
    // The loop below indexes two ships, so a shorter list has to stop the test here.
    ASSERT_GE(w.director->enemyShips.size(), 2u);
    // Three lanes, two followed by the computer ships.
    GameObject* paths = w.race.Paths(3);
    (void)paths;
    GameObject* ships[] = {w.director->enemyShips[0].Get(), w.director->enemyShips[1].Get()};
    // These targets tie a side's name to a ship: Path_0 is assigned as Right and follows ships[0],
    // Path_1 is Middle and follows ships[1]. Path_2, the Left path, gets no target here.
    for (int i = 0; i < 2; ++i)
        GameObject::Find("Paths/Path_" + std::to_string(i))->GetComponent<PathFollower>()->target = ships[i];
    auto* panel = w.race.engine->CreateObject("EnemyPathPanel")->AddComponent<EnemyPathSettings>();
    // Only the three paths are handed over, and before the first step. The labels, sliders and
    // setting objects read afterwards are not set by the test, so the panel has to have them by
    // the end of that step.
    panel->RightPathObj = GameObject::Find("Paths/Path_0");
    panel->MiddlePathObj = GameObject::Find("Paths/Path_1");
    panel->LeftPathObj = GameObject::Find("Paths/Path_2");
    w.Step();
    EXPECT_EQ(TextOf(panel->pauseButtonText), "Enemy Path");
    EXPECT_FALSE(panel->settingObjs->ActiveSelf());
    EXPECT_FALSE(panel->pathSettingsObj->ActiveSelf());

    // The same call toggles: this one stops both the time scale and the race state, and the one at
    // the end of the test releases both.
    panel->GamePauseState();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(w.director->raceState.Paused());
    EXPECT_EQ(TextOf(panel->pauseButtonText), "RESUME");
    EXPECT_TRUE(panel->settingObjs->ActiveSelf());

    // Choosing a path comes first because the sliders and buttons below carry no path name; they
    // act on the current selection.
    panel->SetPathValues("Middle");
    EXPECT_EQ(panel->CurrentSelectedPath(), panel->MiddlePathObj.Get());
    EXPECT_EQ(TextOf(panel->currentPathSettingsInfo), "Current Path: Middle Enemy");
    EXPECT_TRUE(panel->pathSettingsObj->ActiveSelf());
    auto* animator = panel->MiddlePathObj->GetComponent<WaypointPathAnimator>();
    auto* follower = panel->MiddlePathObj->GetComponent<PathFollower>();
    panel->VelocityBiasSlider->SetValue(0.12345f);  // its handler applies it
    EXPECT_FLOAT_EQ(animator->velocityBias, 0.123f) << "three decimals";
    // In thousandths this is 2002.5, a tie, which goes to the even 2002; rounding halves up would
    // give 2.003.
    panel->LerpFactorSlider->SetValue(2.0025f);
    EXPECT_FLOAT_EQ(follower->lerpFactor, 2.002f) << "halves to even";
    // Three steps of 0.001 take the slider from 2.0025 to 2.0055, and that tie goes to the even
    // 2.006. Starting from the rounded 2.002 would give 2.005, so the result shows that the slider
    // keeps its unrounded value.
    panel->ChangeLerpFactorFromButtons(3);
    EXPECT_FLOAT_EQ(follower->lerpFactor, 2.006f) << "the slider moved from 2.0025, then rounded";
    // Read before the buttons are pressed, so the checks hold whatever the starting values are.
    // One unit of the argument is one unit of the value.
    const int precision = follower->precision, samples = animator->numberOfSamples;
    panel->ChangePrecisionValue(2);
    panel->ChangePreSamplePathValue(-10);
    EXPECT_EQ(follower->precision, precision + 2);
    EXPECT_EQ(animator->numberOfSamples, samples - 10);
    EXPECT_EQ(TextOf(panel->precisionValueText), std::to_string(precision + 2));
    EXPECT_FLOAT_EQ(panel->RightPathObj->GetComponent<PathFollower>()->lerpFactor, 4.0f) << "other paths untouched";

    // An enemy's label gets the suffix "Enemy" after its side, while the player's is the bare
    // name.
    panel->SetCameraTarget("Right");
    EXPECT_EQ(TextOf(panel->currentCameraTargetInfo), "Current Camera: Right Enemy");
    panel->SetCameraTarget("Player");
    EXPECT_EQ(TextOf(panel->currentCameraTargetInfo), "Current Camera: Player");

    // Setting a ship's body takes two calls: the first gives the wanted state, the second applies
    // it to the ship that follows the named path, here ships[0]. Reversing them would apply the
    // earlier state.
    panel->SetShipKinematic(true);
    panel->SelectedKinematicShip("Right");
    EXPECT_TRUE(ships[0]->GetComponent<Rigidbody>()->isKinematic);
    panel->SetShipKinematic(false);
    panel->SelectedKinematicShip("Right");
    EXPECT_FALSE(ships[0]->GetComponent<Rigidbody>()->isKinematic);

    // Every computer ship's steering point carries a hidden marker, shown on request.
    Transform* target = ships[1]->GetTransform().Find("Target_AI");
    ASSERT_NE(target, nullptr);
    auto* marker = target->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->Enabled());
    EXPECT_EQ(target->LocalScale(), Vec3(5.0f));
    // The same pair of calls as for the bodies; Middle leads through Path_1 to ships[1], whose
    // marker was fetched above.
    panel->SetEnemyTarget_AI(true);
    panel->SelectedEnemyTarget_AI("Middle");
    EXPECT_TRUE(marker->Enabled());

    panel->GamePauseState();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(w.director->raceState.Paused());
    EXPECT_EQ(TextOf(panel->pauseButtonText), "Enemy Path");
}

TEST(AdjustShakePower, StepsTheExtrasAndShowsBasePlusExtra) {
    EnemyTestWorld w({});
    // The extras are static and outlive any one panel, so they are cleared before the panel first
    // shows its labels and again at the end, to keep one test's values out of the next.
    AdjustShakePower::ResetParameters();
    auto* panel = w.race.engine->CreateObject("ShakePanel")->AddComponent<AdjustShakePower>();
    w.Step();
    EXPECT_EQ(TextOf(panel->pauseButtonText), "Shake Test On");
    // With the extras at zero the labels show the bare base values.
    EXPECT_EQ(TextOf(panel->missileShakeValue), "5");
    EXPECT_EQ(TextOf(panel->boostShakeValue), "0.75");
    panel->GamePauseState();
    // The label names what the next press does to the test, so it reads Off while the race is
    // paused.
    EXPECT_EQ(TextOf(panel->pauseButtonText), "Shake Test Off");
    EXPECT_TRUE(w.director->raceState.Paused());
    // One unit of the argument is 0.1, and the sign gives the direction: 3 adds 0.3, and -1 takes
    // the health extra down to -0.1.
    panel->ChangeMissileExtraShakeValue(3);
    panel->ChangehealthDecreaseShakeValue(-1);
    // Two single presses have to add up to 0.2 rather than replace one another.
    panel->ChangeDeathExtraShakeValue(1);
    panel->ChangeDeathExtraShakeValue(1);
    EXPECT_FLOAT_EQ(AdjustShakePower::missileExtraShake, 0.3f);
    EXPECT_FLOAT_EQ(AdjustShakePower::healthDecreaseShake, -0.1f);
    EXPECT_FLOAT_EQ(AdjustShakePower::deathExtraShake, 0.2f) << "kept to three decimals";
    // The label is base plus extra: 5 + 0.3 here. Likewise 0.15 comes from a base of 0.25 less
    // 0.1, and 4.2 from a base of 4 plus 0.2.
    EXPECT_EQ(TextOf(panel->missileShakeValue), "5.3");
    EXPECT_EQ(TextOf(panel->healthDecreaseShakeValue), "0.15");
    EXPECT_EQ(TextOf(panel->deathShakeValue), "4.2");
    panel->GamePauseState();
    EXPECT_EQ(TextOf(panel->pauseButtonText), "Shake Test On");
    EXPECT_FALSE(w.director->raceState.Paused());
    AdjustShakePower::ResetParameters();
}

TEST(ChangeStrikeValueScript, StepsByHundredths) {
    EnemyTestWorld w({});
    // These values are static too, so they are reset on both sides of the test.
    ChangeStrikeValueScript::ResetParameters();
    auto* panel = w.race.engine->CreateObject("StrikePanel")->AddComponent<ChangeStrikeValueScript>();
    w.Step();
    EXPECT_EQ(TextOf(panel->playerValue), "1.5");
    EXPECT_EQ(TextOf(panel->enemyHealthValue), "0.55");
    // One unit is 0.01 here: 1.5 becomes 1.51, five steps down take the enemy strike from 1.2 to
    // 1.15, and ten up take the health share from 0.55 to 0.65.
    panel->ChangePlayerStrikeValueButton(1);
    panel->ChangeEnemyStrikeValueButton(-5);
    panel->ChangeEnemyHealthPercentage(10);
    EXPECT_FLOAT_EQ(ChangeStrikeValueScript::playerStrike, 1.51f);
    EXPECT_FLOAT_EQ(ChangeStrikeValueScript::enemyStrike, 1.15f);
    EXPECT_FLOAT_EQ(ChangeStrikeValueScript::enemyHeatlhPercentage, 0.65f);
    EXPECT_EQ(TextOf(panel->playerValue), "1.51");
    ChangeStrikeValueScript::ResetParameters();
}

// The panels come as one template into race scenes only.
TEST(DevPanels, TheTemplateBringsAllFourPanels) {
    EnemyTestWorld w({});
    // Loading by the system's own constant keeps the test on the template that the system names.
    std::shared_ptr<const Template> t = Template::Load(DevPanelsSystem::kTemplate);
    ASSERT_TRUE(t);
    GameObject* panels = w.race.engine->Instantiate(*t);
    ASSERT_NE(panels, nullptr);
    w.Step();
    // Searching through the children leaves the panels free to move within the template.
    EXPECT_NE(panels->GetComponentInChildren<EnemyPathSettings>(), nullptr);
    EXPECT_NE(panels->GetComponentInChildren<AdjustShakePower>(), nullptr);
    EXPECT_NE(panels->GetComponentInChildren<ChangeStrikeValueScript>(), nullptr);
    EXPECT_NE(panels->GetComponentInChildren<EnemySpeedBalanceScript>(), nullptr);
}

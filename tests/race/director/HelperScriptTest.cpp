// The race director in a small scene: its field of ships, its settings and its helpers.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/CameraShakeReceiver.h"
#include "tests/race/RaceTestWorld.h"

#include "state/text/Lang.h"

#include <gtest/gtest.h>

#include <set>

using namespace nova;
using namespace nova::test;

namespace {

// Stands in for the camera's shake component. Both kinds of shake go into one list, so a test sees
// how many shakes were asked for and how strong they were, but not which of the two methods was
// called.
class FakeShake : public Component, public CameraShakeReceiver {
public:
    struct Call {
        float amount, duration;
    };
    std::vector<Call> calls;
    void ShakeCamera(float amount, float duration) override { calls.push_back({amount, duration}); }
    void ShakeCameraOnce(float amount, float duration) override { calls.push_back({amount, duration}); }
};

// The world gets its ships and road first and runs one step. Each test then makes the director
// itself, because the director reads the level's enemies, the paths and the player's name while it
// is being created, so anything a test changes there has to be changed before MakeDirector.
class HelperScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseTestShips();
        world.Road();
        world.Step();
    }
    // A director as a scene file makes it (its fields set before its creation).
    HelperScript* MakeDirector(Vec3 at = Vec3(0, 1.5f, 0), float forwardStep = 1, float sideStep = 1) {
        // The doubled braces around the component matter: the inner pair makes the object with its
        // type and steps, and the outer pair makes "components" an array holding that one object.
        const Template t(nlohmann::json{{"name", "RaceDirector"},
                                        {"components",
                                         {{{"type", "HelperScript"},
                                           {"gridForwardStep", forwardStep},
                                           {"gridSideStep", sideStep}}}}},
                         "test director");
        GameObject* o = world.engine->Instantiate(t, at, Quat(1, 0, 0, 0));
        // Instantiate may hand back null, and that is passed on to the test. The test with a
        // second director accepts a null result as well as an object that is about to go.
        return o ? o->GetComponent<HelperScript>() : nullptr;
    }
    // Makes the field n ships strong by repeating the level's first entry, so the level must have
    // at least one. Call it before MakeDirector, which spawns one ship for each entry.
    void SetEnemies(int n) {
        auto& enemies = world.Level().levelEnemies;
        // The entry is copied out first because assign may not be given a reference into the
        // vector it is refilling.
        LevelEnemies e = enemies.front();
        enemies.assign(static_cast<std::size_t>(n), e);
    }
    RaceTestWorld world;
};

}  // namespace

// Covers a field smaller than, larger than and equal to the number of paths. Each case builds its
// own world, so paths or ships of one case cannot be counted in the next.
TEST(HelperScriptPaths, PathsAreTrimmedOrCopiedToTheFieldAndBoundToTheShips) {
    struct Case {
        int paths, ships;
    } cases[] = {{5, 3}, {5, 7}, {5, 5}};
    for (const Case& c : cases) {
        RaceTestWorld w;
        w.UseTestShips();
        w.Road();
        GameObject* paths = w.Paths(c.paths);
        w.Step();
        auto& enemies = w.Level().levelEnemies;
        enemies.assign(static_cast<std::size_t>(c.ships), enemies.front());
        GameObject* o = w.engine->CreateObject("RaceDirector");
        o->GetTransform().SetPosition(Vec3(0, 1.5f, 0));
        HelperScript* h = o->AddComponent<HelperScript>();
        w.Step();  // destroyed paths go at the end of the frame
        Transform& pt = paths->GetTransform();
        ASSERT_EQ(pt.ChildCount(), c.ships) << c.paths << " paths, " << c.ships << " ships";
        ASSERT_EQ(static_cast<int>(h->enemyShips.size()), c.ships);
        // The surviving paths must be the first ones in their old order: with 5 paths and 3 ships,
        // Path_0 to Path_2 stay and the last two go.
        for (int i = 0; i < c.paths && i < c.ships; ++i) EXPECT_EQ(pt.GetChild(i)->GetGameObject().Name(), "Path_" + std::to_string(i));
        // Runs only when there are more ships than paths. With 5 paths and 7 ships, child 5 is
        // compared with child 0 and child 6 with child 1.
        for (int i = c.paths; i < c.ships; ++i) {
            // Copies of paths 0, 1, ... at their sources' places.
            const Transform& source = *pt.GetChild(i - c.paths);
            EXPECT_EQ(pt.GetChild(i)->Position(), source.Position()) << "path " << i;
        }
        // Ship i (spawned from the last entry to the first) follows path i.
        for (int i = 0; i < c.ships; ++i) {
            GameObject& path = pt.GetChild(i)->GetGameObject();
            // The ship list runs the opposite way to the paths: with 3 ships, path 0 belongs to
            // enemyShips[2] and path 2 to enemyShips[0].
            GameObject* ship = h->enemyShips[static_cast<std::size_t>(c.ships - 1 - i)].Get();
            ASSERT_TRUE(ship);
            // The two components on a path have different targets: the follower is bound to the
            // ship itself, the animator to the ship's child "Target_AI".
            EXPECT_EQ(path.GetComponent<PathFollower>()->target.Get(), ship) << "path " << i;
            EXPECT_EQ(path.GetComponent<WaypointPathAnimator>()->target.Get(),
                      &ship->GetTransform().Find("Target_AI")->GetGameObject());
        }
    }
}

TEST_F(HelperScriptTest, ComputerShipsStandInAZigZagAheadOnTheRoad) {
    world.Paths(3);
    SetEnemies(3);
    // One unit forward and one to the other side of the ship before; the
    // scenes scale the steps to the ships' size.
    struct Case {
        // x is where the director stands. With steps of 6 and 3 at x = 100, the ships are expected
        // at (103, 6), (100, 12) and (103, 18) in x and z.
        float forward, side, x;
    } cases[] = {{1, 1, 0}, {6, 3, 100}};
    // Kept outside the loop because the checks after it read the second case's director, which is
    // left alive on purpose.
    HelperScript* h = nullptr;
    for (const Case& c : cases) {
        h = MakeDirector(Vec3(c.x, 1.5f, 0), c.forward, c.side);
        // The director itself is put on the road: 0.8 above the surface.
        EXPECT_NEAR(h->GetTransform().Position().y, 0.8f, 1e-3f);
        ASSERT_EQ(h->enemyShips.size(), 3u);
        // Sideways place of each ship in units of the side step: the first and third stand to one
        // side, the second straight ahead of the director.
        const float sides[] = {1, 0, 1};
        for (int k = 0; k < 3; ++k) {
            const Vec3 p = h->enemyShips[static_cast<std::size_t>(k)]->GetTransform().Position();
            EXPECT_NEAR(p.z, c.forward * static_cast<float>(k + 1), 1e-3f) << "ship " << k;
            EXPECT_NEAR(p.x - c.x, c.side * sides[k], 1e-3f) << "ship " << k;
            EXPECT_NEAR(p.y, 0.8f, 0.01f) << "ship " << k;  // within the collision margin
        }
        // True for the first case only. Its director has to be gone, and the step lets the
        // destruction finish, before the next one is made; otherwise the next would remove itself
        // as a second director.
        if (c.x == 0) {
            world.engine->Destroy(&h->GetGameObject());
            world.Step();
        }
    }
    // Every ship counts checkpoints; only the player's ranks the field.
    GameObject* player = h->playerShip.Get();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->GetComponentExact<RaceManager>());
    EXPECT_TRUE(player->GetComponent<CheckPointScript>());
    for (auto& e : h->enemyShips) {
        EXPECT_TRUE(e->GetComponent<CheckPointScript>());
        EXPECT_FALSE(e->GetComponentExact<RaceManager>());
    }
    // A set drops duplicates, so a size of 3 means that no two computer ships share a name.
    std::set<std::string> names(h->EnemyNames.begin(), h->EnemyNames.end());
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(h->enemyShips[0]->Name(), h->EnemyNames[0]);
}

TEST_F(HelperScriptTest, ASecondDirectorRemovesItselfAndSpawnsNothing) {
    world.Paths(3);
    SetEnemies(3);
    HelperScript* first = MakeDirector();
    // Counted after the first director has spawned its field, so any ship added by the second one
    // would show as a difference.
    const std::size_t ships = world.engine->FindObjectsOfType<CheckPointScript>().size();
    // The capture has to exist before the second director is created, because the warning is
    // logged during creation.
    LogCapture log;
    HelperScript* second = MakeDirector(Vec3(20, 1.5f, 0));
    EXPECT_TRUE(log.contains("second race director"));
    // Destruction is completed at the end of a frame, so right after creation the object may still
    // be there, marked as going. The ships are therefore counted again only after a step.
    EXPECT_TRUE(!second || second->GetGameObject().IsDestroying());
    world.Step();
    EXPECT_EQ(world.engine->FindObjectsOfType<CheckPointScript>().size(), ships);
    EXPECT_EQ(HelperScript::Instance(), first);
}

TEST_F(HelperScriptTest, ANamePoolSmallerThanTheFieldGivesNumberedNames) {
    world.Paths(7);
    SetEnemies(7);
    // Three names for seven ships. The pool must be replaced before the director is made, since
    // the names are drawn during its creation. Only their being different is checked, not how they
    // are numbered.
    world.config->enemyNamesAsset.EnemyNames = {"Helix", "Quasar", "Kessler"};
    HelperScript* h = MakeDirector();
    ASSERT_EQ(h->EnemyNames.size(), 7u);
    std::set<std::string> names(h->EnemyNames.begin(), h->EnemyNames.end());
    EXPECT_EQ(names.size(), 7u);
}

// The player's ship takes the player's name; a player without one races under
// "Player" in the game's language.
TEST_F(HelperScriptTest, ThePlayersShipIsNamedAfterThePlayerOrTheLocalizedDefault) {
    // A name that is unset and a name that is an empty string are separate cases with the same
    // outcome: both fall back to the word in the chosen language.
    struct Case {
        std::optional<std::string> userName;
        const char* language;
        std::string expected;
    } cases[] = {{"Ayla", "Turkish", "Ayla"},
                 {std::nullopt, "English", "Player"},
                 {std::string(), "Turkish", "Oyuncu"},
                 {std::nullopt, "ChineseSimplified", "玩家"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        world.gc->UserName = c.userName;
        // The language is loaded before the director is made because the ship already has its name
        // when MakeDirector returns.
        world.gc->LMan = std::make_unique<Lang>(kGameContent + "/lang.xml", c.language, false);
        HelperScript* h = MakeDirector();
        ASSERT_NE(h->playerShip.Get(), nullptr);
        EXPECT_EQ(h->playerShip->Name(), c.expected);
        world.engine->Destroy(&h->GetGameObject());
        // The player's ship is destroyed along with the director, and the step completes both, so
        // the next case starts with neither an old ship nor a director that would turn the new one
        // away.
        world.engine->Destroy(h->playerShip.Get());
        world.Step();
    }
}

TEST_F(HelperScriptTest, PlayerValuesComeFromTheSavedShip) {
    // A stored weapon time of 8.5 must come out as 5.5, while 4.0 passes through unchanged.
    struct Case {
        float storedWeaponTime, weaponTime;
    } cases[] = {{8.5f, 5.5f}, {4.0f, 4.0f}};
    for (const Case& c : cases) {
        // A reference into the saved data, so the assignments below change the record of the
        // selected ship itself. They come before the director is made.
        ShipData& data = world.gc->shipData[static_cast<std::size_t>(world.gc->selectedShipID)];
        data.ShipWeaponTime = c.storedWeaponTime;
        data.ShipStrike = 2.0f;
        data.ShipDesiredSpeed = 33.0f;
        data.ShipDurability = 400.0f;
        HelperScript* h = MakeDirector();
        // The results are spread over two places: weapon time and strike are read from the
        // director's own fields, health and handling from the returned values, and the desired
        // speed from both.
        const PlayerShipData v = h->InitializePlayerShipData(*h->playerShip);
        EXPECT_FLOAT_EQ(h->weaponTime, c.weaponTime);
        EXPECT_FLOAT_EQ(h->shipStrike, 2.0f * 1.62f);
        EXPECT_FLOAT_EQ(v.desiredVelocity, 33.0f);
        EXPECT_FLOAT_EQ(h->playerDesiredVelocity, 33.0f);
        EXPECT_FLOAT_EQ(v.startingHealth, 400.0f);
        const SpaceShips& type = world.config->garageAsset.spaceShips[static_cast<std::size_t>(world.gc->selectedShipID)];
        // Unlike the values above, handling is taken from the ship's type in the garage, raised by
        // a tenth, and not from the saved ship.
        EXPECT_FLOAT_EQ(v.handling, type.shipHandling * 1.1f);
        world.engine->Destroy(&h->GetGameObject());
        world.Step();
    }
}

TEST_F(HelperScriptTest, DamageFactorsAndComputerShipValues) {
    HelperScript* h = MakeDirector();
    h->shipStrike = 3.0f;
    const auto& ships = world.config->garageAsset.spaceShips;
    ASSERT_GE(ships.size(), 2u);
    const SpaceShips& second = ships[1];
    // For the name "Player" the model is ignored and the director's own strike is returned. Any
    // other name, even an empty one, leads to the strike of the model's type times the level's
    // factor, and a model that is not found gives 0.
    EXPECT_FLOAT_EQ(h->CheckShipDamageFactor("anything", "Player"), 3.0f);
    EXPECT_FLOAT_EQ(h->CheckShipDamageFactor(second.shipMeshModelName, ""),
                    second.shipStrike * world.Level().extraEnemyStrike);
    EXPECT_FLOAT_EQ(h->CheckShipDamageFactor(second.shipMeshModelName, "Enemy"),
                    second.shipStrike * world.Level().extraEnemyStrike);
    EXPECT_FLOAT_EQ(h->CheckShipDamageFactor("NoSuchModel", "Enemy"), 0.0f);

    // Puts the player 0.5 below the computer ship's speed, the situation in which the front speed
    // factor is expected to be -0.1.
    h->playerDesiredVelocity = second.shipDesiredSpeed - 0.5f;
    // The index passed is 0 but the model is that of the second type, so the expected ID shows
    // that a known model overrides the index.
    EnemyShipData e = h->InitializeEnemyShipData(*h->playerShip, second.shipMeshModelName, 0);
    EXPECT_EQ(e.enemyShipID, second.shipIndex);
    EXPECT_FLOAT_EQ(e.desiredVelocity, second.shipDesiredSpeed);
    EXPECT_FLOAT_EQ(e.extraFrontMaxSpeedFactor, -0.1f);
    EXPECT_FLOAT_EQ(e.weaponTime, second.shipWeaponTime * 0.625f);
    EXPECT_FLOAT_EQ(e.startingHealth, second.shipDurability * world.Level().enemyDurabilityPercentage);
    // An unknown model keeps the ship's type.
    EXPECT_EQ(h->InitializeEnemyShipData(*h->playerShip, "NoSuchModel", 1).enemyShipID, 1);
}

// Both cameras exist before the director is made, because it notes their default distances during
// creation.
TEST_F(HelperScriptTest, DrawDistanceScalesBothCamerasWithinItsLimits) {
    GameObject* main = world.engine->CreateObject("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<Camera>();
    GameObject* panning = world.engine->CreateObject("PanningCamera");
    panning->AddComponent<Camera>()->farClipPlane = 1200;
    // The factors fit setting / 50 held between 0.6 and 2.0: 10 would give 0.2 and is raised to
    // 0.6, 50 gives 1.0, and 150 would give 3.0 and is lowered to 2.0.
    struct Case {
        float setting, factor;
    } cases[] = {{10, 0.6f}, {50, 1.0f}, {150, 2.0f}};
    HelperScript* h = MakeDirector();
    // Each result is compared with these defaults and not with the camera's current distance, so
    // repeated calls must not build on each other: after the factor 0.6, a setting of 50 has to
    // return to the full default.
    const float trackFar = h->mainCamDefaultFar;
    const float panningFar = h->panningCamDefaultFar;
    EXPECT_FLOAT_EQ(panningFar, 1200);
    EXPECT_EQ(trackFar, h->CurrentTrackSettings()->ForQuality(world.gc->gameSettings.graphicsQuality).cameraDefaultFar);
    for (const Case& c : cases) {
        world.gc->gameSettings.cameraFar = c.setting;
        h->SetCamDrawDistanceSettings();
        EXPECT_FLOAT_EQ(main->GetComponent<Camera>()->farClipPlane, trackFar * c.factor) << c.setting;
        EXPECT_FLOAT_EQ(panning->GetComponent<Camera>()->farClipPlane, panningFar * c.factor) << c.setting;
    }
    // Once the fly-over camera is gone only the main camera changes.
    world.engine->Destroy(panning);
    // Completes the destruction, so the next call really runs without the second camera.
    world.Step();
    world.gc->gameSettings.cameraFar = 100;
    h->SetCamDrawDistanceSettings();
    EXPECT_FLOAT_EQ(main->GetComponent<Camera>()->farClipPlane, trackFar * 2.0f);
}

TEST_F(HelperScriptTest, AnExplosionShakesThePlayersCameraByDistance) {
    GameObject* pivot = world.engine->CreateObject("Pivot");
    FakeShake* shake = pivot->AddComponent<FakeShake>();
    HelperScript* h = MakeDirector();
    world.Step();  // the director's start finds the shake
    GameObject* player = h->playerShip.Get();
    ASSERT_TRUE(player);
    // The player's hit volume is 3 m long along z: its nearest face is 5 m from a blast 6.5 m ahead.
    const Vec3 centre = player->GetTransform().Position();
    const Template blast(nlohmann::json{{"name", "Blast"}}, "test");
    // The face of the hit volume is 6.5 - 1.5 = 5 m away, half of the 10 m radius, so half of the
    // strength 2.0 is left: 1.0. The duration of 0.5 arrives unreduced.
    GameObject* effect = h->ExplosionEffect(blast, centre + Vec3(0, 0, 6.5f), 0.5f, 2.0f, 10.0f, nullptr);
    ASSERT_TRUE(effect);
    ASSERT_EQ(shake->calls.size(), 1u);
    EXPECT_NEAR(shake->calls[0].amount, 1.0f, 1e-3f);
    EXPECT_NEAR(shake->calls[0].duration, 0.5f, 1e-3f);
    // Computer ships do not shake the camera, and a blast without radius shakes nothing.
    shake->calls.clear();
    h->ExplosionEffect(blast, centre + Vec3(0, 0, 6.5f), 0.5f, 2.0f, 0.0f, nullptr);
    EXPECT_TRUE(shake->calls.empty());
    // The effect removes itself after its time.
    Ref<GameObject> alive(effect);
    world.Step(30);
    EXPECT_FALSE(alive);
}

TEST_F(HelperScriptTest, AShipWithNoCheckpointIsPutBackBehindItsFirstOne) {
    world.CheckPoints(4, 40, 1, Vec3(16, 6, 2));
    world.Step();
    HelperScript* h = MakeDirector(Vec3(0, 1.5f, -20));
    RaceManager::CollectCheckPoints();
    CheckPointScript* tracker = h->playerShip->GetComponent<CheckPointScript>();
    // -1 stands for no checkpoint passed yet, so the place has to come from the first checkpoint,
    // here index 2 at z = 80.
    tracker->lastCheckPoint = -1;
    tracker->firstCheckIndex = 2;
    // The place is chosen at random. The fixed seed makes a run repeatable, and twenty tries
    // sample the range.
    Random::Seed(3);
    for (int i = 0; i < 20; ++i) {
        h->PlaceObjToClosestTransform(*tracker);
        const Vec3 p = tracker->GetTransform().Position();
        // Behind the checkpoint means 3 to 6 units short of it, so z lies between 74 and 77, and
        // at most 2 units to either side of the middle.
        EXPECT_LE(p.z, 80.0f - 3.0f + 1e-3f);
        EXPECT_GE(p.z, 80.0f - 6.0f - 1e-3f);
        EXPECT_NEAR(p.y, 0.8f, 0.01f) << "put down on the road";
        EXPECT_LE(std::abs(p.x), 2.0f + 1e-3f);
    }
    // Now checkpoint 1 at z = 40 has been passed, and the ship belongs at least 3 units beyond it,
    // at 43 or more.
    tracker->lastCheckPoint = 1;
    h->PlaceObjToClosestTransform(*tracker);
    EXPECT_GE(tracker->GetTransform().Position().z, 40.0f + 3.0f - 1e-3f) << "ahead of the last one passed";
}

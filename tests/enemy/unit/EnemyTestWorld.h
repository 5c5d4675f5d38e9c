#pragma once
// A flat road with a race director that spawns the game's own computer ship
// templates, for tests of one ship's control, states and balance. The start
// countdown is declared over by the test when it wants the ships to act.
#include "enemy/EnemyRegistration.h"
#include "enemy/control/EnemyAIControl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flight/FlightRegistration.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "tests/race/RaceTestWorld.h"

#include <string>
#include <vector>

namespace nova::test {

struct EnemyTestWorld {
    // `world`/`level` choose the level (and so the track settings); the field
    // is replaced by `enemies`.
    explicit EnemyTestWorld(std::vector<LevelEnemies> enemies, int worldId = 0, int levelId = 0,
                            void (*presentation)(Engine&) = nullptr)
        : race(RaceTestWorld::Content::Game, presentation) {
        RegisterFlightComponents();
        RegisterEnemyComponents();
        ApplyEnemyExecutionOrder(*race.engine);
        race.Level(worldId, levelId).levelEnemies = std::move(enemies);
        race.gc->currentWorldID = worldId;
        race.gc->currentLevelID = levelId;
        race.Road(2000);
        GameObject* o = race.engine->CreateObject("RaceDirector");
        o->GetTransform().SetPosition(Vec3(0, 0.8f, 0));
        director = o->AddComponent<HelperScript>();
        race.Step();
    }

    EnemyAIControl& Enemy(int i = 0) {
        return *director->enemyShips[static_cast<std::size_t>(i)]->GetComponent<EnemyAIControl>();
    }
    GameObject& Player() { return *director->playerShip.Get(); }
    RaceManager& Manager() { return *Player().GetComponentExact<RaceManager>(); }

    // Holds a ship where it is (its sensors and states still run).
    static void Hold(GameObject& ship, const Vec3& at, const Quat& rotation = Quat(1, 0, 0, 0)) {
        auto* rb = ship.GetComponent<Rigidbody>();
        rb->isKinematic = true;
        ship.GetTransform().SetPositionAndRotation(at, rotation);
    }

    // A static box tagged and layered as `kind` ("Obstacles", "Items", "BoostRegion").
    GameObject* Region(const std::string& kind, const Vec3& at, bool trigger, Vec3 size = Vec3(2, 2, 2)) {
        GameObject* root = race.engine->CreateObject(kind + "Root");
        root->SetTag(kind);
        GameObject* o = race.engine->CreateObject(kind, &root->GetTransform());
        o->SetLayer(Layers::NameToLayer(kind));
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    void Step(int frames = 1) { race.Step(frames); }

    RaceTestWorld race;
    HelperScript* director = nullptr;
};

// A state that only counts how often the machine runs it.
class ProbeState final : public AbstractEnemyStateMachine {
public:
    using AbstractEnemyStateMachine::AbstractEnemyStateMachine;
    int updates = 0;
    void UpdateState() override { ++updates; }
    void TriggerEntered(Collider&) override {}
    void TriggerStayed(Collider&) override {}
    void ToPatrolState() override {}
    void ToBombState() override {}
    void ToAlertState() override {}
    void ToGuidedMissileState() override {}
    void ToFireState() override {}
    void ToShieldState() override {}
};

}  // namespace nova::test

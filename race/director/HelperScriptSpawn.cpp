// The race director's field of ships: the player's ship, the computer ships
// and the values each ship asks for at its creation.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPathAnimator.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/DirectorRules.h"
#include "race/director/EnemyShipHooks.h"
#include "race/director/HelperScript.h"
#include "race/director/RoadPlacement.h"
#include "state/GameController.h"

namespace nova {

namespace {

// Every ship counts checkpoints; the player's ship also ranks the field.
void EnsureTrackers(GameObject& ship, bool isPlayer) {
    // A tracker is added only where the ship's template did not bring one, so a ship never counts
    // its checkpoints twice through a second component.
    if (!ship.GetComponent<CheckPointScript>()) ship.AddComponent<CheckPointScript>();
    if (isPlayer && !ship.GetComponentExact<RaceManager>()) ship.AddComponent<RaceManager>();
}

// Returns the child that a path animator steers. A ship without one gets a new child 4 units along
// its local z axis, which then moves with the ship.
GameObject* TargetAiOf(GameObject& ship) {
    if (Transform* t = ship.GetTransform().Find("Target_AI")) return &t->GetGameObject();
    GameObject* target = Engine::Get().CreateObject("Target_AI", &ship.GetTransform());
    target->GetTransform().SetLocalPosition(Vec3(0, 0, 4));
    return target;
}

}  // namespace

// The selected id is a position in the garage list. An id outside the list falls back to the first
// ship, so null means that there is no controller, no configuration or an empty garage; callers
// must check for it.
const SpaceShips* HelperScript::SelectedShip() const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return nullptr;
    const auto& ships = gc->Config().garageAsset.spaceShips;
    const int id = gc->selectedShipID;
    if (id < 0 || id >= static_cast<int>(ships.size())) {
        Log::error("race: the selected ship {} is not in the garage", id);
        return ships.empty() ? nullptr : &ships.front();
    }
    return &ships[static_cast<std::size_t>(id)];
}

void HelperScript::CreatePlayer() {
    const SpaceShips* ship = SelectedShip();
    if (!ship) return;
    std::shared_ptr<const Template> prefab = Template::Load(ship->shipPrefab);
    if (!prefab) {
        Log::error("race: the player's ship template '{}' cannot be loaded", ship->shipPrefab);
        return;
    }
    // The player starts on the director's own transform, the same point from which CreateEnemyAI
    // lays out the grid.
    GameObject* player = Engine::Get().Instantiate(*prefab, GetTransform().Position(), GetTransform().Rotation());
    if (!player) return;
    GameController* gc = GameController::Instance();
    const std::string name = gc && gc->UserName.has_value() ? *gc->UserName : std::string();
    // A player who never chose a name races under the localized "Player".
    std::string fallback = gc && gc->LMan ? gc->LMan->getString("Player") : std::string();
    // The last resort covers a missing language manager as well as an empty translation, so the
    // ship always has a name.
    if (fallback.empty()) fallback = "Player";
    player->SetName(name.empty() ? fallback : name);
    EnsureTrackers(*player, true);
    playerShip = player;
}

// Works in two passes: first the list of paths is brought to one per computer ship, then the ships
// are created and ship i is bound to path i. Ships are still created when there are no paths, but
// nothing is bound to them.
void HelperScript::CreateEnemyAI() {
    const Levels* level = CurrentLevel();
    if (!level) return;
    const int n = static_cast<int>(level->levelEnemies.size());
    GameObject* pathsObject = GameObject::Find("Paths");
    Transform* paths = pathsObject ? &pathsObject->GetTransform() : nullptr;
    const int p = paths ? paths->ChildCount() : 0;
    std::vector<GameObject*> pathList;
    if (paths) {
        for (int i = 0; i < p; ++i) pathList.push_back(&paths->GetChild(i)->GetGameObject());
        if (p == 0 && n > 0) {
            Log::error("race: \"Paths\" has no paths; {} computer ships race unbound", n);
        } else if (p < n) {
            for (int i = 0; i < n - p; ++i) {
                // The copies cycle through the original paths. With 3 paths and 5 ships, paths 0
                // and 1 are copied to places 3 and 4; the modulo matters once more than p copies
                // are needed. The p == 0 case is caught above, so the division is valid.
                GameObject& source = *pathList[static_cast<std::size_t>(i % p)];
                pathList.push_back(Engine::Get().Instantiate(source, source.GetTransform().Position(),
                                                             source.GetTransform().Rotation(), paths));
            }
        } else if (p > n) {
            for (int i = n; i < p; ++i) Engine::Get().Destroy(pathList[static_cast<std::size_t>(i)]);
            // Cutting the list to n entries keeps the paths just destroyed out of the binding step
            // below.
            pathList.resize(static_cast<std::size_t>(n));
        }
    } else if (n > 0) {
        Log::error("race: the scene has no \"Paths\"; {} computer ships race unbound", n);
    }

    // The grid is a chain: each ship is placed relative to the one before it, starting from the
    // director. Since the side flips each time, the first ship stands one side step to the right
    // of the director and the next one a side step back to the left of that ship, giving two
    // columns.
    Transform* reference = &GetTransform();
    float side = 1.0f;
    // The entries are walked backwards, so the last one in the level's list takes the place next
    // to the director and entry 0 the far end of the chain.
    for (int i = n - 1; i >= 0; --i) {
        const LevelEnemies& entry = level->levelEnemies[static_cast<std::size_t>(i)];
        const Vec3 position = reference->Position() + reference->Forward() * gridForwardStep +
                             side * gridSideStep * reference->Right();
        const Quat rotation = reference->Rotation();
        std::shared_ptr<const Template> prefab = Template::Load(entry.enemy);
        GameObject* ship = prefab ? Engine::Get().Instantiate(*prefab, position, rotation) : nullptr;
        if (!ship) {
            Log::error("race: the computer ship template '{}' cannot be loaded", entry.enemy);
            // Leaving before the reference and the side change means that the next ship takes the
            // place of the one that failed, and the grid has no gap.
            continue;
        }
        for (EnemyDifficultyReceiver* receiver : ship->GetComponents<EnemyDifficultyReceiver>())
            receiver->SetEnemyDifficultType(entry.enemyDifficult);
        std::string name = GenerateRandomName();
        EnemyNames.push_back(name);
        ship->SetName(std::move(name));
        EnsureTrackers(*ship, false);
        // The ship is settled on the road before it becomes the reference, so the next ship's
        // position and rotation follow the slope found here. If no road is hit, the ship keeps its
        // computed pose.
        RoadPlacement::PlaceOnRoad(ship->GetTransform(), -Axis::Up);
        if (i < static_cast<int>(pathList.size())) {
            GameObject& path = *pathList[static_cast<std::size_t>(i)];
            // The two path components take different targets: the animator gets the child ahead of
            // the ship, the follower gets the ship itself.
            if (auto* animator = path.GetComponent<WaypointPathAnimator>()) animator->target = TargetAiOf(*ship);
            if (auto* follower = path.GetComponent<PathFollower>()) follower->target = ship;
        }
        enemyShips.push_back(ship);
        reference = &ship->GetTransform();
        side = -side;
    }
}

// Besides filling the result, this stores the player's speed, strike and weapon time in the
// director. InitializeEnemyShipData compares against that speed, so the player's ship has to be
// initialized before the computer ships. On a failed lookup the defaults are returned and the
// director's values stay untouched.
PlayerShipData HelperScript::InitializePlayerShipData(GameObject& /*playerShip*/) {
    PlayerShipData out;
    const SpaceShips* ship = SelectedShip();
    GameController* gc = GameController::Instance();
    if (!ship || !gc) return out;
    // The saved records are indexed by the ship's own shipIndex, not by the selected id that found
    // it in the garage.
    const int id = ship->shipIndex;
    if (id < 0 || id >= static_cast<int>(gc->shipData.size())) {
        Log::error("race: no saved record for ship {}", id);
        return out;
    }
    const ShipData& data = gc->shipData[static_cast<std::size_t>(id)];
    // Handling comes from the garage entry with a tenth added, so 2.0 becomes 2.2, while speed and
    // health come from the player's saved record.
    out.handling = ship->shipHandling * 1.1f;
    out.desiredVelocity = data.ShipDesiredSpeed;
    out.startingHealth = data.ShipDurability;
    playerDesiredVelocity = data.ShipDesiredSpeed;
    shipStrike = DirectorRules::PlayerStrike(data.ShipStrike);
    weaponTime = DirectorRules::PlayerWeaponTime(data.ShipWeaponTime);
    return out;
}

EnemyShipData HelperScript::InitializeEnemyShipData(GameObject& /*enemyShip*/, const std::string& enemyMeshModelName,
                                                    int currentEnemyShipID) {
    EnemyShipData out;
    out.enemyShipID = currentEnemyShipID;
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return out;
    const auto& ships = gc->Config().garageAsset.spaceShips;
    for (const SpaceShips& s : ships)
        if (s.shipMeshModelName == enemyMeshModelName) {
            // The first ship with the same model name wins; without a match the id passed by the
            // caller stays. Either way the id is then used as a position in the garage list, so
            // shipIndex has to agree with the order of that list.
            out.enemyShipID = s.shipIndex;
            break;
        }
    if (out.enemyShipID < 0 || out.enemyShipID >= static_cast<int>(ships.size())) {
        Log::error("race: computer ship model '{}' has no ship type", enemyMeshModelName);
        return out;
    }
    const SpaceShips& ship = ships[static_cast<std::size_t>(out.enemyShipID)];
    const Levels* level = CurrentLevel();
    out.handling = ship.shipHandling;
    out.desiredVelocity = ship.shipDesiredSpeed;
    // Only a computer ship faster than the player gets a bias. One that is 0.5 faster gets -0.1,
    // and from 0.75 upwards the value stays at -0.15; a slower ship gets zero.
    out.extraFrontMaxSpeedFactor = -Mathf::Clamp((ship.shipDesiredSpeed - playerDesiredVelocity) / 5.0f, 0.0f, 0.15f);
    // The percentage is a plain multiplier: 0.8 turns a durability of 100 into 80. Without a level
    // the durability is taken as it is.
    out.startingHealth = ship.shipDurability * (level ? level->enemyDurabilityPercentage : 1.0f);
    // Computer ships use five eighths of the configured weapon time, so 4 becomes 2.5.
    out.weaponTime = ship.shipWeaponTime * 0.625f;
    return out;
}

}  // namespace nova

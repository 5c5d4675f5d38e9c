/*
 * Keeps the ordered list of checkpoints and the running ranks of the field. At start the manager
 * collects the gates and the trackers, places a ring under each ship and launches a repeating pass
 * that drops ships that are gone, sorts the rest and writes their ranks back. The gate list is
 * static, so the trackers read what the manager collected, while the repeat routine also serves
 * their heading timer.
 */
#include "race/checkpoints/RaceManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/CheckPointScript.h"
#include "state/GameController.h"

#include <algorithm>

namespace nova {

std::vector<Ref<Collider>> RaceManager::checkPoints;

void RaceManager::Reflect(Reflector& r) {
    r("shipStartPointPrefab", shipStartPointPrefab);
    r("rankingDelay", rankingDelay);
    r("rankingInterval", rankingInterval);
}

// Manager start (the exact class only; the tracker has its own Start).
void RaceManager::Start() {
    if (GameObject* frame = GameObject::Find("HUDCanvas/HUDPanel/WrongWayFrame")) {
        WrongWayObj = frame;
        if (GameController* gc = GameController::Instance())
            gc->DisplayTextAndChangeFont(frame->GetComponentInChildren<Text>(true), "WrongWay", true);
        frame->SetActive(false);
    }
    // Gates come first, then the ship list, because the rings and the ranking routine work from
    // that list.
    CollectCheckPoints();
    shipList.clear();
    for (CheckPointScript* tracker : Engine::Get().FindObjectsOfType<CheckPointScript>()) shipList.push_back(tracker);
    SpawnStartPoints();
    // May be null when this object has no tracker; ranking still runs, but the warning frame is
    // left alone.
    playerCheckPointScript = GetComponent<CheckPointScript>();
    StartRoutine(RepeatEvery(rankingDelay, rankingInterval, [this] { RankingPass(); }), "RankingPass");
}

void RaceManager::SpawnStartPoints() {
    if (shipStartPointPrefab.empty()) return;
    std::shared_ptr<const Template> ring = Template::Load(shipStartPointPrefab);
    if (!ring) return;
    for (const Ref<CheckPointScript>& tracker : shipList) {
        // The ring is placed 0.7 units below the ship's position with no rotation, and is given
        // the ship's transform as its parent.
        const Vec3 at = tracker->GetTransform().Position() - Axis::Up * 0.7f;
        Engine::Get().Instantiate(*ring, at, Quat(1, 0, 0, 0), &tracker->GetTransform());
    }
}

// Repeats without drift: each call is due at delay + k * interval after the
// start, whatever the frame times were. Ends with the object.
Routine RaceManager::RepeatEvery(float delay, float interval, std::function<void()> tick) {
    double due = Time::GameTime() + delay;
    for (;;) {
        co_await WaitSeconds(due - Time::GameTime());
        tick();
        due += interval;
        // Due times add up from the planned time, not the actual one: with delay 0.2 and interval
        // 0.3, a call due at 0.5 that runs at 0.55 is still followed by one at 0.8. If it runs
        // only at 2.0, the next is due at 2.3 and the missed calls are not made up.
        if (due < Time::GameTime()) due = Time::GameTime() + interval;  // after a long stall
    }
}

void RaceManager::RankingPass() {
    ++rankingPasses_;
    ShowWrongWay();
    // Must come before the sort and the rank loop, which dereference every entry.
    shipList.erase(std::remove_if(shipList.begin(), shipList.end(),
                                  [](const Ref<CheckPointScript>& t) { return !t || t->IsDestroying(); }),
                   shipList.end());
    // The sort uses only the called tracker's comparer, so any ship in the list can stand in when
    // the player's is gone.
    if (CheckPointScript* player = playerCheckPointScript.Get()) player->GetShipPosition(shipList);
    else if (!shipList.empty()) shipList.front()->GetShipPosition(shipList);
    for (std::size_t i = 0; i < shipList.size(); ++i) shipList[i]->rank = static_cast<int>(i);
    // Runs last so that the callback sees the new order and ranks.
    if (afterRankingPass) afterRankingPass(*this);
}

void RaceManager::ShowWrongWay() {
    GameObject* frame = WrongWayObj.Get();
    CheckPointScript* player = playerCheckPointScript.Get();
    if (!frame || !player) return;
    // The frame is switched only on a change, not on every pass.
    if (frame->ActiveSelf() != player->wrongWay) frame->SetActive(player->wrongWay);
}

void RaceManager::CollectCheckPoints() {
    // Cleared before the search, so a scene without the tag ends with an empty list and not the
    // previous race's gates.
    checkPoints.clear();
    GameObject* parent = GameObject::FindWithTag("CheckPoints");
    if (!parent) {
        Log::warning("race: the scene has no object tagged CheckPoints; no laps are counted");
        return;
    }
    struct Entry {
        int sibling;
        int order;
        Collider* collider;
    };
    std::vector<Entry> found;
    const Transform& root = parent->GetTransform();
    for (Collider* c : parent->GetComponentsInChildren<Collider>(true)) {
        // Climbs to the direct child of the tagged root, so a collider nested deeper is numbered
        // by the branch it belongs to. A collider on the root itself gets -1 and sorts first.
        const Transform* t = &c->GetTransform();
        while (t->Parent() && t->Parent() != &root) t = t->Parent();
        const int sibling = t == &root ? -1 : t->SiblingIndex();
        found.push_back({sibling, static_cast<int>(found.size()), c});
    }
    // Stability keeps colliders of one branch in the order found. If child 0 holds one collider
    // and child 1 holds two, they become 0, 1 and 2.
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.sibling < b.sibling; });
    for (const Entry& e : found) checkPoints.emplace_back(e.collider);
    if (checkPoints.size() < 2) Log::warning("race: {} checkpoint(s); a course needs at least 2", checkPoints.size());
}

int RaceManager::CheckPointIndex(const Collider& collider) {
    // Matches by address, so the number is the collider's place in the list.
    for (std::size_t i = 0; i < checkPoints.size(); ++i)
        if (checkPoints[i].Get() == &collider) return static_cast<int>(i);
    return -1;
}

Vec3 RaceManager::CheckPointPosition(int index) {
    // A bad index or a destroyed collider gives the origin, so callers cannot tell it from a gate
    // standing there.
    if (index < 0 || index >= static_cast<int>(checkPoints.size())) return Vec3(0.0f);
    Collider* c = checkPoints[static_cast<std::size_t>(index)].Get();
    return c ? c->GetTransform().Position() : Vec3(0.0f);
}

}  // namespace nova

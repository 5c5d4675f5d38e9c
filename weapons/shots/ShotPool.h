#pragma once
// The scene's stock of shots and effects: one free list per template, filled
// as shots end, so firing takes an object that already exists instead of
// building one. Objects are kept under the scene root "Shots" (which never
// moves), switched off while they wait. The pool ends with the scene.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nova {

class Template;

class ShotPool : public Component {
public:
    // The pool of the running scene, made on first use.
    static ShotPool& Scene();
    // The pool if there is one (tests).
    static ShotPool* Existing();

    // An object of template `name` at the pose, active (its OnEnable runs; its
    // particle systems that play on awake play again); null (logged once)
    // when the template cannot be loaded.
    GameObject* Take(const std::string& name, const Vec3& position, const Quat& rotation);
    // Puts an object taken from here back (switched off, parent reset); an
    // object of no pool is destroyed. `after` > 0 waits that many seconds of
    // game time first.
    void Give(GameObject& object, float after = 0.0f);
    // Builds objects of `name` ahead of their first use, until `count` wait.
    void Prewarm(const std::string& name, int count);
    // One of the waiting objects of `name`, left waiting (null when none), to
    // read its settings.
    GameObject* Spare(const std::string& name);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Figures for tests and the race report.
    int Built() const { return built_; }
    int Waiting(const std::string& name) const;
    int InUse() const;

private:
    struct Stock {
        std::shared_ptr<const Template> source;
        std::vector<Ref<GameObject>> free;
        int out = 0;
        bool failed = false;
    };
    struct Due {
        Ref<GameObject> object;
        Stock* stock;  // its stock (entries of stocks_ stay where they are)
        double at;
    };
    Stock* StockOf(const std::string& name);
    GameObject* Build(Stock& stock, const std::string& name);
    void PutBack(GameObject& object);

    std::unordered_map<std::string, Stock> stocks_;
    std::vector<Due> due_;
    std::vector<Due> dueScratch_;
    int built_ = 0;
};

// Marks an object as taken from a pool: which stock it returns to.
class PooledObject : public Component {
public:
    std::string stock;
};

}  // namespace nova

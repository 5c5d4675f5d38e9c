/*
 * Provides components whose effects tests can read back: lifecycle calls go into a shared journal,
 * updates are counted, and one component exposes many field types to reflection.
 * RegisterTestComponents has to run before any of them can be created by name through the global
 * registry.
 */
#pragma once
// Small components that record what the engine calls, for the core tests.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"

#include <string>
#include <vector>

namespace nova::test {

// One list for the whole process, even across source files. It keeps its entries between tests, so
// a test that compares the full list has to clear it first.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes one entry per lifecycle call, such as probe.Awake. The label is reflected, so several
// probes can be told apart in the journal.
class Probe : public Component {
public:
    std::string label = "probe";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Reflect(Reflector& r) override { r("label", label); }

protected:
    void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// Only frame steps; counts them.
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Adds no behaviour; it is a separate type with its own registered name, for telling a derived
// component from its base.
class DerivedProbe : public Probe {};

// Every kind of field a scene file can set.
enum class Mood { Calm, Angry, Sleepy };

// A plain struct, not a component; its own Reflect lets it be nested as a field.
struct Tuning {
    float gain = 1;
    std::vector<int> steps;
    void Reflect(Reflector& r) {
        r("gain", gain);
        r("steps", steps);
    }
};

class Fields : public Component {
public:
    int count = 0;
    float speed = 0;
    double money = 0;
    bool flag = false;
    std::string text;
    Vec3 offset{0.0f};
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<float> curve;
    std::vector<std::string> names;
    Tuning tuning;
    Ref<GameObject> target;
    Ref<Counter> counter;
    void Reflect(Reflector& r) override {
        r("count", count);
        r("speed", speed);
        r("money", money);
        r("flag", flag);
        r("text", text);
        r("offset", offset);
        r("tint", tint);
        r("mood", mood);
        r("curve", curve);
        r("names", names);
        r("tuning", tuning);
        r("target", target);
        r("counter", counter);
    }
};

// These strings are the names by which the registry knows the types, so data that refers to them
// must spell them the same way.
inline void RegisterTestComponents() {
    auto& r = ComponentRegistry::Global();
    r.Add<Probe>("Probe");
    r.Add<Counter>("Counter");
    r.Add<DerivedProbe>("DerivedProbe");
    r.Add<Fields>("Fields");
}

}  // namespace nova::test

// Names are looked up by position, so their order must match the enumerators of Mood. The array is
// static because the returned span only points to it.
template <>
struct nova::EnumNames<nova::test::Mood> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"Calm", "Angry", "Sleepy"};
        return names;
    }
};

// Objects keep whether they are active in the hierarchy; it must always equal
// the walk up their parents, whatever changed: their own flag, a parent's,
// a new parent, objects built from files with inactive parts, copies and
// destruction of parts of a tree.
#include "CoreTestSupport.h"

#include "engine/core/Random.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

bool Walked(const GameObject& o) {
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (!t->GetGameObject().ActiveSelf()) return false;
    return true;
}

void Collect(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.GetTransform().Children()) Collect(c->GetGameObject(), out);
}

std::vector<GameObject*> All(Engine& e) {
    std::vector<GameObject*> out;
    for (GameObject* r : e.Roots()) Collect(*r, out);
    return out;
}

// Counts creation callbacks, so a wrong state also shows in what the engine runs.
class Enabled : public Component {
public:
    void OnEnable() override { ++live; }
    void OnDisable() override { --live; }
    static inline int live = 0;
};

class HierarchyActiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Enabled::live = 0;
        ComponentRegistry::Global().Add<Enabled>("HierarchyEnabled");
    }
    void ExpectConsistent(const char* step) {
        int live = 0;
        for (GameObject* o : All(engine)) {
            ASSERT_EQ(o->ActiveInHierarchy(), Walked(*o)) << o->Name() << " after " << step;
            if (o->ActiveInHierarchy())
                for (const auto& c : o->Components())
                    if (dynamic_cast<Enabled*>(c.get()) && !c->IsDestroying()) ++live;
        }
        EXPECT_EQ(Enabled::live, live) << "after " << step;
    }
    Engine engine;
};

TEST_F(HierarchyActiveTest, BuiltObjectsWithInactivePartsKeepTheRightState) {
    // Inactive nodes at several depths, with active children below them.
    const Template t(nlohmann::json::parse(R"({
        "name": "Root", "components": [{"type": "HierarchyEnabled"}],
        "children": [
          {"name": "Off", "active": false, "components": [{"type": "HierarchyEnabled"}],
           "children": [{"name": "UnderOff", "components": [{"type": "HierarchyEnabled"}],
                         "children": [{"name": "Deep", "components": [{"type": "HierarchyEnabled"}]}]}]},
          {"name": "On", "children": [{"name": "OffLeaf", "active": false}]}
        ]})"),
                     "test tree");
    GameObject* a = engine.Instantiate(t);
    ASSERT_NE(a, nullptr);
    ExpectConsistent("instantiate");
    EXPECT_EQ(Enabled::live, 1);
    Transform* off = a->GetTransform().Find("Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->Find("UnderOff/Deep")->GetGameObject().ActiveInHierarchy());

    // A copy of a live tree, and a copy made under an inactive parent.
    engine.Instantiate(*a);
    ExpectConsistent("copy");
    engine.Instantiate(t, &off->GetGameObject().GetTransform());
    ExpectConsistent("copy under an inactive parent");
    off->GetGameObject().SetActive(true);
    ExpectConsistent("activating the parent of a copy");
    // Root and the first copy's root, the three parts below Off, and the root of
    // the copy under Off (its own "Off" stays off).
    EXPECT_EQ(Enabled::live, 2 + 3 + 1);
}

TEST_F(HierarchyActiveTest, RandomChangesKeepEveryObjectRight) {
    Random::Seed(3);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        Transform* parent = objects.empty() || i % 5 == 0 ? nullptr : &objects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(objects.size())))]->GetTransform();
        GameObject* o = engine.CreateObject("o" + std::to_string(i), parent);
        if (i % 3 == 0) o->AddComponent<Enabled>();
        objects.push_back(o);
    }
    ExpectConsistent("creation");
    for (int step = 0; step < 600; ++step) {
        auto all = All(engine);
        GameObject* o = all[static_cast<std::size_t>(Random::Range(0, static_cast<int>(all.size())))];
        switch (Random::Range(0, 5)) {
            case 0:
            case 1: o->SetActive(!o->ActiveSelf()); break;
            case 2: {  // a new parent (or none); one of its own children is refused
                GameObject* p = all[static_cast<std::size_t>(Random::Range(0, static_cast<int>(all.size())))];
                o->GetTransform().SetParent(Random::Range(0, 4) == 0 ? nullptr : &p->GetTransform(), Random::Range(0, 2) == 0);
                break;
            }
            case 3:  // new objects, some below inactive ones
                engine.CreateObject("n" + std::to_string(step), &o->GetTransform())->AddComponent<Enabled>();
                break;
            case 4:
                if (all.size() > 20) {
                    engine.Destroy(o);
                    engine.Step(0.02);  // frees it with its children
                }
                break;
        }
        ExpectConsistent("a change");
    }
}

}  // namespace

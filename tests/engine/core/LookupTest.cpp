/*
 * Checks the ways of finding things in a scene, by path, tag, component type, interface and system
 * class, and then how transforms treat parents and angles. The lookup tests share one small tree
 * with an active and an inactive branch, so each shows whether inactive objects count. Where the
 * engine keeps earlier answers, the tests repeat the question over several rounds and compare with
 * a plain dynamic_cast, or add something in between to expose a stale answer.
 */
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace nova;
using namespace nova::test;

namespace {

// The objects are reached through raw pointers into the engine, which is built anew for each test.
class LookupTest : public ::testing::Test {
protected:
    // HUDCanvas/HUDPanel/Rank (active), HUDCanvas/Hidden/Deep (Hidden inactive)
    void SetUp() override {
        canvas = engine.CreateObject("HUDCanvas");
        panel = engine.CreateObject("HUDPanel", &canvas->GetTransform());
        rank = engine.CreateObject("Rank", &panel->GetTransform());
        hidden = engine.CreateObject("Hidden", &canvas->GetTransform());
        deep = engine.CreateObject("Deep", &hidden->GetTransform());
        // Only Hidden's own flag is cleared. Deep stays active by itself but is inactive in the
        // hierarchy, which is the state the lookups must respect.
        hidden->SetActive(false);
        rank->SetTag("Player");
        // Both leaves carry the same tag, so a tag lookup can tell them apart only by whether they
        // are active.
        deep->SetTag("Player");
    }
    Engine engine;
    GameObject *canvas, *panel, *rank, *hidden, *deep;
};

}  // namespace

// GameObject::Find takes a path that begins with a root's name and skips inactive branches.
// Transform::Find starts at the children, so the canvas's own name must not be in the path, and it
// does reach inactive objects. Each path is therefore tried both ways.
TEST_F(LookupTest, PathsFromRootsSeeActiveObjectsPathsBelowAnObjectSeeAll) {
    struct Case {
        const char* path;
        GameObject* fromRoots;
        GameObject* belowCanvas;
    };
    const Case cases[] = {
        {"HUDCanvas/HUDPanel/Rank", rank, nullptr},
        {"HUDPanel/Rank", nullptr, rank},
        {"HUDCanvas/Hidden/Deep", nullptr, nullptr},
        {"Hidden/Deep", nullptr, deep},
        {"HUDCanvas/Nope", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameObject::Find(c.path), c.fromRoots) << c.path;
        Transform* t = canvas->GetTransform().Find(c.path);
        EXPECT_EQ(t ? &t->GetGameObject() : nullptr, c.belowCanvas) << c.path;
    }
    // This search takes a bare name at any depth and also goes below inactive objects.
    EXPECT_EQ(&canvas->GetTransform().FindRecursive("Deep")->GetGameObject(), deep);
}

TEST_F(LookupTest, TagsFindActiveObjectsOnly) {
    EXPECT_EQ(GameObject::FindWithTag("Player"), rank);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST_F(LookupTest, TypeLookupsDerivedVersusExact) {
    auto* base = rank->AddComponent<Probe>();
    auto* derived = rank->AddComponent<DerivedProbe>();
    auto* inactive = deep->AddComponent<Probe>();
    EXPECT_EQ(rank->GetComponent<Probe>(), base);
    EXPECT_EQ(rank->GetComponentExact<DerivedProbe>(), derived);
    EXPECT_EQ(rank->GetComponentExact<Probe>(), base);
    // A DerivedProbe is also a Probe, so the plain lookup returns both, while the exact one above
    // picks only the class named.
    EXPECT_EQ(rank->GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 2u) << "the inactive one is not found";
    // Here true asks for the exact class, leaving base alone; the Probe on the inactive object is
    // still left out. In GetComponentInChildren below, the same argument means including inactive
    // objects instead.
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 1u);
    EXPECT_EQ(engine.FindObjectOfType<DerivedProbe>(), derived);
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), base);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), inactive);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(false), nullptr);
    EXPECT_EQ(rank->GetComponentInParent<Probe>(), base);
    EXPECT_EQ(deep->GetComponentInParent<DerivedProbe>(), nullptr);
}

namespace {
// This interface does not derive from Component. Its virtual functions make it polymorphic, so a
// dynamic_cast can cross over to it from a Component pointer.
struct Listener {
    virtual ~Listener() = default;
    virtual int Heard() const { return 7; }
};
struct Speaker {
    virtual ~Speaker() = default;
    int volume = 3;
};
struct ListeningProbe : Component, Listener {};
// With Speaker placed first, the Component part does not lie at the start of the object, so a kept
// cast must adjust the pointer by the right amount and not merely reuse the address.
struct SpeakingListener : Speaker, Component, Listener {};  // the component not first

struct PhysicsLike : EngineSystem {};
struct AudioLike : EngineSystem {};
struct DerivedAudio : AudioLike {};
}  // namespace

// The kept answer must be the one a cast gives, on every call, for mix-ins at
// any place among the bases, and null stays null.
TEST_F(LookupTest, CachedInterfacesAnswerAsTheCastDoes) {
    Component* plain = rank->AddComponent<Probe>();
    Component* listening = rank->AddComponent<ListeningProbe>();
    Component* both = rank->AddComponent<SpeakingListener>();
    // The first round asks afresh, and the later ones must give the same from what was kept,
    // including null for a class without the interface.
    for (int round = 0; round < 3; ++round) {
        for (Component* c : {plain, listening, both}) {
            EXPECT_EQ((c->CachedInterface<Listener, 0>()), dynamic_cast<Listener*>(c));
            EXPECT_EQ((c->CachedInterface<Speaker, 1>()), dynamic_cast<Speaker*>(c));
        }
    }
    // Using the pointers goes further than comparing them: a wrong offset would call through a bad
    // table or read the wrong field.
    EXPECT_EQ((both->CachedInterface<Listener, 0>()->Heard()), 7);
    EXPECT_EQ((both->CachedInterface<Speaker, 1>()->volume), 3);
    EXPECT_EQ((plain->CachedInterface<Listener, 0>()), nullptr);
}

namespace {
// Many component classes, more than the per-type table of kept casts holds.
template <int N>
struct Filler : Component {};
// Derives from Filler<N> too, so a lookup of Filler<N> matches two components on the object and
// has to return the earlier one.
template <int N>
struct ListeningFiller : Speaker, Filler<N>, Listener {};

// The folds run one after the other, so all plain fillers come before all listening ones. With 48
// of each, Filler<47> is component 47 and ListeningFiller<0> is component 48.
template <int... N>
void AddFillers(GameObject& o, std::integer_sequence<int, N...>) {
    (o.AddComponent<Filler<N>>(), ...);
    (o.AddComponent<ListeningFiller<N>>(), ...);
}
}  // namespace

// Lookups by type keep each class's cast; the answers must be the cast's, cold
// and warm, for mix-ins anywhere among the bases and for more classes than
// the kept table holds.
TEST_F(LookupTest, TypeLookupsAnswerAsTheCastDoesForEveryClass) {
    AddFillers(*rank, std::make_integer_sequence<int, 48>{});
    rank->AddComponent<SpeakingListener>();
    std::vector<Listener*> expected;
    std::vector<Speaker*> speakers;
    // The expected lists are built in component order, because GetComponents must match them in
    // order as well as in content.
    for (int i = 0; i < rank->ComponentCount(); ++i) {
        Component* c = rank->ComponentAt(i);
        if (auto* l = dynamic_cast<Listener*>(c)) expected.push_back(l);
        if (auto* s = dynamic_cast<Speaker*>(c)) speakers.push_back(s);
    }
    // 48 listening fillers and the one SpeakingListener.
    ASSERT_EQ(expected.size(), 49u);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(rank->GetComponents<Listener>(), expected);
        EXPECT_EQ(rank->GetComponents<Speaker>(), speakers);
        EXPECT_EQ(rank->GetComponent<Listener>(), expected.front());
        EXPECT_EQ(canvas->GetComponentInChildren<Speaker>(), speakers.front());
        EXPECT_EQ(rank->GetComponent<Filler<47>>(), rank->ComponentAt(47));
        EXPECT_EQ(panel->GetComponent<Listener>(), nullptr);
    }
    EXPECT_EQ(rank->GetComponents<Listener>().back()->Heard(), 7);
    EXPECT_EQ(rank->GetComponents<Speaker>().back()->volume, 3);
}

// Lookups are kept per class; adding a system must not leave an old answer.
TEST_F(LookupTest, SystemLookupsFollowSystemsAddedLater) {
    // Asking before any system exists matters: a kept null would wrongly survive the additions
    // that follow.
    EXPECT_EQ(engine.GetSystem<PhysicsLike>(), nullptr);
    EXPECT_EQ(engine.GetSystem<AudioLike>(), nullptr);
    auto& physics = engine.AddSystem<PhysicsLike>();
    EXPECT_EQ(engine.GetSystem<PhysicsLike>(), &physics);
    EXPECT_EQ(engine.GetSystem<AudioLike>(), nullptr);
    auto& audio = engine.AddSystem<DerivedAudio>();
    EXPECT_EQ(engine.GetSystem<AudioLike>(), &audio) << "a derived system answers for its base";
    EXPECT_EQ(engine.GetSystem<DerivedAudio>(), &audio);
    EXPECT_EQ(engine.GetSystem<PhysicsLike>(), &physics);
    // The first engine is still alive with its systems, so an answer shared between engines would
    // show up here.
    Engine other;  // another engine keeps its own answers
    EXPECT_EQ(other.GetSystem<PhysicsLike>(), nullptr);
}

// Position without "local" is in world space, so it must read the same after the parent, moved and
// turned by 90 degrees, is removed and set again.
TEST_F(LookupTest, ReparentingKeepsTheWorldPoseAndSiblingOrder) {
    canvas->GetTransform().SetPosition({10, 0, 0});
    canvas->GetTransform().SetEulerAngles({0, 90, 0});
    rank->GetTransform().SetPosition({1, 2, 3});
    Vec3 before = rank->GetTransform().Position();
    rank->GetTransform().SetParent(nullptr);
    EXPECT_NEAR(glm::distance(rank->GetTransform().Position(), before), 0.0f, 1e-4f);
    rank->GetTransform().SetParent(&canvas->GetTransform());
    EXPECT_NEAR(glm::distance(rank->GetTransform().Position(), before), 0.0f, 1e-4f);
    // The canvas still has HUDPanel and Hidden, and the returning child goes to the end, at index
    // 2.
    EXPECT_EQ(rank->GetTransform().SiblingIndex(), 2);
    rank->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(canvas->GetTransform().GetChild(0), &rank->GetTransform());
    // Rank is now a child of the canvas, so making it the canvas's parent would close a loop;
    // SetParent refuses and returns false.
    EXPECT_FALSE(canvas->GetTransform().SetParent(&rank->GetTransform())) << "no cycles";
}

TEST(TransformConventions, EulerOrderAndAxes) {
    Engine engine;
    Transform& t = engine.CreateObject("T")->GetTransform();
    t.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(t.Forward().x, 1.0f, 1e-5f) << "a positive yaw turns right";
    t.SetEulerAngles({30, 0, 0});
    // Thirty degrees of pitch gives a forward y of -sin(30) = -0.5.
    EXPECT_LT(t.Forward().y, -0.4f) << "a positive pitch puts the nose down";
    t.SetEulerAngles({10, 20, 30});
    Vec3 e = t.EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    t.SetEulerAngles({-10, -20, -30});
    e = t.EulerAngles();
    EXPECT_NEAR(e.x, 350, 1e-3) << "read back in [0, 360)";
    EXPECT_NEAR(e.y, 340, 1e-3);
    EXPECT_NEAR(e.z, 330, 1e-3);
    // z first, then x, then y: the roll happens about the ship's own forward axis.
    Quat q = Rotation::Euler(0, 90, 45);
    // In a quaternion product the right factor acts first, so the roll about forward happens
    // before the yaw turns the result.
    Quat expected = Rotation::AngleAxis(90, Axis::Up) * Rotation::AngleAxis(45, Axis::Forward);
    EXPECT_NEAR(Rotation::Angle(q, expected), 0.0f, 1e-3f);
}

/*
 * Takes scenes and templates from JSON text on disk to live objects and checks what arrives, what
 * survives a switch and what a broken file leaves untouched. A test writes its files into a
 * temporary content folder, starts a load, steps the engine until the load is ready or has failed,
 * then steps once more to let it activate. Some tests activate at once instead and need no
 * waiting. Callback order is read from a journal shared by the whole process, which is why it is
 * cleared before the events of interest.
 */
#include "CoreTestSupport.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace nova;
using namespace nova::test;
namespace fs = std::filesystem;

namespace {

// The engine is a member, so it exists before SetUp runs and is destroyed only after TearDown has
// restored the content root and removed the folder. Each test gets a new fixture and with it an
// empty engine.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Journal().clear();
        // The process id keeps test processes running side by side out of each other's folders;
        // tests within one process reuse the name after TearDown has removed the folder.
        dir = fs::temp_directory_path() / ("nova-scenes-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        // The root is global state, so it has to be read before it is replaced for TearDown to put
        // it back.
        previousRoot = ContentPath::Root();
        ContentPath::SetRoot(dir.string());
        // The template cache outlives a test; without this a template of the same name from an
        // earlier test could be served instead of the file written here.
        Template::ClearCache();
    }
    void TearDown() override {
        ContentPath::SetRoot(previousRoot);
        Template::ClearCache();
        fs::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // a load may start right after. An existing file is replaced, and the subfolder has to exist
    // already.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    }
    // Steps until the load waits at 90 % or has ended, as a failed one does. The real sleep gives
    // the file reader time that simulated seconds do not. It gives up silently after 200 rounds,
    // so callers check the result themselves, and they step once more because a load at 90 % is
    // not active yet.
    void Settle(const std::shared_ptr<SceneLoadOperation>& op) {
        for (int i = 0; i < 200 && op->progress < 0.9f && !op->isDone; ++i) {
            engine.Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    fs::path dir;
    std::string previousRoot;
    Engine engine;
};

// One object carries a field of each supported kind. Its references are paths from a root object
// down, such as HUDCanvas/HUDPanel/Rank, and name either an object or a component on it.
const char* kRaceScene = R"({"objects": [
  {"name": "Director", "components": [{"type": "Probe", "label": "director"}]},
  {"name": "HUDCanvas", "children": [
     {"name": "HUDPanel", "children": [{"name": "Rank", "components": [{"type": "Counter"}]}]}]},
  {"name": "Setup", "tag": "EndingGame", "layer": 0, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Fields", "count": 3, "speed": 2.5, "money": 1e12, "flag": true, "text": "İstanbul 星",
     "offset": [1, 2, 3], "tint": "#FF8400FF", "mood": "Sleepy", "curve": [0, 0.5, 1], "names": ["a", "b"],
     "tuning": {"gain": 2, "steps": [1, 2, 3]},
     "target": "HUDCanvas/HUDPanel", "counter": "HUDCanvas/HUDPanel/Rank"}]}
]})";

}  // namespace

TEST_F(SceneTest, LoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Write("scenes/Race.json", kRaceScene);
    auto op = engine.Scenes().LoadSceneAsync("Race");
    // Has to be cleared before the first step, or the scene could activate as soon as its file is
    // read.
    op->allowSceneActivation = false;
    Settle(op);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    // Further frames must not creep past the hold or let any of the new scene's objects be found.
    engine.RunFrames(5, 0.01);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("Director"), nullptr);
    op->allowSceneActivation = true;
    engine.Step(0.01);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Race");
    EXPECT_NE(GameObject::Find("HUDCanvas/HUDPanel/Rank"), nullptr);
}

// A fixed-clock run waits for the file instead of letting frames race the
// reader: one frame after the call the load is at 90 %, and with activation
// allowed the scene is there on the first frame.
TEST_F(SceneTest, WaitingForFilesTakesTheSameFramesWhateverTheLoad) {
    // Big enough that the reader is still busy when the first frame ends.
    std::string big = R"({"objects": [{"name": "Director", "components": [{"type": "Probe", "label": "d"}]})";
    for (int i = 0; i < 40000; ++i) big += R"(, {"name": "Rock", "position": [1, 2, 3], "rotation": [0, 90, 0]})";
    Write("scenes/Big.json", big + "]}");
    engine.Scenes().SetWaitForFiles(true);
    auto held = engine.Scenes().LoadSceneAsync("Big");
    held->allowSceneActivation = false;
    // A single step without Settle: the frame itself has to wait for the reader, however long the
    // file takes.
    engine.Step(0.01);
    EXPECT_FLOAT_EQ(held->progress, 0.9f);
    held->allowSceneActivation = true;
    engine.Step(0.01);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Big");

    Write("scenes/Race.json", kRaceScene);
    engine.Scenes().LoadScene("Race");
    engine.Step(0.01);
    EXPECT_NE(GameObject::Find("HUDCanvas/HUDPanel/Rank"), nullptr);
}

TEST_F(SceneTest, FieldsOfEveryKindAndReferencesByPath) {
    Write("scenes/Race.json", kRaceScene);
    ASSERT_TRUE(engine.Scenes().ActivateNow("Race"));
    GameObject* setup = GameObject::FindWithTag("EndingGame");
    ASSERT_NE(setup, nullptr);
    auto* f = setup->GetComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->count, 3);
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    // A float cannot hold 1e12 exactly and would give 999999995904, so this also shows that the
    // value is kept in double precision on its way in.
    EXPECT_DOUBLE_EQ(f->money, 1e12);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->text, "İstanbul 星");
    EXPECT_EQ(f->offset, Vec3(1, 2, 3));
    // The green byte of #FF8400FF is 0x84 = 132, and 132 / 255 is about 0.518.
    EXPECT_NEAR(f->tint.g, 0x84 / 255.0f, 1e-6);
    EXPECT_EQ(f->mood, Mood::Sleepy);
    EXPECT_EQ(f->curve, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(f->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(f->tuning.gain, 2);
    EXPECT_EQ(f->tuning.steps.size(), 3u);
    EXPECT_EQ(f->target.Get(), GameObject::Find("HUDCanvas/HUDPanel"));
    EXPECT_EQ(f->counter.Get(), GameObject::Find("HUDCanvas/HUDPanel/Rank")->GetComponent<Counter>());
    // The file's yaw of 90 degrees swings the forward axis onto x.
    EXPECT_NEAR(setup->GetTransform().Forward().x, 1.0f, 1e-5f);
}

TEST_F(SceneTest, PersistentObjectsSurviveALoadAndReloadingRebuildsTheScene) {
    Write("scenes/A.json", R"({"objects": [{"name": "Keeper", "persistent": true,
        "components": [{"type": "Probe", "label": "keeper"}]}, {"name": "Local"}]})");
    Write("scenes/B.json", R"({"objects": [{"name": "OnlyInB", "components": [{"type": "Probe", "label": "b"}]}]})");
    ASSERT_TRUE(engine.Scenes().ActivateNow("A"));
    GameObject* keeper = GameObject::Find("Keeper");
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show; the checks
    // below rely on that.
    Ref<GameObject> keep(keeper);
    Settle(engine.Scenes().LoadSceneAsync("B"));
    engine.Step(0.01);
    EXPECT_TRUE(keep);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
    GameObject* b1 = GameObject::Find("OnlyInB");
    ASSERT_NE(b1, nullptr);
    Ref<GameObject> first(b1);
    // Drops the events of the first build, so the counts at the end cover the reload alone: one
    // destruction and one creation.
    Journal().clear();
    engine.Scenes().ReloadActiveScene();
    // The old object stays until the reloaded scene replaces it, so its Ref going false marks the
    // switch. The limit of 1000 rounds keeps a reload that never finishes from hanging the test.
    for (int i = 0; i < 1000 && first; ++i) {
        engine.Step(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("OnlyInB"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "B");
    auto& j = Journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.Awake"), 1);
}

TEST_F(SceneTest, MalformedFilesNameTheFileObjectAndFieldAndKeepTheOldScene) {
    struct Case {
        const char* what;
        const char* text;
        const char* mustMention;
    };
    // Each case pairs a broken file with a piece of text its error has to contain, so that the
    // message leads to the faulty spot: curve[1] is the second element of the list, counted from
    // zero.
    const Case cases[] = {
        {"bad JSON", R"({"objects": [ {"name": "X", })", "malformed JSON"},
        {"unknown component", R"({"objects": [{"name": "X", "components": [{"type": "Warp"}]}]})", "'Warp'"},
        {"wrong field type", R"({"objects": [{"name": "X", "components": [{"type": "Fields", "count": "many"}]}]})",
         "field 'count'"},
        {"wrong list element", R"({"objects": [{"name": "X", "components": [{"type": "Fields", "curve": [1, "x"]}]}]})",
         "curve[1]"},
        {"dangling reference",
         R"({"objects": [{"name": "X", "components": [{"type": "Fields", "target": "Nowhere/Else"}]}]})",
         "Nowhere/Else"},
        {"unknown field", R"({"objects": [{"name": "X", "components": [{"type": "Fields", "cuont": 1}]}]})", "cuont"},
        {"unknown enum name", R"({"objects": [{"name": "X", "components": [{"type": "Fields", "mood": "Happy"}]}]})",
         "Happy"},
        {"bad layer", R"({"objects": [{"name": "X", "layer": "NoSuchLayer"}]})", "layer"},
        {"missing template", R"({"objects": [{"name": "X", "template": "Ghost"}]})", "Ghost"},
        {"not a scene", R"(42)", "objects"},
        {"number no double holds", R"({"objects": [{"name": "X", "components": [{"type": "Fields", "count": 1e999}]}]})",
         "number overflow"},
        {"template with a number no double holds", R"({"objects": [{"name": "X", "template": "Huge"}]})", "'Huge'"},
    };
    // Serves the last case above. A double ends near 1.8e308, so -1e999 cannot be read, and the
    // fault lies in the template rather than in the scene that uses it.
    Write("templates/Huge.json", R"({"name": "H", "position": [0, -1e999, 0]})");
    Write("scenes/Good.json", R"({"objects": [{"name": "Survivor", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(engine.Scenes().ActivateNow("Good"));
    for (const auto& c : cases) {
        Write("scenes/Bad.json", c.text);
        LogCapture log;
        // Survivor's own Awake came with the activation of Good; clearing keeps it out of the
        // search for Awake below.
        Journal().clear();
        auto op = engine.Scenes().LoadSceneAsync("Bad");
        Settle(op);
        engine.Step(0.01);
        EXPECT_TRUE(op->isDone) << c.what;
        EXPECT_NE(op->error.find(c.mustMention), std::string::npos) << c.what << ": " << op->error;
        EXPECT_NE(op->error.find("Bad.json"), std::string::npos) << c.what << ": " << op->error;
        EXPECT_NE(GameObject::Find("Survivor"), nullptr) << c.what;
        EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Good");
        EXPECT_TRUE(log.contains("Bad", LogLevel::Error)) << c.what;
        for (const auto& e : Journal()) EXPECT_EQ(e.find("Awake"), std::string::npos) << c.what << " ran " << e;
    }
    EXPECT_EQ(engine.Roots().size(), 1u) << "nothing of the broken files is left behind";
    LogCapture log;
    // The loop has already asked for Huge through a scene; emptying the cache makes this load
    // start from the file again.
    Template::ClearCache();
    EXPECT_EQ(Template::Load("Huge"), nullptr);
    EXPECT_TRUE(log.contains("Huge.json: malformed JSON", LogLevel::Error)) << "the template's own file is named";
}

TEST_F(SceneTest, TemplatesKeepChildNamesAndCopiesKeepInternalReferences) {
    Write("templates/Ship.json", R"({"name": "Ship", "tag": "Enemy", "components": [
        {"type": "Fields", "target": "RollRotater/Model", "counter": "Colliders/CheckCollider"}],
      "children": [
        {"name": "RollRotater", "children": [{"name": "Model"}]},
        {"name": "Colliders", "children": [{"name": "CheckCollider", "components": [{"type": "Counter"}]}]}]})");
    // The paths inside the template start below its own root, so they still resolve when the ship
    // is placed under Field.
    auto t = Template::Load("Ship");
    ASSERT_NE(t, nullptr);
    GameObject* parent = engine.CreateObject("Field");
    GameObject* ship = engine.Instantiate(*t, {5, 0, 0}, Rotation::Euler(0, 180, 0), &parent->GetTransform());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Tag(), "Enemy");
    EXPECT_NEAR(ship->GetTransform().Position().x, 5.0f, 1e-5f);
    auto* f = ship->GetComponent<Fields>();
    EXPECT_EQ(f->target.Get(), &ship->GetTransform().Find("RollRotater/Model")->GetGameObject());

    // Changed after instantiation, so the copy shows 42 only if it is taken from the live object
    // and not from the template.
    f->speed = 42;
    GameObject* copy = engine.Instantiate(*ship, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* cf = copy->GetComponent<Fields>();
    EXPECT_FLOAT_EQ(cf->speed, 42);
    // Both trees hold the same names, so the lookup goes through the copy's own transform; a
    // global search could find the original's Model.
    EXPECT_EQ(cf->target.Get(), &copy->GetTransform().Find("RollRotater/Model")->GetGameObject())
        << "a reference inside the copied tree points into the copy";
    EXPECT_EQ(cf->counter.Get(), copy->GetTransform().Find("Colliders/CheckCollider")->GetGameObject().GetComponent<Counter>());
}

TEST_F(SceneTest, CreationCallbacksOfALoadedSceneAllRunBeforeAnyStart) {
    Write("scenes/Order.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    ASSERT_TRUE(engine.Scenes().ActivateNow("Order"));
    engine.Step(0.01);
    // Awake and OnEnable run as a pair for each object in file order, and a.Start comes fifth,
    // after b's pair as well. The slice needs at least four journal entries.
    std::vector<std::string> firstFour(Journal().begin(), Journal().begin() + 4);
    EXPECT_EQ(firstFour, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(Journal()[4], "a.Start");
}

TEST_F(SceneTest, SceneBuiltInCodeAndTheActiveName) {
    // A builder stands in for a file: no Generated.json is written, yet the name loads through the
    // same call and operation as a scene on disk.
    engine.Scenes().RegisterBuilder("Generated", [](Engine& e) { e.CreateObject("Built")->AddComponent<Counter>(); });
    auto op = engine.Scenes().LoadSceneAsync("Generated");
    Settle(op);
    engine.Step(0.01);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->error.empty());
    EXPECT_NE(GameObject::Find("Built"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Generated");
}

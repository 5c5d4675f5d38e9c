/*
 * Starts a GameController in a real Engine over a scratch data folder and compares what the
 * controller holds in memory with what SaveFiles reads back from disk. A test first puts the fake
 * language, the fake API level and any stored files in place and then calls StartController, which
 * adds the component and runs one engine step. To play a restart, a test destroys the controller
 * or the whole Engine and starts another on the same folder. The fakes, the shader keywords and
 * the quality level are reached through static calls, so the fixture sets its fakes before a test
 * and resets them afterwards.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderKeywords.h"
#include "engine/services/SocialService.h"
#include "state/GameController.h"
#include "state/save/SaveFiles.h"
#include "tests/state/save/SaveSamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace nova;
namespace fs = std::filesystem;

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart, as in "nova-gc-4711-LanguageTextsAndNumbers".
        dir = fs::temp_directory_path() / ("nova-gc-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so an aborted run may have left a folder of this name. Its saves
        // would turn a first-run test into a load test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppServices::SetPersistentDataPath(dir.string());
        AppServices::FakeSystemLanguage("English");
        // No API level is a case of its own, not zero: the graphics test expects it to give High,
        // as level 24 does.
        AppServices::FakeApiLevel(std::nullopt);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, so whatever its objects do while being destroyed still finds the
        // fake path and an existing folder.
        engine.reset();
        AppServices::ResetForTests();
        fs::remove_all(dir);
    }
    // The returned pointer is not owned by the test and dangles once the engine is reset or the
    // object destroyed. Call this only when no other controller is alive, because a second one
    // destroys itself during the step.
    GameController* StartController(const std::string& name = "GameController") {
        auto* gc = engine->CreateObject(name)->AddComponent<GameController>();
        engine->Step(0.02);
        return gc;
    }
    fs::path dir;
    // Held by pointer so that a test can replace the engine halfway while the folder stays.
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(GameControllerTest, FirstRunWithGermanSystemCreatesEnglishSettingsAndNoProgressFile) {
    // Replaces the fixture's "English" and has to come before the start. With English as the
    // system language, the check below could not tell a fallback from a plain copy.
    AppServices::FakeSystemLanguage("German");
    GameController* gc = StartController();
    // Settings are written on the first start, while progress stays off the disk until something
    // saves it.
    EXPECT_TRUE(SaveFiles::SettingsFileExists(dir.string()));
    EXPECT_FALSE(SaveFiles::ProgressFileExists(dir.string()));
    auto settings = SaveFiles::LoadSettings(dir.string());
    ASSERT_TRUE(settings.record);
    EXPECT_EQ(settings.record->gameSettings.gameLanguage, std::optional<std::string>("English"));
    EXPECT_DOUBLE_EQ(gc->totalCoins, 1000);
    EXPECT_DOUBLE_EQ(gc->totalDiamond, 4);
    ASSERT_FALSE(gc->worldData.empty());
    EXPECT_TRUE(gc->worldData[0].levelData[0].LevelButtonInteractable);
    EXPECT_FALSE(gc->worldData[0].levelData[1].LevelButtonInteractable);
    EXPECT_TRUE(gc->shipData[0].IsPurchased);
    EXPECT_FALSE(gc->shipData[1].IsPurchased);
    EXPECT_EQ(gc->worldData.size(), gc->Config().levelAsset.worlds.size());
    EXPECT_EQ(gc->medalsData.size(), gc->Config().medalAsset.medals.size());
    // The star total is expected to equal the number of missions in the configuration. Two levels
    // of three missions each would give 6, so the test survives a change of the level assets.
    int missions = 0;
    for (const auto& w : gc->Config().levelAsset.worlds)
        for (const auto& l : w.levels) missions += static_cast<int>(l.missions.size());
    EXPECT_EQ(gc->totalStars, missions);
    // Both keywords are checked because they are separate switches: enabling one says nothing
    // about the other.
    EXPECT_TRUE(ShaderKeywords::IsKeywordEnabled("_SmoothAoOn"));
    EXPECT_FALSE(ShaderKeywords::IsKeywordEnabled("_SmoothAoOff"));
    EXPECT_EQ(gc->culture.Name(), "en-US");
}

TEST_F(GameControllerTest, StoredFrenchIsRepairedToEnglishAndSaved) {
    PlayerGameSettings stored;
    stored.gameSettings.gameLanguage = std::string("French");
    // A second stored value tells a repair of the language alone from a fallback to a whole
    // default record.
    stored.gameSettings.cameraFar = 70;
    ASSERT_TRUE(SaveFiles::SaveSettings(dir.string(), stored));
    GameController* gc = StartController();
    EXPECT_EQ(gc->gameSettings.gameLanguage, std::optional<std::string>("English"));
    EXPECT_FLOAT_EQ(gc->gameSettings.cameraFar, 70) << "the rest of the stored settings is kept";
    // Reading the file again shows that the repair reached the disk and not just the running
    // controller.
    EXPECT_EQ(SaveFiles::LoadSettings(dir.string()).record->gameSettings.gameLanguage,
              std::optional<std::string>("English"));
}

TEST_F(GameControllerTest, FirstRunGraphicsFollowTheApiLevel) {
    struct Case {
        std::optional<int> level;
        GraphicsQuality quality;
        VisualEffects effects;
    };
    // 23 and 24 are the two sides of the boundary: 23 still gets Normal with Close, 24 is the
    // first to get High with Open.
    const Case cases[] = {{23, GraphicsQuality::Normal, VisualEffects::Close},
                          {24, GraphicsQuality::High, VisualEffects::Open},
                          {std::nullopt, GraphicsQuality::High, VisualEffects::Open}};
    for (const auto& c : cases) {
        // Each case has to be a first run. Settings saved by the case before would be loaded, and
        // the new API level would not be what decides.
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppServices::FakeApiLevel(c.level);
        // Assigning the new engine directly would build it while the old one still lives. The
        // reset makes sure the old controller is gone before the next one starts.
        engine.reset();
        engine = std::make_unique<Engine>();
        GameController* gc = StartController();
        auto settings = SaveFiles::LoadSettings(dir.string());
        ASSERT_TRUE(settings.record);
        EXPECT_EQ(settings.record->gameSettings.graphicsQuality, c.quality) << c.level.value_or(-1);
        EXPECT_EQ(settings.record->gameSettings.visualEffects, c.effects) << c.level.value_or(-1);
        EXPECT_EQ(gc->gameSettings.graphicsQuality, c.quality);
        // The renderer follows the setting from the start: engine level 1 and the
        // cheap ambient term for Normal, level 2 and the smooth one for High.
        const bool high = c.quality == GraphicsQuality::High;
        EXPECT_EQ(QualitySettings::CurrentIndex(), high ? 2 : 1) << c.level.value_or(-1);
        EXPECT_EQ(ShaderKeywords::IsKeywordEnabled("_SmoothAoOn"), high);
        EXPECT_EQ(ShaderKeywords::IsKeywordEnabled("_SmoothAoOff"), !high);
    }
}

TEST_F(GameControllerTest, SecondControllerDestroysItselfAndTheFirstKeepsItsValues) {
    GameController* first = StartController("First");
    // Differs from the 1000 coins of a new career, so a reset or a swap of the instance would
    // show.
    first->totalCoins = 4321;
    // A Ref turns false when its object is destroyed, so it can be asked after the step, when a
    // raw pointer might dangle.
    Ref<GameObject> firstObject(&first->GetGameObject());
    EXPECT_TRUE(first->GetGameObject().IsPersistent());
    // StartController would run the step before returning, too late to take a Ref to an object
    // that is destroyed in it.
    auto* second = engine->CreateObject("Second")->AddComponent<GameController>();
    Ref<GameObject> secondObject(&second->GetGameObject());
    engine->Step(0.02);
    EXPECT_FALSE(secondObject);
    EXPECT_TRUE(firstObject);
    EXPECT_EQ(GameController::Instance(), first);
    EXPECT_DOUBLE_EQ(GameController::Instance()->totalCoins, 4321);
}

TEST_F(GameControllerTest, SaveAndLoadMergeWithTheConfiguration) {
    {
        GameController* gc = StartController();
        gc->totalCoins = 2500.5;
        gc->UserName = std::string("Çağrı");
        gc->worldData[0].levelData[1].LevelButtonInteractable = true;
        gc->worldData[0].levelData[0].CompletedMissions = {true, false, true};
        gc->shipData[1].IsPurchased = true;
        gc->medalsData[0].medalsAchieved[0].IsMedalAchieved = true;
        // An older game knew one world less and one ship less.
        PlayerData older = *gc;
        // The copy is shortened, not the controller, so the saved file lacks a world and a ship
        // that the configuration still has.
        older.worldData.pop_back();
        older.shipData.pop_back();
        ASSERT_TRUE(SaveFiles::SaveProgress(dir.string(), older));
        // The running controller must be gone before the next start, or the new one would be the
        // duplicate and destroy itself.
        engine->Destroy(&gc->GetGameObject());
        engine->Step(0.02);
    }
    GameController* gc = StartController();
    EXPECT_DOUBLE_EQ(gc->totalCoins, 2500.5);
    EXPECT_EQ(gc->UserName, std::optional<std::string>("Çağrı"));
    EXPECT_TRUE(gc->worldData[0].levelData[1].LevelButtonInteractable);
    EXPECT_EQ(gc->worldData[0].levelData[0].CompletedMissions, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(gc->shipData[1].IsPurchased);
    EXPECT_TRUE(gc->medalsData[0].medalsAchieved[0].IsMedalAchieved);
    EXPECT_EQ(gc->worldData.size(), gc->Config().levelAsset.worlds.size()) << "the new world gets a fresh record";
    // The last world is the one cut from the file. Its first level starts locked, unlike that of
    // world 0, which a new career opens.
    EXPECT_FALSE(gc->worldData.back().levelData[0].LevelButtonInteractable);
    EXPECT_FALSE(gc->shipData.back().IsPurchased);
}

TEST_F(GameControllerTest, LanguageTextsAndNumbers) {
    PlayerGameSettings stored;
    stored.gameSettings.gameLanguage = std::string("Turkish");
    ASSERT_TRUE(SaveFiles::SaveSettings(dir.string(), stored));
    GameController* gc = StartController();
    ASSERT_NE(gc->LMan, nullptr);
    EXPECT_FALSE(gc->LMan->getString("WrongWay").empty());
    // Turkish groups thousands with dots, so this fails if the culture stays English, which would
    // give 1,234,567.
    EXPECT_EQ(gc->culture.FormatN0(1234567.0), "1.234.567");
    EXPECT_EQ(gc->AddOrdinal(0), "0.");
    LogCapture log;
    EXPECT_EQ(gc->LMan->getString("NoSuchKey"), "");
    EXPECT_EQ(gc->LMan->getString("NoSuchKey"), "");
    EXPECT_EQ(log.count(LogLevel::Error), 2) << "the missing key is logged at every lookup";
}

TEST_F(GameControllerTest, DamagedSettingsFileIsMovedAsideAndDefaultsAreSavedAgain) {
    {
        std::ofstream out(SaveFiles::SettingsPath(dir.string()), std::ios::binary);
        out << "not a save file at all";
    }
    // Capturing has to begin before the start, since the damage is reported while the settings are
    // loaded.
    LogCapture log;
    GameController* gc = StartController();
    EXPECT_EQ(gc->gameSettings.graphicsQuality, GraphicsQuality::High);
    EXPECT_TRUE(fs::exists(SaveFiles::SettingsPath(dir.string()) + ".unreadable"));
    EXPECT_TRUE(log.contains("unreadable"));
}

TEST_F(GameControllerTest, NullListsAreRepairedLikeShortOnesAndTheRestIsKept) {
    // The runtime writes a null list for a record never filled; the career around it stays.
    GameController* gc = StartController();
    PlayerData career = *gc;
    career.totalCoins = 12345;
    career.totalGamesPlayed = 57;
    career.UserName = std::string("Ada");
    // The file built below nulls the levels of world 1, so a second world has to exist. The marker
    // values go into world 0, which keeps its levels.
    ASSERT_GE(career.worldData.size(), 2u);
    career.worldData[0].levelData[1].LevelButtonInteractable = true;
    career.worldData[0].levelData[0].CompletedMissions = std::vector<bool>{true, true, false};
    const auto bytes = test::nullListsFile(career);
    {
        std::ofstream out(SaveFiles::ProgressPath(dir.string()), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    engine.reset();
    engine = std::make_unique<Engine>();
    LogCapture log;
    gc = StartController();
    EXPECT_FALSE(fs::exists(SaveFiles::ProgressPath(dir.string()) + ".unreadable")) << "not taken as damaged";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_DOUBLE_EQ(gc->totalCoins, 12345);
    EXPECT_EQ(gc->totalGamesPlayed, 57);
    EXPECT_EQ(gc->UserName, std::optional<std::string>("Ada"));
    EXPECT_TRUE(gc->worldData[0].levelData[1].LevelButtonInteractable);
    EXPECT_EQ(gc->worldData[0].levelData[0].CompletedMissions, (std::vector<bool>{true, true, false}));
    // The null lists come back as configured.
    EXPECT_EQ(gc->worldData[1].levelData.size(), gc->Config().levelAsset.worlds[1].levels.size());
    EXPECT_EQ(gc->shipData.size(), gc->Config().garageAsset.spaceShips.size());
    // The file has no ship list, so this purchase can only come from the rebuilt defaults.
    EXPECT_TRUE(gc->shipData[0].IsPurchased);
    EXPECT_EQ(gc->medalsData.size(), gc->Config().medalAsset.medals.size());
}

/*
 * Runs the one game-wide object that holds the configuration, the player's progress, the settings
 * and the text tools. Awake claims the single place and takes the configuration; Start builds
 * fresh progress from it, lays the saved data over that, then sets up language, font and graphics.
 * The order matters, because loading fits a save into the fresh lists, and the text methods use
 * the language table and font sizes that Start prepares. Saving and loading share one session tied
 * to the data folder.
 */
#include "state/GameController.h"

#include "engine/core/InstanceLookup.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/widgets/Text.h"
#include "state/GraphicsQualityLevels.h"
#include "state/config/ConfigLoader.h"
#include "state/save/ProgressShape.h"
#include "state/save/SaveFiles.h"
#include "state/save/SaveRepair.h"
#include "state/save/SaveSession.h"
#include "state/text/GameLanguage.h"
#include "state/text/TextHelpers.h"

namespace nova {
namespace {
Ref<GameController> gInstance;
std::shared_ptr<ConfigAssets> gTestConfig;

// Returns the test configuration if one is set, else the one loaded earlier, else reads the files.
// A failed load gives an empty configuration rather than null, and it is not cached, so the next
// call tries the files again.
std::shared_ptr<ConfigAssets> LoadConfig() {
    if (gTestConfig) return gTestConfig;
    static std::shared_ptr<ConfigAssets> loaded;
    if (loaded) return loaded;
    ConfigLoadResult result = ConfigLoader::LoadAll(ContentPath::Root());
    if (!result.ok()) {
        Log::error("The configuration could not be loaded: {}", result.error);
        return std::make_shared<ConfigAssets>();
    }
    loaded = std::make_shared<ConfigAssets>(std::move(*result.assets));
    return loaded;
}

// A null language counts as unsupported, so callers need no check of their own.
bool IsSupportedLanguage(const NullableString& language) {
    return language && (*language == "English" || *language == "Turkish" || *language == "ChineseSimplified");
}

std::string LanguageOr(const NullableString& language, const char* fallback) {
    return language ? *language : std::string(fallback);
}
}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

// Affects controllers whose Awake runs afterwards; one that is already awake keeps the
// configuration it took. Passing null goes back to the files.
void GameController::UseConfigForTests(std::shared_ptr<ConfigAssets> config) { gTestConfig = std::move(config); }

GameController* GameController::Instance() {
    // The filter skips duplicates, which can still exist for a while after Awake has asked for
    // their destruction.
    return FindRegisteredInstance(gInstance, [](const GameController& g) { return !g.IsDuplicate(); });
}

void GameController::Reflect(Reflector& r) {
    r("gameDefaultFont", gameDefaultFont);
    r("currentFont", currentFont);
    r("fontSizeIncrementAmount", fontSizeIncrementAmount);
    r("fontSizeChangingAmount", fontSizeChangingAmount);
}

void GameController::Awake() {
    GameController* registered = gInstance.Get();
    // A registered controller that is already being destroyed no longer counts, so a new one may
    // take its place.
    if (!registered || registered->IsDestroying()) {
        Engine::Get().DontDestroyOnLoad(&GetGameObject());
        gInstance = this;
    } else if (registered != this) {
        // Start checks this flag, so a duplicate never builds progress or touches the save files.
        // It also returns here before taking a configuration, which leaves its asset pointers
        // unset by Awake.
        duplicate_ = true;
        Engine::Get().Destroy(&GetGameObject());
        return;
    }
    config_ = LoadConfig();
    // These pointers lead into the object config_ holds, so they must be set again whenever
    // config_ is replaced.
    levelAsset = &config_->levelAsset;
    garageAsset = &config_->garageAsset;
    medalAsset = &config_->medalAsset;
    enemyNamesAsset = &config_->enemyNamesAsset;
    trackSettingsAsset = &config_->trackSettingsAsset;
}

void GameController::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the real controller.
    if (gInstance.Get() == this) gInstance.Reset();
}

void GameController::Start() {
    if (duplicate_) return;
    // Must come before Load, which measures the save against these lists and keeps their entries
    // where the save has none.
    BuildProgressFromConfig();
    // On the first run the language and graphics choices are written out before Load, so the
    // settings it reads back are these.
    if (!Saves().SettingsFileExists()) {
        std::string system = AppServices::SystemLanguage();
        gameSettings.gameLanguage = IsSupportedLanguage(system) ? system : std::string("English");
        SetFirstGraphicSettings();
        SaveGameSettings();
    }
    Load();
    // Catches a null or unknown language from the file and stores the correction, so the warning
    // does not return on the next start.
    if (!IsSupportedLanguage(gameSettings.gameLanguage)) {
        Log::warning("Stored language \"{}\" is not one of the game's; using English",
                     LanguageOr(gameSettings.gameLanguage, "null"));
        gameSettings.gameLanguage = std::string("English");
        SaveGameSettings();
    }
    DetectGameLanguageFont();
    SetGameLanguage();
    SetGameNumberFormat();
    GraphicsQualityLevels::Apply(gameSettings.graphicsQuality);
}

void GameController::BuildProgressFromConfig() {
    // Clearing first lets the method run again without doubling the lists or the star total.
    worldData.clear();
    shipData.clear();
    medalsData.clear();
    totalStars = 0;
    for (const Worlds& w : levelAsset->worlds) {
        WorldData world;
        world.WorldName = w.worldName;
        for (const Levels& l : w.levels) {
            world.levelData.push_back(SaveRepair::FreshLevel(NullableString(l.levelName)));
            // One star per mission: two levels with three missions each add 6.
            totalStars += static_cast<int>(l.missions.size());
        }
        worldData.push_back(std::move(world));
    }
    // Fresh progress opens the first level of the first world; the checks keep an empty
    // configuration from being indexed.
    if (!worldData.empty() && !worldData[0].levelData.empty()) worldData[0].levelData[0].LevelButtonInteractable = true;
    for (const SpaceShips& s : garageAsset->spaceShips) {
        ShipData ship;
        ship.ShipMeshModelName = s.shipMeshModelName;
        ship.ShipIndex = s.shipIndex;
        ship.ShipDesiredSpeed = s.shipDesiredSpeed;
        ship.ShipDurability = s.shipDurability;
        ship.ShipStrike = s.shipStrike;
        ship.ShipWeaponTime = s.shipWeaponTime;
        shipData.push_back(std::move(ship));
    }
    if (!shipData.empty()) shipData[0].IsPurchased = true;
    for (const Medals& m : medalAsset->medals) {
        MedalsData category;
        category.medalType = m.medalType;
        // Tiers are added in configuration order, because Load matches categories and tiers by
        // position, not by name.
        for (const MedalFeatures& f : m.medalFeatures) {
            MedalsData::MedalAchievements tier;
            tier.MedalName = f.medalName;
            category.medalsAchieved.push_back(std::move(tier));
        }
        medalsData.push_back(std::move(category));
    }
}

std::string GameController::DataFolder() const { return AppServices::PersistentDataPath(); }

// Opens the session on first use and replaces it when the data folder has changed. A reference
// from an earlier call is dead after such a change, so fetch it anew instead of keeping it.
SaveSession& GameController::Saves() {
    const std::string folder = DataFolder();
    if (!saves_ || saves_->Folder() != folder) {
        saves_.reset();  // lets go of the old folder first
        saves_ = std::make_unique<SaveSession>(folder);
    }
    return *saves_;
}

void GameController::Save() {
    // Binds to the PlayerData part of this object without copying it.
    const PlayerData& record = *this;
    Saves().SaveProgress(record);
}

void GameController::SaveGameSettings() {
    PlayerGameSettings settings;
    settings.gameSettings = gameSettings;
    Saves().SaveSettings(settings);
}

// Reads progress and settings independently. If either has no record, the values already in memory
// stay, which after Start's build means fresh progress.
void GameController::Load() {
    SaveFileLoad<PlayerData> progress = Saves().LoadProgress();
    if (progress.record) {
        PlayerData loaded = std::move(*progress.record);
        // Copied before the lists are moved out below, so the shape describes the configured
        // worlds, ships and medals.
        PlayerData fresh = *this;
        ProgressShape shape = ProgressShape::Of(fresh);
        SaveRepair::RepairProgress(loaded, shape);
        // The configured lists are set aside because the assignment below overwrites the whole
        // PlayerData part, lists included.
        std::vector<WorldData> worlds = std::move(worldData);
        std::vector<ShipData> ships = std::move(shipData);
        std::vector<MedalsData> medals = std::move(medalsData);
        static_cast<PlayerData&>(*this) = loaded;  // the 29 scalars (lists restored below)
        // Medals: the saved tiers replace the fresh ones; categories stay as configured.
        for (std::size_t i = 0; i < loaded.medalsData.size() && i < medals.size(); ++i)
            for (std::size_t j = 0; j < loaded.medalsData[i].medalsAchieved.size() && j < medals[i].medalsAchieved.size(); ++j)
                medals[i].medalsAchieved[j] = loaded.medalsData[i].medalsAchieved[j];
        // Worlds and ships: the saved records replace the fresh ones as a whole.
        for (std::size_t i = 0; i < loaded.worldData.size() && i < worlds.size(); ++i) worlds[i] = loaded.worldData[i];
        // Stops at the shorter list: with 3 loaded and 5 configured ships, the first three come
        // from the save and the last two stay fresh. Loaded entries beyond the configuration are
        // dropped.
        for (std::size_t i = 0; i < loaded.shipData.size() && i < ships.size(); ++i) ships[i] = loaded.shipData[i];
        worldData = std::move(worlds);
        shipData = std::move(ships);
        medalsData = std::move(medals);
    }
    SaveFileLoad<PlayerGameSettings> settings = Saves().LoadSettings();
    if (settings.record) {
        gameSettings = settings.record->gameSettings;
        // Repaired after the copy, so the values in use are the repaired ones and not just those
        // in the record.
        SaveRepair::RepairSettings(gameSettings);
    }
}

std::optional<int> GameController::getSDKInt() { return AppServices::OperatingSystemApiLevel(); }

void GameController::SetFirstGraphicSettings() {
    std::optional<int> level = getSDKInt();
    // With no level reported the settings stay as they are. Level 23 still gets the lighter
    // graphics, 24 does not.
    if (!level || *level > 23) return;
    gameSettings.graphicsQuality = GraphicsQuality::Normal;
    gameSettings.visualEffects = VisualEffects::Close;
}

void GameController::DetectGameLanguageFont() {
    if (IsSupportedLanguage(gameSettings.gameLanguage)) {
        currentFont = gameDefaultFont;
        // Turns the amount into a reduction: 4 gives an increment of -4, and ChangeFontProperties
        // then sets a size 30 text to 26.
        fontSizeIncrementAmount = -fontSizeChangingAmount;
        fontSizeChangingAmount = 0;
    } else {
        fontSizeChangingAmount += fontSizeIncrementAmount;
    }
}

void GameController::SetGameLanguage() {
    // The asset address the game has always used; Lang maps it to content/lang.xml.
    languagePath = "jar:file://" + AppServices::ContentPath() + "!/assets/" + "lang.xml";
    // The table is built for one language, so call this again after the language changes; until
    // then texts keep coming from the old one.
    LMan = std::make_unique<Lang>(languagePath, LanguageOr(gameSettings.gameLanguage, "English"), false);
}

void GameController::SetGameNumberFormat() {
    // With a null language the number format stays as it was.
    if (gameSettings.gameLanguage) culture.SetFromLanguage(*gameSettings.gameLanguage);
}

std::string GameController::AddOrdinal(int num) const {
    return TextHelpers::AddOrdinal(num, LanguageOr(gameSettings.gameLanguage, ""));
}

void GameController::DisplayOnlyText(Text* textObj, const std::string& languageKeyword) const {
    if (!textObj) return;
    // Before SetGameLanguage has run there is no table, and the text is emptied instead.
    textObj->SetText(LMan ? LMan->getString(languageKeyword) : std::string());
}

// Adds the increment to the text's present size, so a second call on the same text shifts it
// again: with -4, 30 becomes 26 and then 22.
void GameController::ChangeFontProperties(Text* textObj, bool changeFontSize) const {
    if (!textObj) return;
    textObj->SetFont(currentFont);
    // Best fit picks a size up to this maximum, so the limit has to move along with the font. It
    // moves even when changeFontSize is false.
    if (textObj->ResizeTextForBestFit())
        textObj->SetResizeTextMaxSize(textObj->ResizeTextMaxSize() + fontSizeIncrementAmount);
    if (changeFontSize) textObj->SetFontSize(textObj->FontSize() + fontSizeIncrementAmount);
}

void GameController::DisplayTextAndChangeFont(Text* textObj, const std::string& languageKeyword,
                                              bool changeFontSize) const {
    // No null check is needed here, since both helpers return early on null.
    DisplayOnlyText(textObj, languageKeyword);
    ChangeFontProperties(textObj, changeFontSize);
}

void GameController::DisplayTextDirectlyAndChangeFont(Text* textObj, const std::string& text,
                                                      bool changeFontSize) const {
    if (!textObj) return;
    textObj->SetText(text);
    ChangeFontProperties(textObj, changeFontSize);
}

std::string GameController::ChangeRichTextStringSize(int fontSize, const std::string& text) {
    return TextHelpers::ChangeRichTextStringSize(fontSize, text);
}

}  // namespace nova

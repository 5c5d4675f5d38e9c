#pragma once
// The one app-wide state object: configuration, the live copy of every saved
// value (it is a PlayerData, so `totalCoins` and friends are its own fields),
// the current career position, the localization table, the number culture and
// the fonts. Created in "StartUp", it survives every later scene load; a second
// copy destroys itself at creation. Reached through GameController::Instance().
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/config/ConfigAssets.h"
#include "state/save/GameSettings.h"
#include "state/save/PlayerData.h"
#include "state/text/GameCulture.h"
#include "state/text/Lang.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nova {

class SaveSession;
class Text;

class GameController : public Component, public PlayerData {
public:
    static GameController* Instance();

    // Not persisted.
    std::function<void(int)> initialItemBlockerAction;
    std::unique_ptr<Lang> LMan;
    LevelAsset* levelAsset = nullptr;
    GarageAsset* garageAsset = nullptr;
    MedalAsset* medalAsset = nullptr;
    EnemyNamesAsset* enemyNamesAsset = nullptr;
    TrackSettingsAsset* trackSettingsAsset = nullptr;
    std::string lastClickedRewardedVideo;
    std::string languagePath;
    int totalStars = 0;
    std::vector<std::string> MenuTracker;
    GameCulture culture;
    int OpenedNewWorldIndex = 0;
    std::string gameDefaultFont = "DejaVuSans";
    std::string currentFont = "DejaVuSans";
    int fontSizeIncrementAmount = 0;
    int fontSizeChangingAmount = 0;
    GameSettings gameSettings;

    // Persistence, through this game's hold on the data folder (see SaveSession).
    void Save();
    void SaveGameSettings();
    void Load();
    SaveSession& Saves();

    static std::optional<int> getSDKInt();
    void SetFirstGraphicSettings();
    void DetectGameLanguageFont();
    void SetGameLanguage();
    void SetGameNumberFormat();

    // Text helpers.
    std::string AddOrdinal(int num) const;
    void DisplayOnlyText(Text* textObj, const std::string& languageKeyword) const;
    void ChangeFontProperties(Text* textObj, bool changeFontSize) const;
    void DisplayTextAndChangeFont(Text* textObj, const std::string& languageKeyword, bool changeFontSize) const;
    void DisplayTextDirectlyAndChangeFont(Text* textObj, const std::string& text, bool changeFontSize) const;
    static std::string ChangeRichTextStringSize(int fontSize, const std::string& text);

    // The configuration, loaded once per process (content/config/).
    const ConfigAssets& Config() const { return *config_; }
    bool HasConfig() const { return config_ != nullptr; }
    // The persistent data folder the two files live in.
    std::string DataFolder() const;

    GameController();
    ~GameController() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    // Tests: use this configuration instead of the content folder's.
    static void UseConfigForTests(std::shared_ptr<ConfigAssets> config);

private:
    void BuildProgressFromConfig();
    bool IsDuplicate() const { return duplicate_; }

    std::shared_ptr<ConfigAssets> config_;
    std::unique_ptr<SaveSession> saves_;
    bool duplicate_ = false;
};

}  // namespace nova

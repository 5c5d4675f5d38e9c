#pragma once
// The profile canvas ("PlayerInfoCanvas"): the statistics page (name, level
// with its bar, ships owned, play time, races, kills by weapon, double kills,
// smashes, boosts, shields, deaths) and the medal page (one row per medal
// category from the "Menu/MedalRow" template, one "Menu/MedalCell" per tier).
// It is built on every load of the menu, whether or not it shows, and pays
// the diamonds of medals reached since the last look.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <string>
#include <vector>

namespace nova {

class GameObject;
class Image;
class Text;
class Toggle;

struct EachMedals {
    Ref<Text> medalName;  // its parent is the medal's cell
    Ref<Image> inCompleteTask;
    Ref<Image> completeTask;
};

struct MedalObjects {
    Ref<Text> medalType;
    std::vector<EachMedals> eachMedals;
};

class PlayerStatus : public Component {
public:
    Ref<Text> infoToggleText, medalsToggleText;
    Ref<Toggle> infoToggle, medalsToggle;
    Ref<GameObject> infoPage, medalsPage;
    Ref<Text> playerName;
    Ref<GameObject> levelStatus;
    Ref<Text> shipsOwnedText, totalPlayTimeText, totalGamesPlayedText, totalKillText, doubleKillText, bulletText,
        missileText, plasmaBeamText, bombText, lightningGunText, smashingText, boostText, shieldText, deathText, byText;
    Ref<GameObject> medalRowsParent;
    std::string medalRowTemplate = "Menu/MedalRow";
    std::string medalCellTemplate = "Menu/MedalCell";
    float medalRowStep = 150;

    // Found at start (each the first child of its label).
    Ref<Text> killWithBulletValue, killWithMissileValue, killWithPlasmaBeamValue, killWithBombValue,
        killWithLightningGunValue, smashingValue, doubleKillValue, usingBoostValue, usingShieldValue, PlayedTimeValue,
        GamesPlayedValue, shipsOwnedValue, playerDeathValue, totalKillValue, levelStatusTextValue;
    Ref<Image> levelStatusBarValue;
    std::vector<MedalObjects> medalObjects;

    int minutes = 0, hours = 0, days = 0;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateShipBasedMedal(const std::string& medalType);
    static bool CheckMedalAchievement(const std::string& medalType, int medalRequirement);
    std::string CalculatePlayTime();
    void SetMedalState();
    void SetFirstCanvasView();
    void SetTextLanguages();
    // Writes every statistic, the level and the name (also after a name change).
    void ShowStatistics();
    void ShowPage(bool medals);

private:
    void BuildMedalRows();
    void ShowCell(const EachMedals& cell, bool achieved, const std::string& picture);
    std::vector<TextBaseline> labels_;
    TextBaseline name_, infoTab_, medalsTab_;
};

}  // namespace nova

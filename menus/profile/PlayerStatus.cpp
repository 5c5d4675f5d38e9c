/*
 * Fills the profile screen from GameController's counters and awards newly reached medals on the
 * way. Awake builds the medal cells from the configured table; Start then finds the value texts,
 * writes labels, statistics and medal states, and saves. Later calls refresh single parts:
 * ShowStatistics the numbers and the name, SetTextLanguages the labels and fonts,
 * UpdateShipBasedMedal the rows of one medal type. The medal methods read the table, the saved
 * medals and medalObjects with the same row and tier index, so the three have to keep the same
 * order.
 */
#include "menus/profile/PlayerStatus.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/main/CanvasHandler.h"
#include "menus/profile/MedalEvaluation.h"
#include "menus/profile/RewardSprites.h"
#include "state/GameController.h"

#include <cmath>

namespace nova {

namespace {

// Gives null for a missing label and for one without children, so GetChild(0) is not reached on an
// empty label and Start can store the result unchecked.
Text* FirstChildText(Text* label) {
    if (!label || label->GetTransform().ChildCount() == 0) return nullptr;
    return label->GetTransform().GetChild(0)->GetGameObject().GetComponent<Text>();
}

// Looks up `path` relative to `root` and gives null if the root or the path is missing. Start and
// BuildMedalRows store that null, and the code that writes the widget tests for it later.
template <typename T>
T* Below(GameObject* root, const char* path) {
    Transform* t = root ? root->GetTransform().Find(path) : nullptr;
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

// A null text is skipped, so one label missing from the layout does not stop the other statistics
// from being written.
void SetNumber(Text* t, long long v) {
    if (t) t->SetText(std::to_string(v));
}

}  // namespace

// Binds the fields under fixed string names, so renaming a string also changes the name its data
// has to use. The ...Value texts are absent because Start finds them below their labels.
void PlayerStatus::Reflect(Reflector& r) {
    r("infoToggleText", infoToggleText);
    r("medalsToggleText", medalsToggleText);
    r("infoToggle", infoToggle);
    r("medalsToggle", medalsToggle);
    r("infoPage", infoPage);
    r("medalsPage", medalsPage);
    r("playerName", playerName);
    r("levelStatus", levelStatus);
    r("shipsOwnedText", shipsOwnedText);
    r("totalPlayTimeText", totalPlayTimeText);
    r("totalGamesPlayedText", totalGamesPlayedText);
    r("totalKillText", totalKillText);
    r("doubleKillText", doubleKillText);
    r("bulletText", bulletText);
    r("missileText", missileText);
    r("plasmaBeamText", plasmaBeamText);
    r("bombText", bombText);
    r("lightningGunText", lightningGunText);
    r("smashingText", smashingText);
    r("boostText", boostText);
    r("shieldText", shieldText);
    r("deathText", deathText);
    r("byText", byText);
    r("medalRowsParent", medalRowsParent);
    r("medalRowTemplate", medalRowTemplate);
    r("medalCellTemplate", medalCellTemplate);
    r("medalRowStep", medalRowStep);
}

// The medal rows exist from the creation on, so the garage can report a
// bought ship before this screen's start.
void PlayerStatus::Awake() {
    // The painters have to be known to the library before ShowCell asks it for a tier picture by
    // name.
    RewardSprites::RegisterAll();
    BuildMedalRows();
}

// The toggle listeners capture a raw `this`. Removing them by owner keeps a toggle that outlives
// this component from calling into a destroyed object.
void PlayerStatus::OnDestroy() {
    if (Toggle* t = infoToggle.Get()) t->onValueChanged.RemoveListeners(this);
    if (Toggle* t = medalsToggle.Get()) t->onValueChanged.RemoveListeners(this);
}

// Creates one row per medal category and one cell per tier, and records their widgets in
// medalObjects for SetMedalState and UpdateShipBasedMedal. A second call does nothing once rows
// exist; without a configuration, a parent or either template no row is made.
void PlayerStatus::BuildMedalRows() {
    GameController* gc = GameController::Instance();
    GameObject* parent = medalRowsParent.Get();
    if (!gc || !gc->HasConfig() || !parent || !medalObjects.empty()) return;
    auto row = Template::Load(medalRowTemplate);
    auto cell = Template::Load(medalCellTemplate);
    if (!row || !cell) return;
    Engine& engine = Engine::Get();
    const auto& medals = gc->Config().medalAsset.medals;
    for (std::size_t i = 0; i < medals.size(); ++i) {
        GameObject* r = engine.Instantiate(*row, &parent->GetTransform());
        if (!r) continue;
        r->SetName(medals[i].medalType);
        // Rows stack downwards from y = 0 and keep the template's x. With the default step of 150,
        // row 2 lands at y = -300.
        if (auto* rt = r->GetComponent<RectTransform>())
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, -medalRowStep * static_cast<float>(i)});
        MedalObjects objects;
        objects.medalType = Below<Text>(r, "MedalType");
        Transform* cells = r->GetTransform().Find("Cells");
        // A row template without a "Cells" child still gives a row with its title, only with no
        // tiers to show.
        for (std::size_t j = 0; cells && j < medals[i].medalFeatures.size(); ++j) {
            GameObject* c = engine.Instantiate(*cell, cells);
            if (!c) continue;
            c->SetName("Tier" + std::to_string(j + 1));
            // Cells run to the right with a gap of 8 percent of their width: for a width of 100,
            // the third cell (j = 2) sits at x = 216.
            if (auto* rt = c->GetComponent<RectTransform>())
                rt->SetAnchoredPosition({rt->SizeDelta().x * 1.08f * static_cast<float>(j), rt->AnchoredPosition().y});
            objects.eachMedals.push_back({Below<Text>(c, "MedalName"), Below<Image>(c, "InComplete"), Below<Image>(c, "Complete")});
        }
        medalObjects.push_back(std::move(objects));
    }
    // The parent grows to hold the whole table plus a margin of 20, so four categories at a step
    // of 150 give a height of 620.
    if (auto* rt = parent->GetComponent<RectTransform>())
        rt->SetSizeDelta({rt->SizeDelta().x, medalRowStep * static_cast<float>(medals.size()) + 20});
}

// The value texts are found first because SetTextLanguages changes their fonts and ShowStatistics
// writes into them.
void PlayerStatus::Start() {
    killWithBulletValue = FirstChildText(bulletText.Get());
    killWithMissileValue = FirstChildText(missileText.Get());
    killWithPlasmaBeamValue = FirstChildText(plasmaBeamText.Get());
    killWithBombValue = FirstChildText(bombText.Get());
    killWithLightningGunValue = FirstChildText(lightningGunText.Get());
    smashingValue = FirstChildText(smashingText.Get());
    doubleKillValue = FirstChildText(doubleKillText.Get());
    usingBoostValue = FirstChildText(boostText.Get());
    usingShieldValue = FirstChildText(shieldText.Get());
    PlayedTimeValue = FirstChildText(totalPlayTimeText.Get());
    GamesPlayedValue = FirstChildText(totalGamesPlayedText.Get());
    shipsOwnedValue = FirstChildText(shipsOwnedText.Get());
    playerDeathValue = FirstChildText(deathText.Get());
    // These three are looked up by name rather than as a first child, so their objects may be
    // reordered but not renamed.
    totalKillValue = Below<Text>(totalKillText ? &totalKillText->GetGameObject() : nullptr, "TotalKill");
    levelStatusTextValue = Below<Text>(levelStatus.Get(), "LevelStatusText");
    levelStatusBarValue = Below<Image>(levelStatus.Get(), "LevelStatusBar");
    // A toggle also reports being switched off. Acting only on `on` leaves the page change to the
    // toggle that was just selected.
    if (Toggle* t = infoToggle.Get()) t->onValueChanged.AddListener([this](bool on) { if (on) ShowPage(false); }, this);
    if (Toggle* t = medalsToggle.Get()) t->onValueChanged.AddListener([this](bool on) { if (on) ShowPage(true); }, this);
    // SetTextLanguages captures the name label that ShowStatistics then writes through, so it has
    // to run first. SetFirstCanvasView follows with the medals and the save.
    SetTextLanguages();
    ShowStatistics();
    SetFirstCanvasView();
    ShowPage(false);
}

// Shows one page, hides the other and sets both toggles to match. Setting them without
// notification keeps their listeners from calling back into this method.
void PlayerStatus::ShowPage(bool medals) {
    if (GameObject* p = infoPage.Get()) p->SetActive(!medals);
    if (GameObject* p = medalsPage.Get()) p->SetActive(medals);
    if (Toggle* t = infoToggle.Get()) t->SetIsOnWithoutNotify(!medals);
    if (Toggle* t = medalsToggle.Get()) t->SetIsOnWithoutNotify(medals);
}

void PlayerStatus::ShowStatistics() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // A player without a stored name gets an empty label.
    name_.DisplayTextDirectlyAndChangeFont(*gc, gc->UserName.value_or(""), false);
    SetNumber(killWithBulletValue.Get(), gc->killWithBullet);
    SetNumber(killWithMissileValue.Get(), gc->killWithMissile);
    SetNumber(killWithPlasmaBeamValue.Get(), gc->killWithPlasmaBeam);
    SetNumber(killWithBombValue.Get(), gc->killWithBomb);
    SetNumber(killWithLightningGunValue.Get(), gc->killWithLightningGun);
    SetNumber(smashingValue.Get(), gc->smashing);
    SetNumber(totalKillValue.Get(), gc->totalKill);
    SetNumber(doubleKillValue.Get(), gc->doubleKill);
    SetNumber(usingBoostValue.Get(), gc->usingBoost);
    SetNumber(usingShieldValue.Get(), gc->usingShield);
    SetNumber(GamesPlayedValue.Get(), gc->totalGamesPlayed);
    SetNumber(playerDeathValue.Get(), gc->playerDeath);
    if (Text* t = PlayedTimeValue.Get()) t->SetText(CalculatePlayTime());
    // The level and the bar both come from the stars won: 30 of 120 stars fill the bar to 0.25.
    // Without a language table the plain word "Level" is shown.
    const int level = MedalEvaluation::PlayerLevel(gc->totalWinnedStars);
    if (Text* t = levelStatusTextValue.Get())
        t->SetText((gc->LMan ? gc->LMan->getString("Level") : std::string("Level")) + "  " + std::to_string(level));
    // No stars configured: an empty bar rather than a division by zero.
    if (Image* bar = levelStatusBarValue.Get())
        bar->SetFillAmount(gc->totalStars > 0 ? static_cast<float>(gc->totalWinnedStars) / static_cast<float>(gc->totalStars) : 0.0f);
}

// Writes ships owned against ships in the catalogue, for example "3 / 10", with 0 as the total if
// no configuration is loaded. The save comes last so that it includes the medals and diamonds
// SetMedalState has just awarded.
void PlayerStatus::SetFirstCanvasView() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const int ships = gc->HasConfig() ? static_cast<int>(gc->Config().garageAsset.spaceShips.size()) : 0;
    if (Text* t = shipsOwnedValue.Get()) t->SetText(std::to_string(gc->shipsOwned) + " / " + std::to_string(ships));
    SetMedalState();
    gc->Save();
}

void PlayerStatus::SetTextLanguages() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    // The labels are captured on the first call that has a language table. Later calls, such as
    // after a language change, reuse those baselines instead of capturing texts that have already
    // been restyled.
    if (labels_.empty()) {
        name_.Capture(playerName.Get());
        infoTab_.Capture(infoToggleText.Get());
        medalsTab_.Capture(medalsToggleText.Get());
        // The order here has to match `keys` below, since labels and keys are paired by index. A
        // missing label still takes its slot, so the ones after it keep their keys.
        for (Text* t : {shipsOwnedText.Get(), totalPlayTimeText.Get(), totalGamesPlayedText.Get(), totalKillText.Get(),
                        byText.Get(), bulletText.Get(), missileText.Get(), plasmaBeamText.Get(), bombText.Get(),
                        lightningGunText.Get(), doubleKillText.Get(), smashingText.Get(), boostText.Get(),
                        shieldText.Get(), deathText.Get()})
            labels_.emplace_back(t);
    }
    infoTab_.DisplayTextAndChangeFont(*gc, "Info", false);
    medalsTab_.DisplayTextAndChangeFont(*gc, "Medals", false);
    const char* keys[] = {"ShipsOwned", "TotalPlayTime", "TotalGamesPlayed", "TotalKill", "With", "KillWithBullet",
                          "KillWithMissile", "KillWithPlasmaBeam", "KillWithBomb", "KillWithLightningGun",
                          "DoubleKill", "Smashing_Info", "Boost", "UsingShield", "Death"};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // Index 3 is the total kills heading, the one label shown in capitals. The upper-casing
        // goes through the game's culture because case rules differ between languages, as with the
        // Turkish dotted i.
        if (i == 3)
            labels_[i].DisplayTextDirectlyAndChangeFont(*gc, gc->culture.ToUpper(gc->LMan->getString(keys[i])), false);
        else
            labels_[i].DisplayTextAndChangeFont(*gc, keys[i], false);
    }
    // The value texts change only their font here; their contents come from ShowStatistics and
    // SetFirstCanvasView.
    for (Text* t : {killWithBulletValue.Get(), killWithMissileValue.Get(), killWithPlasmaBeamValue.Get(),
                    killWithBombValue.Get(), killWithLightningGunValue.Get(), smashingValue.Get(),
                    doubleKillValue.Get(), usingBoostValue.Get(), usingShieldValue.Get(), PlayedTimeValue.Get(),
                    GamesPlayedValue.Get(), shipsOwnedValue.Get(), playerDeathValue.Get(), totalKillValue.Get(),
                    levelStatusTextValue.Get()})
        gc->ChangeFontProperties(t, false);
    for (const MedalObjects& row : medalObjects) {
        gc->ChangeFontProperties(row.medalType.Get(), false);
        for (const EachMedals& m : row.eachMedals) gc->ChangeFontProperties(m.medalName.Get(), false);
    }
}

// Splits the played seconds into minutes, hours and days and leaves the parts in the members of
// those names. 93784 s is 26 full hours and 1 full day, so minutes = 1563 - 1560 = 3 and hours =
// 26 - 24 = 2, shown as 1 day, 2 hours, 3 minutes. A fraction is rounded first, with halves going
// to the even second, so 59.5 s already counts as one minute.
std::string PlayerStatus::CalculatePlayTime() {
    GameController* gc = GameController::Instance();
    if (!gc) return "";
    const long long s = static_cast<long long>(Mathf::RoundHalfEven(gc->totalPlayTime));
    const long long h = s / 3600;
    minutes = static_cast<int>(s / 60 - h * 60);
    const long long d = s / 86400;
    hours = static_cast<int>(h - d * 24);
    days = static_cast<int>(d % 365);
    auto tr = [gc](const char* key) { return gc->LMan ? gc->LMan->getString(key) : std::string(); };
    // The largest non-zero unit decides how long the text is. Smaller units then stay even at
    // zero, so one day and two minutes still shows 0 hours.
    std::string text = std::to_string(minutes) + tr("Minutes");
    if (hours > 0) text = std::to_string(hours) + tr("Hours") + std::to_string(minutes) + tr("Minutes");
    if (days > 0)
        text = std::to_string(days) + tr("Days") + std::to_string(hours) + tr("Hours") + std::to_string(minutes) +
               tr("Minutes");
    return text;
}

bool PlayerStatus::CheckMedalAchievement(const std::string& medalType, int medalRequirement) {
    return MedalEvaluation::CheckMedalAchievement(medalType, medalRequirement);
}

// Exactly one of the two pictures is enabled. The badge sprite is assigned even while hidden, so
// the picture is in place whichever state the cell has.
void PlayerStatus::ShowCell(const EachMedals& cell, bool achieved, const std::string& picture) {
    if (Image* i = cell.inCompleteTask.Get()) i->SetEnabled(!achieved);
    if (Image* c = cell.completeTask.Get()) {
        c->SetSprite(SpriteLibrary::Global().Get(picture));
        c->SetEnabled(achieved);
    }
}

// Awards first and reads the saved flags afterwards, so a medal reached just now already shows as
// complete in the same pass.
void PlayerStatus::SetMedalState() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    const MedalAsset& table = gc->Config().medalAsset;
    // Remembered so that the money display is refreshed only if the awards changed the diamonds.
    const double before = gc->totalDiamond;
    MedalEvaluation::AwardNewMedals(*gc, table);
    // Rows and tiers that the table, the save and the screen all have.
    const std::size_t rows = std::min({gc->medalsData.size(), table.medals.size(), medalObjects.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        const Medals& medal = table.medals[i];
        if (Text* t = medalObjects[i].medalType.Get())
            t->SetText(gc->culture.ToUpper(gc->LMan ? gc->LMan->getString(medal.medalType) : medal.medalType));
        const auto& saved = gc->medalsData[i].medalsAchieved;
        // The shortest of the three lists sets the limit: with 3 saved tiers, 5 configured and 5
        // cells, only the first 3 are written and no index runs past an end.
        const std::size_t tiers = std::min({saved.size(), medal.medalFeatures.size(), medalObjects[i].eachMedals.size()});
        for (std::size_t j = 0; j < tiers; ++j) {
            const EachMedals& cell = medalObjects[i].eachMedals[j];
            if (Text* name = cell.medalName.Get()) {
                name->GetTransform().Parent()->GetGameObject().SetActive(true);
                // The "x" is set two points smaller than the number behind it: at font size 40 it
                // gets size 38, followed by the required count.
                name->SetText(GameController::ChangeRichTextStringSize(name->FontSize() - 2, "x") +
                              std::to_string(medal.medalFeatures[j].requiredMedalCompletion));
            }
            ShowCell(cell, saved[j].IsMedalAchieved, medal.medalFeatures[j].completeImage);
        }
    }
    if (gc->totalDiamond != before)
        if (CanvasHandler* h = CanvasHandler::Instance()) h->UpdateMoneyText();
}

// Refreshes the ship count and awards and redraws a single medal type, leaving the other rows
// alone. Before Start has run, shipsOwnedValue is still empty and the count is skipped; Start
// writes it later. Unlike SetFirstCanvasView, it does not call Save itself.
void PlayerStatus::UpdateShipBasedMedal(const std::string& medalType) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    const int ships = static_cast<int>(gc->Config().garageAsset.spaceShips.size());
    if (Text* t = shipsOwnedValue.Get()) t->SetText(std::to_string(gc->shipsOwned) + " / " + std::to_string(ships));
    const MedalAsset& table = gc->Config().medalAsset;
    MedalEvaluation::AwardNewMedals(*gc, table, medalType);
    const std::size_t rows = std::min({gc->medalsData.size(), table.medals.size(), medalObjects.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        // The loop goes on after a match, so several rows with the same type would all be updated.
        if (table.medals[i].medalType != medalType) continue;
        const auto& saved = gc->medalsData[i].medalsAchieved;
        const std::size_t tiers = std::min({saved.size(), table.medals[i].medalFeatures.size(), medalObjects[i].eachMedals.size()});
        for (std::size_t j = 0; j < tiers; ++j)
            ShowCell(medalObjects[i].eachMedals[j], saved[j].IsMedalAchieved, table.medals[i].medalFeatures[j].completeImage);
    }
}

}  // namespace nova

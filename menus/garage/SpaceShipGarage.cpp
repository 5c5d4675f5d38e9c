/*
 * Lets the player page through the ships, buy one and raise its four stats step by step. The shown
 * ship is held in index, which addresses the ship objects, the saved ship records and the
 * configured ships alike, so these three lists must keep the same order. Start looks up the
 * widgets before it binds listeners and applies texts, because both work on what was found.
 * Purchases and upgrades change the shared GameController state, save it and then redraw the
 * widgets concerned. While the player browses, index may differ from gc->selectedShipID, which
 * this class writes on a purchase and when the player leaves on an owned ship.
 */
#include "menus/garage/SpaceShipGarage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/main/CanvasHandler.h"
#include "menus/profile/PlayerStatus.h"
#include "state/GameController.h"
#include "state/GarageEffectHook.h"

#include <algorithm>

namespace nova {

namespace {

// Each name is both a language key and the prefix of the stat's widget names, as in
// "SpeedBarYellow". Its position is the stat number that StatValue, StepCounter, Maximum,
// Manipulator and the configured upGrades go by, so the order must not change on its own.
constexpr const char* kStatNames[SpaceShipGarage::kStatCount] = {"Speed", "Durability", "Strike", "WeaponTime"};
constexpr float kEffectSeconds = 1.5f;

// The part before the first slash is looked up as a root object, the rest as a path below it:
// "GarageCanvas/Panel/Left" finds GarageCanvas, then "Panel/Left" under it. Without a slash the
// root itself is the result. Callers must expect null.
GameObject* FindPath(const std::string& path) {
    const std::size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->GetTransform().Find(path.substr(slash + 1));
    if (!t) Log::warning("garage: no object at \"{}\"", path);
    return t ? &t->GetGameObject() : nullptr;
}

// A null root is handled like a missing name, with a warning and null, so a lookup below a panel
// that was not found needs no test of its own.
template <typename T>
T* Under(GameObject* root, const std::string& name) {
    Transform* t = root ? root->GetTransform().FindRecursive(name) : nullptr;
    if (!t) {
        Log::warning("garage: no \"{}\"", name);
        return nullptr;
    }
    return t->GetGameObject().template GetComponent<T>();
}

void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// The price label of a buy button: the first child text of its "Currency" image.
Text* PriceText(Button* b) {
    Transform* cur = b ? b->GetTransform().Find("Currency") : nullptr;
    if (!cur || cur->ChildCount() == 0) return nullptr;
    return cur->GetChild(0)->GetGameObject().GetComponent<Text>();
}

Image* CurrencyImage(Button* b) {
    Transform* cur = b ? b->GetTransform().Find("Currency") : nullptr;
    return cur ? cur->GetGameObject().GetComponent<Image>() : nullptr;
}

// Takes a function that picks the source, not the source itself, so the handler is looked up at
// the moment of the click. Without a handler nothing plays.
void PlaySound(AudioSource* (*pick)(CanvasHandler&)) {
    if (CanvasHandler* h = CanvasHandler::TryInstance()) CanvasHandler::Play(pick(*h));
}
AudioSource* NextSound(CanvasHandler& h) { return h.nextSource.Get(); }
AudioSource* BuySound(CanvasHandler& h) { return h.buyShipSource.Get(); }
AudioSource* UpgradeSound(CanvasHandler& h) { return h.upgradeButtonsSource.Get(); }
AudioSource* RefusalSound(CanvasHandler& h) { return h.WrongSource.Get(); }

void UpdateMoney() {
    if (CanvasHandler* h = CanvasHandler::TryInstance()) h->UpdateMoneyText();
}

}  // namespace

void SpaceShipGarage::Reflect(Reflector& r) {
    r("upgradeParticle", upgradeParticle);
    r("buyShipParticle", buyShipParticle);
    r("buyShipMeshEffectPref", buyShipMeshEffectPref);
    r("upgraderShipMeshEffectPref", upgraderShipMeshEffectPref);
}

void SpaceShipGarage::Start() {
    FindScenePaths();
    GameController* gc = GameController::Instance();
    // Without a configuration n is 0 and the ship list stays empty; ToggleShips then returns at
    // once.
    const std::size_t n = gc && gc->HasConfig() ? gc->Config().garageAsset.spaceShips.size() : 0;
    Transform& self = GetTransform();
    spaceShipList.clear();
    // The first n children are taken as the ships: with 7 children and 5 configured ships the list
    // holds the first 5. Their order in the scene must therefore follow the configuration.
    for (int i = 0; i < self.ChildCount() && spaceShipList.size() < n; ++i)
        spaceShipList.emplace_back(&self.GetChild(i)->GetGameObject());
    if (gc && gc->HasConfig()) {
        // The speed manipulator is not copied here, because SetFirstCanvasView works it out
        // together with the player's speed unit.
        const GarageAsset& g = gc->Config().garageAsset;
        durabilityManipulator = g.durabilityManipulator;
        strikeManipulator = g.strikeManipulator;
        weaponTimeManipulator = g.weaponTimeManipulator;
        maxShipSpeed = g.maxShipSpeed;
        maxShipDurability = g.maxShipDurability;
        maxShipStrike = g.maxShipStrike;
        maxShipWeaponTime = g.maxShipWeaponTime;
    }
    BindButtons();
    SetTextLanguages();
    SetFirstCanvasView();
}

// The listeners capture this but sit on buttons of the garage canvas, which are not part of this
// object. They are removed by the owner that was passed to AddListener, so no click can reach a
// destroyed garage.
void SpaceShipGarage::OnDestroy() {
    for (Button* b : {LeftToggleButton.Get(), RightToggleButton.Get()})
        if (b) b->onClick.RemoveListeners(this);
    if (GameObject* u = upgradeButton.Get())
        if (Button* b = u->GetComponent<Button>()) b->onClick.RemoveListeners(this);
    for (StatWidgets& s : stats)
        if (Button* b = s.upGradeButton.Get()) b->onClick.RemoveListeners(this);
    for (auto& b : buyButtons)
        if (b) b->onClick.RemoveListeners(this);
}

void SpaceShipGarage::FindScenePaths() {
    shipFeaturePanel = FindPath("GarageCanvas/ShipFeaturePanel");
    shipUpgradePanel = FindPath("GarageCanvas/ShipUpGradePanel");
    LockImage = FindPath("GarageCanvas/LockImage");
    if (GameObject* o = FindPath("GarageCanvas/ShipNameImage/ShipName")) shipNameText = o->GetComponent<Text>();
    if (GameObject* o = FindPath("PlayerInfoCanvas")) playerStatus = o->GetComponent<PlayerStatus>();
    upgradeButton = FindPath("GarageCanvas/ShipFeaturePanel/UpGradeButton");
    if (GameObject* o = FindPath("GarageCanvas/ShipFeaturePanel/UpGradeButton/Text"))
        upgradeButtonText = o->GetComponent<Text>();
    if (GameObject* o = FindPath("GarageCanvas/Panel/BuyButtons/BuyButton1/ColoredImage/Text"))
        buyButton1Text = o->GetComponent<Text>();
    if (GameObject* o = FindPath("GarageCanvas/Panel/BuyButtons/BuyButton2/ColoredImage/Text"))
        buyButton2Text = o->GetComponent<Text>();
    buyButtons.clear();
    if (GameObject* parent = FindPath("GarageCanvas/Panel/BuyButtons")) {
        // The order found here matters: SetBuyButton gives button k the price shipPrice[k].
        for (Button* b : parent->GetComponentsInChildren<Button>(true)) buyButtons.emplace_back(b);
    }
    if (GameObject* o = FindPath("GarageCanvas/Panel/Left")) LeftToggleButton = o->GetComponent<Button>();
    if (GameObject* o = FindPath("GarageCanvas/Panel/Right")) RightToggleButton = o->GetComponent<Button>();
    for (int i = 0; i < kStatCount; ++i) {
        const std::string s = kStatNames[i];
        StatWidgets& w = stats[i];
        // The label, bars and value are searched below the stat's own row, the step widgets below
        // the upgrade panel. If the row is missing, its four widgets become null and the code that
        // uses them skips them.
        Transform* rowT = shipFeaturePanel ? shipFeaturePanel->GetTransform().FindRecursive(s) : nullptr;
        GameObject* row = rowT ? &rowT->GetGameObject() : nullptr;
        w.label = Under<Text>(row, s + "Text");
        w.barYellow = Under<Image>(row, s + "BarYellow");
        w.barGreen = Under<Image>(row, s + "BarGreen");
        w.valueText = Under<Text>(row, s + "ValueText");
        GameObject* up = shipUpgradePanel.Get();
        w.upGradedValue = Under<Text>(up, s + "UpGradedValue");
        w.upGradeNumber = Under<Text>(up, s + "UpGradeNumber");
        w.upGradeButton = Under<Button>(up, s + "UpGradeButton");
        w.upGradePrice = Under<Text>(up, s + "UpGradePrice");
        // The captures must come before SetTextLanguages first touches these texts, so that the
        // remembered look is the authored one.
        w.labelBase.Capture(w.label.Get());
        w.valueBase.Capture(w.valueText.Get());
        w.previewBase.Capture(w.upGradedValue.Get());
        w.numberBase.Capture(w.upGradeNumber.Get());
        w.priceBase.Capture(w.upGradePrice.Get());
    }
    nameBase_.Capture(shipNameText.Get());
    upgradeBase_.Capture(upgradeButtonText.Get());
    buy1Base_.Capture(buyButton1Text.Get());
    buy2Base_.Capture(buyButton2Text.Get());
    priceBases_.clear();
    // One entry per button, null where a button has no price label; SetTextLanguages passes over
    // those.
    for (auto& b : buyButtons) priceBases_.emplace_back(PriceText(b.Get()));
}

// The buy buttons get no listener here, since their price depends on the shown ship; SetBuyButton
// binds them on each change to a ship that is not owned.
void SpaceShipGarage::BindButtons() {
    if (Button* b = LeftToggleButton.Get())
        b->onClick.AddListener([this] { PlaySound(NextSound); ToggleShips("Left"); }, this);
    if (Button* b = RightToggleButton.Get())
        b->onClick.AddListener([this] { PlaySound(NextSound); ToggleShips("Right"); }, this);
    if (GameObject* u = upgradeButton.Get())
        if (Button* b = u->GetComponent<Button>()) b->onClick.AddListener([this] { PlaySound(NextSound); Upgrade(); }, this);
    // The stat number is captured by value, so each button keeps its own stat after the loop has
    // moved on.
    for (int i = 0; i < kStatCount; ++i)
        if (Button* b = stats[i].upGradeButton.Get())
            b->onClick.AddListener([this, i] { PlaySound(UpgradeSound); UpgradeStat(i); }, this);
}

// Labels in the current language; the other texts only take its font (always
// on their authored size, however often the language changes).
void SpaceShipGarage::SetTextLanguages() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    for (int i = 0; i < kStatCount; ++i) {
        StatWidgets& w = stats[i];
        w.labelBase.DisplayTextAndChangeFont(*gc, kStatNames[i], true);
        for (TextBaseline* t : {&w.valueBase, &w.previewBase, &w.numberBase, &w.priceBase})
            if (Text* text = t->Get()) t->DisplayTextDirectlyAndChangeFont(*gc, text->GetText(), true);
    }
    upgradeBase_.DisplayTextAndChangeFont(*gc, "Upgrade", true);
    buy1Base_.DisplayTextAndChangeFont(*gc, "BuyShip", true);
    buy2Base_.DisplayTextAndChangeFont(*gc, "Or", true);
    for (TextBaseline* t : {&nameBase_})
        if (Text* text = t->Get()) t->DisplayTextDirectlyAndChangeFont(*gc, text->GetText(), true);
    for (TextBaseline& t : priceBases_)
        if (Text* text = t.Get()) t.DisplayTextDirectlyAndChangeFont(*gc, text->GetText(), true);
}

// Halves go to the even neighbour: 25 with a manipulator of 0.5 is 12.5 and shows as "12", while
// 27 gives 13.5 and shows as "14". The manipulator affects the displayed number only; bars and
// saved values use the plain stat.
std::string SpaceShipGarage::Shown(float value, float manipulator) {
    return std::to_string(static_cast<long long>(Mathf::RoundHalfEven(value * manipulator)));
}

// The stored unit serves as a language key, with "km/h" as the key while the setting is unset.
// Without a language object the unit is empty.
std::string SpaceShipGarage::SpeedUnit() const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return {};
    return gc->LMan->getString(gc->gameSettings.speedUnitText.value_or("km/h"));
}

// The pointer leads into gc->shipData, so use it at once and do not keep it: a change to that
// vector's size could invalidate it. Null means that index lies outside the list.
ShipData* SpaceShipGarage::ShownShip() const {
    GameController* gc = GameController::Instance();
    if (!gc || index < 0 || index >= static_cast<int>(gc->shipData.size())) return nullptr;
    return &gc->shipData[index];
}

const SpaceShips* SpaceShipGarage::ShownConfig() const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return nullptr;
    const auto& ships = gc->Config().garageAsset.spaceShips;
    return index >= 0 && index < static_cast<int>(ships.size()) ? &ships[index] : nullptr;
}

// An index without a ship record counts as not owned.
bool SpaceShipGarage::ShownShipOwned() const {
    const ShipData* s = ShownShip();
    return s && s->IsPurchased;
}

// Returns a reference into the ship record, so that UpgradeStat can raise the saved value through
// it. A number outside the known stats ends at weapon time, which is why UpgradeStat checks the
// range first.
float& SpaceShipGarage::StatValue(ShipData& ship, int stat) const {
    switch (stat) {
        case kSpeed: return ship.ShipDesiredSpeed;
        case kDurability: return ship.ShipDurability;
        case kStrike: return ship.ShipStrike;
        default: return ship.ShipWeaponTime;
    }
}

int& SpaceShipGarage::StepCounter(ShipData& ship, int stat) const {
    switch (stat) {
        case kSpeed: return ship.SpeedCurrentUpgradeID;
        case kDurability: return ship.DurabilityCurrentUpgradeID;
        case kStrike: return ship.StrikeCurrentUpgradeID;
        default: return ship.WeaponTimeCurrentUpgradeID;
    }
}

// A maximum of zero or below becomes 1, which keeps the division for the bars defined. The stat
// number is not checked here and must be below kStatCount.
float SpaceShipGarage::Maximum(int stat) const {
    const float m[kStatCount] = {maxShipSpeed, maxShipDurability, maxShipStrike, maxShipWeaponTime};
    return m[stat] > 0 ? m[stat] : 1.0f;
}

float SpaceShipGarage::Manipulator(int stat) const {
    const float m[kStatCount] = {speedManipulator, durabilityManipulator, strikeManipulator, weaponTimeManipulator};
    return m[stat];
}

// A value that matches no position hides all ships, which is what callers use -1 for.
void SpaceShipGarage::ShowOnly(int shown) {
    for (int i = 0; i < static_cast<int>(spaceShipList.size()); ++i) SetShown(spaceShipList[i].Get(), i == shown);
}

void SpaceShipGarage::SetYellowBarsOff() {
    for (StatWidgets& w : stats)
        if (Image* y = w.barYellow.Get()) y->SetEnabled(false);
}

void SpaceShipGarage::BarGreenFillRate() {
    ShipData* ship = ShownShip();
    if (!ship) return;
    for (int i = 0; i < kStatCount; ++i) {
        const float v = StatValue(*ship, i);
        // The bar shows the plain stat against its maximum, so a durability of 60 with a maximum
        // of 80 fills 0.75, whatever the manipulator makes of the number beside it.
        if (Image* g = stats[i].barGreen.Get()) g->SetFillAmount(v / Maximum(i));
        SetText(stats[i].valueText.Get(), Shown(v, Manipulator(i)) + (i == kSpeed ? " " + SpeedUnit() : ""));
    }
}

void SpaceShipGarage::SetFirstCanvasView() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    index = gc->selectedShipID;
    // Worked out here and not in Start, so that another call picks up a changed speed unit. A
    // configured manipulator of 2 with a unit multiplier of 0.5 gives 1, and a stored speed of 300
    // shows as 300.
    speedManipulator = (gc->HasConfig() ? gc->Config().garageAsset.speedManipulator : 1.0f) *
                       gc->gameSettings.speedUnitMultiplier;
    if (const ShipData* s = ShownShip()) SetText(shipNameText.Get(), s->ShipMeshModelName.value_or(""));
    SetYellowBarsOff();
    SetShown(upgradeButton.Get(), false);
    SetShown(shipFeaturePanel.Get(), true);
    SetShown(shipUpgradePanel.Get(), false);
    SetShown(LockImage.Get(), false);
    // All ships are hidden first. If the selected index has no ship object, the garage stays empty
    // and without an upgrade button.
    ShowOnly(-1);
    if (index >= 0 && index < static_cast<int>(spaceShipList.size())) {
        SetShown(spaceShipList[index].Get(), true);
        // The selected ship is taken to be owned, so the buy buttons are cleared and the upgrade
        // button appears without an ownership test; UpgradeStat still tests it before it charges
        // anything.
        ResetBuyButtons();
        SetShown(upgradeButton.Get(), true);
        BarGreenFillRate();
    }
}

void SpaceShipGarage::ToggleShips(const std::string& side) {
    const int n = static_cast<int>(spaceShipList.size());
    if (n == 0) return;
    if (index >= 0 && index < n) SetShown(spaceShipList[index].Get(), false);
    // Both directions wrap around: with 5 ships, Right goes from 4 to 0 and Left from 0 to 4.
    if (side == "Right") index = index >= n - 1 ? 0 : index + 1;
    else if (side == "Left") index = index <= 0 ? n - 1 : index - 1;
    // Another value of side leaves index alone; the clamp then brings an index from outside the
    // list back into range before it is used below.
    index = std::clamp(index, 0, n - 1);
    SetShown(spaceShipList[index].Get(), true);
    if (const ShipData* s = ShownShip()) SetText(shipNameText.Get(), s->ShipMeshModelName.value_or(""));
    BarGreenFillRate();
    // The yellow bars and the step rows describe the ship just left, so they go away until Upgrade
    // fills them for the new one.
    SetYellowBarsOff();
    SetShown(shipUpgradePanel.Get(), false);
    // Must come before SetBuyButton: it drops the listeners that carry the previous ship's cost
    // and hides buttons the new ship may have no price for.
    ResetBuyButtons();
    const bool owned = ShownShipOwned();
    if (!owned) SetBuyButton();
    SetShown(upgradeButton.Get(), owned);
    SetShown(LockImage.Get(), !owned);
}

void SpaceShipGarage::ResetBuyButtons() {
    for (auto& ref : buyButtons) {
        Button* b = ref.Get();
        if (!b) continue;
        if (Image* c = CurrencyImage(b)) c->SetOverrideSprite(nullptr);
        SetText(PriceText(b), "");
        // Removes the listeners of every owner, not just this one's, so a button starts empty for
        // the next ship.
        b->onClick.RemoveAllListeners();
        b->GetGameObject().SetActive(false);
    }
}

// One button per price of the shown ship. Whether a price is affordable is
// decided here (the balance cannot fall inside the garage); a button the
// player cannot pay plays the refusal sound and buys nothing.
void SpaceShipGarage::SetBuyButton() {
    const SpaceShips* cfg = ShownConfig();
    GameController* gc = GameController::Instance();
    if (!cfg || !gc) return;
    // The shorter list decides. With two prices and three buttons the third button stays hidden,
    // as ResetBuyButtons left it.
    const std::size_t count = std::min(cfg->shipPrice.size(), buyButtons.size());
    for (std::size_t k = 0; k < count; ++k) {
        Button* b = buyButtons[k].Get();
        if (!b) continue;
        const ShipPrice& price = cfg->shipPrice[k];
        b->GetGameObject().SetActive(true);
        if (Image* c = CurrencyImage(b)) c->SetOverrideSprite(SpriteLibrary::Global().Get(price.currencySprite));
        SetText(PriceText(b), gc->culture.FormatN0(price.Price));
        double* balance = price.Currency == "Coins" ? &gc->totalCoins
                          : price.Currency == "Diamond" ? &gc->totalDiamond
                                                        : nullptr;
        // A currency other than Coins or Diamond still shows its price, but the button gets no
        // listener.
        if (!balance) continue;
        // A balance equal to the price is enough. Upgrades also spend coins, but they need an
        // owned ship, and moving on to an unowned one runs this test again.
        if (*balance >= price.Price) {
            const double cost = price.Price;
            // The payment comes before BuyShip, because BuyShip refreshes the money text and
            // saves: with 500 coins and a price of 300, both must see 200. The cost is copied,
            // while balance points at the live total.
            b->onClick.AddListener([this, balance, cost] {
                *balance -= cost;
                PlaySound(BuySound);
                BuyShip();
            }, this);
        } else {
            b->onClick.AddListener([] { PlaySound(RefusalSound); }, this);
        }
    }
}

void SpaceShipGarage::SpawnEffect(const std::string& effect) {
    // Without a hook, an effect name or a shown ship there is nothing to spawn, and the purchase
    // or upgrade goes on without the effect.
    if (!GarageEffectHook::Spawn || effect.empty() || index < 0 || index >= static_cast<int>(spaceShipList.size()))
        return;
    GameObject* ship = spaceShipList[index].Get();
    MeshRenderer* mesh = ship ? ship->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    if (mesh) GarageEffectHook::Spawn(effect, mesh, &GetTransform(), kEffectSeconds);
}

void SpaceShipGarage::BuyShip() {
    GameController* gc = GameController::Instance();
    ShipData* ship = ShownShip();
    // A ship that is already owned is left alone, so shipsOwned rises at most once per ship here.
    if (!gc || !ship || ship->IsPurchased) return;
    if (ParticleSystem* p = buyShipParticle.Get()) p->Play();
    SpawnEffect(buyShipMeshEffectPref);
    gc->selectedShipID = index;
    ship->IsPurchased = true;
    // Raised before the medal update, which is passed only a name and not the new count.
    gc->shipsOwned += 1;
    if (PlayerStatus* ps = playerStatus.Get()) ps->UpdateShipBasedMedal("ShipsOwned");
    UpdateMoney();
    // Saved after balance, selection, ownership and count have all changed, so the stored state
    // holds the whole purchase.
    gc->Save();
    ResetBuyButtons();
    SetShown(upgradeButton.Get(), true);
    SetShown(LockImage.Get(), false);
}

// The button gives way to the panel it opens; ToggleShips closes the panel and brings the button
// back for an owned ship.
void SpaceShipGarage::Upgrade() {
    SetShown(shipUpgradePanel.Get(), true);
    SetShown(upgradeButton.Get(), false);
    for (int i = 0; i < kStatCount; ++i) ShowStep(i);
}

// The step row of one stat: the counter, and the next step's bar, preview and
// price while there is one.
void SpaceShipGarage::ShowStep(int stat) {
    ShipData* ship = ShownShip();
    const SpaceShips* cfg = ShownConfig();
    if (!ship || !cfg || stat >= static_cast<int>(cfg->upGrades.size())) return;
    const auto& steps = cfg->upGrades[stat].upgradeFeatures;
    const int n = static_cast<int>(steps.size());
    // The counter is the number of steps already bought and also the index of the next one. At 2
    // of 5 the row reads "2/5" and offers steps[2]; at 5 nothing is left to offer.
    const int c = StepCounter(*ship, stat);
    StatWidgets& w = stats[stat];
    SetText(w.upGradeNumber.Get(), std::to_string(c) + "/" + std::to_string(n));
    const float v = StatValue(*ship, stat);
    SetText(w.valueText.Get(), Shown(v, Manipulator(stat)));
    if (Image* g = w.barGreen.Get()) g->SetFillAmount(v / Maximum(stat));
    Text* price = w.upGradePrice.Get();
    if (c >= 0 && c < n) {
        const auto& next = steps[c];
        if (Image* y = w.barYellow.Get()) {
            y->SetEnabled(true);
            // Filled to where the stat would stand after the step: 60 plus 10 with a maximum of
            // 100 gives 0.7, against 0.6 on the green bar.
            y->SetFillAmount((v + next.upgradeAmount) / Maximum(stat));
        }
        // With a speed of 300, a step of 20, a manipulator of 1 and the unit km/h, the value text
        // reads "300" and this one " >320 km/h".
        SetText(w.upGradedValue.Get(), " >" + Shown(v + next.upgradeAmount, Manipulator(stat)) +
                                           (stat == kSpeed ? " " + SpeedUnit() : ""));
        GameController* gc = GameController::Instance();
        SetText(price, gc ? gc->culture.FormatN0(next.upgradePrice) : "");
        if (Button* b = w.upGradeButton.Get()) b->SetInteractable(true);
        if (price) price->GetGameObject().SetActive(true);
    } else {
        // Reached when all steps are bought, when the stat has none, or when the counter is out of
        // range. The button stays visible but cannot be pressed.
        if (Image* y = w.barYellow.Get()) y->SetFillAmount(0);
        SetText(w.upGradedValue.Get(), "");
        if (price) price->GetGameObject().SetActive(false);
        if (Button* b = w.upGradeButton.Get()) b->SetInteractable(false);
    }
}

void SpaceShipGarage::UpgradeStat(int stat) {
    GameController* gc = GameController::Instance();
    ShipData* ship = ShownShip();
    const SpaceShips* cfg = ShownConfig();
    if (!gc || !ship || !ship->IsPurchased || !cfg || stat < 0 || stat >= kStatCount ||
        stat >= static_cast<int>(cfg->upGrades.size()))
        return;
    const auto& steps = cfg->upGrades[stat].upgradeFeatures;
    // A reference into the ship record, like the result of StatValue below, so raising it changes
    // what Save stores.
    int& counter = StepCounter(*ship, stat);
    if (counter < 0 || counter >= static_cast<int>(steps.size())) return;
    const auto& step = steps[counter];
    // Tested at every click, unlike the buy buttons, because the previous step may have used up
    // the coins. Steps are paid in coins only, and an exact balance is enough.
    if (gc->totalCoins < step.upgradePrice) {
        PlaySound(RefusalSound);
        return;
    }
    if (ParticleSystem* p = upgradeParticle.Get()) p->Play();
    SpawnEffect(upgraderShipMeshEffectPref);
    gc->totalUpgradeNumber += 1;
    if (PlayerStatus* ps = playerStatus.Get()) ps->UpdateShipBasedMedal("ShipUpgrade");
    gc->totalCoins -= step.upgradePrice;
    UpdateMoney();
    StatValue(*ship, stat) += step.upgradeAmount;
    counter += 1;
    gc->Save();
    // Comes last, as it reads the new value and counter to show the following step or close the
    // row.
    ShowStep(stat);
}

// Leaving on an owned ship selects it; leaving on a locked one returns to the ship selected
// before. Either way the selected ship is the one left visible. The shown index is not reset here;
// SetFirstCanvasView takes it from selectedShipID again.
void SpaceShipGarage::SetGarageBackButton() {
    GameController* gc = GameController::Instance();
    ShowOnly(-1);
    SetYellowBarsOff();
    SetShown(shipUpgradePanel.Get(), false);
    SetShown(LockImage.Get(), false);
    if (!gc) return;
    if (ShownShipOwned()) {
        gc->selectedShipID = index;
        gc->Save();
    }
    const int sel = gc->selectedShipID;
    if (sel >= 0 && sel < static_cast<int>(spaceShipList.size())) SetShown(spaceShipList[sel].Get(), true);
}

void SpaceShipGarage::SetShipLightIntensityValue(bool isBloomOn) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    const auto& ships = gc->Config().garageAsset.spaceShips;
    // Hidden ships are set too, so each already has the right light when it is shown. The loop
    // ends with the shorter list, and a ship lacking one of the two lights just keeps the other.
    for (std::size_t i = 0; i < spaceShipList.size() && i < ships.size(); ++i) {
        GameObject* ship = spaceShipList[i].Get();
        if (!ship) continue;
        if (Transform* t = ship->GetTransform().Find("Top_DirectionalLight"))
            if (Light* l = t->GetGameObject().GetComponent<Light>())
                l->intensity = isBloomOn ? ships[i].lightIntensityWithBloom : ships[i].lightIntensityWithoutBloom;
        if (Transform* t = ship->GetTransform().Find("Bottom_DirectionalLight"))
            if (Light* l = t->GetGameObject().GetComponent<Light>())
                l->intensity =
                    isBloomOn ? ships[i].bottomLightIntensityWithBloom : ships[i].bottomLightIntensityWithoutBloom;
    }
}

}  // namespace nova

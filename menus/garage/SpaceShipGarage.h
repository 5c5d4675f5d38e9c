#pragma once
// The garage (on "SpaceShipList"): the ships on display are its first
// children, one per configured ship. The player browses them with the left and
// right arrows (wrapping), sees each ship's four stats as bars and numbers,
// buys a ship with coins or diamonds and upgrades an owned ship's speed,
// durability, strike and weapon time one step at a time for coins. Leaving
// the garage on an owned ship makes it the ship of the next race.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <array>
#include <string>
#include <vector>

namespace nova {

class Button;
class GameObject;
class Image;
class ParticleSystem;
class PlayerStatus;
class Text;
struct ShipData;
struct SpaceShips;

class SpaceShipGarage : public Component {
public:
    // One stat's widgets: bars and value on the stat panel, the step row on the upgrade panel.
    struct StatWidgets {
        Ref<Image> barYellow, barGreen;
        Ref<Text> valueText, upGradedValue, upGradeNumber, upGradePrice, label;
        Ref<Button> upGradeButton;
        TextBaseline labelBase, valueBase, previewBase, numberBase, priceBase;
    };
    enum Stat { kSpeed = 0, kDurability, kStrike, kWeaponTime, kStatCount };

    // Set in the scene file.
    Ref<ParticleSystem> upgradeParticle, buyShipParticle;
    std::string buyShipMeshEffectPref, upgraderShipMeshEffectPref;

    // Found at start.
    int index = 0;
    std::vector<Ref<GameObject>> spaceShipList;
    float speedManipulator = 1, durabilityManipulator = 1, strikeManipulator = 1, weaponTimeManipulator = 1;
    float maxShipSpeed = 1, maxShipDurability = 1, maxShipStrike = 1, maxShipWeaponTime = 1;
    Ref<PlayerStatus> playerStatus;
    Ref<GameObject> shipFeaturePanel, shipUpgradePanel, LockImage;
    Ref<Text> shipNameText, upgradeButtonText, buyButton1Text, buyButton2Text;
    Ref<GameObject> upgradeButton;
    std::vector<Ref<Button>> buyButtons;
    Ref<Button> LeftToggleButton, RightToggleButton;
    std::array<StatWidgets, kStatCount> stats;

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    void SetFirstCanvasView();
    void SetGarageBackButton();
    void SetShipLightIntensityValue(bool isBloomOn);
    void ToggleShips(const std::string& side);
    void Upgrade();
    void UpgradeSpeed() { UpgradeStat(kSpeed); }
    void UpgradeDurability() { UpgradeStat(kDurability); }
    void UpgradeStrike() { UpgradeStat(kStrike); }
    void UpgradeWeaponTime() { UpgradeStat(kWeaponTime); }
    void BuyShip();
    void SetTextLanguages();

    // The shown ship's stat value as the garage writes it ([value × scale], halves to even).
    static std::string Shown(float value, float manipulator);
    bool ShownShipOwned() const;

private:
    void FindScenePaths();
    void BindButtons();
    void UpgradeStat(int stat);
    void ShowStep(int stat);
    void SetBuyButton();
    void ResetBuyButtons();
    void BarGreenFillRate();
    void ShowOnly(int shown);
    void SetYellowBarsOff();
    void SpawnEffect(const std::string& effect);
    float& StatValue(ShipData& ship, int stat) const;
    int& StepCounter(ShipData& ship, int stat) const;
    float Maximum(int stat) const;
    float Manipulator(int stat) const;
    std::string SpeedUnit() const;
    ShipData* ShownShip() const;
    const SpaceShips* ShownConfig() const;
    TextBaseline nameBase_, upgradeBase_, buy1Base_, buy2Base_;
    std::vector<TextBaseline> priceBases_;
};

}  // namespace nova

// The garage on the shipped menu: browsing, buying with either currency,
// upgrade steps, which ship the next race gets and the showcase turned by hand.
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/widgets/Image.h"
#include "menus/garage/SpaceShipGarage.h"
#include "tests/menus/main/MenuSceneSupport.h"

using namespace nova;
using namespace nova::test;

namespace {

class Garage : public MenuScene {
protected:
    void OpenGarage(const std::function<void(GameController&)>& prepare = {}) {
        OpenMenu([&](GameController& g) {
            Named(g);
            if (prepare) prepare(g);
        });
        Tap("TopBarCanvas/TopBar/Garage", 1.5);
        garage = handler->Garage();
        ASSERT_NE(garage, nullptr);
    }
    void Browse(const char* side, int times = 1) {
        for (int i = 0; i < times; ++i) Tap(std::string("GarageCanvas/Panel/") + side, 0.3);
    }
    GameObject* BuyButton(int n) { return Find("GarageCanvas/Panel/BuyButtons/BuyButton" + std::to_string(n)); }
    static std::string Row(const std::string& stat, const std::string& part) {
        return "GarageCanvas/ShipUpGradePanel/" + stat + "Row/" + stat + part;
    }
    SpaceShipGarage* garage = nullptr;
};

}  // namespace

// Right from the last ship shows the first, left from the first the last; a
// ship not owned shows its lock and prices instead of the upgrade button.
TEST_F(Garage, BrowsingWrapsAndShowsLockAndPrices) {
    OpenGarage();
    const int n = static_cast<int>(garage->spaceShipList.size());
    ASSERT_EQ(n, 5);
    EXPECT_EQ(TextOf("GarageCanvas/ShipNameImage/ShipName"), "Comet");
    EXPECT_TRUE(Find("GarageCanvas/ShipFeaturePanel/UpGradeButton")->ActiveSelf());
    Browse("Left");
    EXPECT_EQ(garage->index, n - 1);
    EXPECT_EQ(TextOf("GarageCanvas/ShipNameImage/ShipName"), "Phantom");
    EXPECT_TRUE(garage->spaceShipList[n - 1]->ActiveSelf());
    EXPECT_FALSE(garage->spaceShipList[0]->ActiveSelf());
    EXPECT_TRUE(Find("GarageCanvas/LockImage")->ActiveSelf());
    EXPECT_FALSE(Find("GarageCanvas/ShipFeaturePanel/UpGradeButton")->ActiveSelf());
    EXPECT_TRUE(BuyButton(1)->ActiveSelf());
    EXPECT_TRUE(BuyButton(2)->ActiveSelf());
    EXPECT_EQ(TextOf("GarageCanvas/Panel/BuyButtons/BuyButton1/Currency/Text"), "90,000");
    EXPECT_EQ(TextOf("GarageCanvas/Panel/BuyButtons/BuyButton2/Currency/Text"), "250");
    Browse("Right");
    EXPECT_EQ(garage->index, 0);
    EXPECT_FALSE(Find("GarageCanvas/LockImage")->ActiveSelf());
    EXPECT_FALSE(BuyButton(1)->ActiveSelf());
}

// Viper costs 8,000 coins or 30 diamonds: exact and surplus money buy it once
// (and select it; the second ship owned earns the first "ShipsOwned" medal and
// its diamonds), short money buys nothing in either currency.
TEST_F(Garage, BuyingWithCoinsOrDiamonds) {
    struct Case {
        const char* what;
        int button;
        double coins, diamonds;
        bool bought;
        double coinsAfter, diamondsAfter;
    };
    const Case cases[] = {
        {"coins exact", 1, 8000, 0, true, 0, 0},
        {"coins surplus", 1, 9500, 3, true, 1500, 3},
        {"coins short", 1, 7999, 500, false, 7999, 500},
        {"diamonds exact", 2, 100, 30, true, 100, 0},
        {"diamonds surplus", 2, 100000, 45, true, 100000, 15},
        {"diamonds short", 2, 100000, 29, false, 100000, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        gc = nullptr;
        OpenGarage([&](GameController& g) {
            g.totalCoins = c.coins;
            g.totalDiamond = c.diamonds;
        });
        Browse("Right");
        ASSERT_EQ(garage->index, 1);
        Tap(BuyButton(c.button), 0.5);
        EXPECT_EQ(gc->shipData[1].IsPurchased, c.bought);
        EXPECT_DOUBLE_EQ(gc->totalCoins, c.coinsAfter);
        const double medal = c.bought ? gc->Config().medalAsset.medalReward : 0;
        EXPECT_DOUBLE_EQ(gc->totalDiamond, c.diamondsAfter + medal);
        EXPECT_EQ(gc->shipsOwned, c.bought ? 2 : 1);
        EXPECT_EQ(gc->selectedShipID, c.bought ? 1 : 0);
        EXPECT_EQ(BuyButton(1)->ActiveSelf(), !c.bought);
        EXPECT_EQ(Find("GarageCanvas/ShipFeaturePanel/UpGradeButton")->ActiveSelf(), c.bought);
        if (c.bought) {
            // A second tap on the (now hidden) button's listener is gone: nothing more is paid.
            EXPECT_FALSE(BuyButton(c.button)->ActiveSelf());
            gc->Load();
            EXPECT_TRUE(gc->shipData[1].IsPurchased);
            EXPECT_EQ(gc->selectedShipID, 1);
        }
    }
}

// The speed step's display: value and preview in the settings' unit; one
// step moves the counter; the last step leaves the button dead and a later
// tap changes nothing; short money buys no step.
TEST_F(Garage, UpgradeStepsUpToTheLast) {
    OpenGarage([](GameController& g) {
        g.totalCoins = 1000000;
        g.shipData[0].ShipDesiredSpeed = 30;
    });
    const auto& speedSteps = gc->Config().garageAsset.spaceShips[0].upGrades[0].upgradeFeatures;
    const int n = static_cast<int>(speedSteps.size());
    const float factor = gc->Config().garageAsset.speedManipulator * gc->gameSettings.speedUnitMultiplier;
    Tap("GarageCanvas/ShipFeaturePanel/UpGradeButton", 0.3);
    ASSERT_TRUE(Find("GarageCanvas/ShipUpGradePanel")->ActiveSelf());
    EXPECT_EQ(TextOf(Row("Speed", "UpGradeNumber")), "0/" + std::to_string(n));
    EXPECT_EQ(TextOf("GarageCanvas/ShipFeaturePanel/Speed/SpeedValueText"), SpaceShipGarage::Shown(30, factor));
    EXPECT_EQ(TextOf(Row("Speed", "UpGradedValue")),
              " >" + SpaceShipGarage::Shown(30 + speedSteps[0].upgradeAmount, factor) + " km/h");
    const double before = gc->totalCoins;
    Tap(Find(Row("Speed", "UpGradeButton")), 0.3);
    EXPECT_EQ(gc->shipData[0].SpeedCurrentUpgradeID, 1);
    EXPECT_FLOAT_EQ(gc->shipData[0].ShipDesiredSpeed, 30 + speedSteps[0].upgradeAmount);
    EXPECT_DOUBLE_EQ(gc->totalCoins, before - speedSteps[0].upgradePrice);
    EXPECT_EQ(gc->totalUpgradeNumber, 1);
    EXPECT_EQ(TextOf(Row("Speed", "UpGradeNumber")), "1/" + std::to_string(n));

    for (int i = 1; i < n; ++i) Tap(Find(Row("Speed", "UpGradeButton")), 0.2);
    EXPECT_EQ(gc->shipData[0].SpeedCurrentUpgradeID, n);
    EXPECT_EQ(TextOf(Row("Speed", "UpGradeNumber")), std::to_string(n) + "/" + std::to_string(n));
    EXPECT_EQ(TextOf(Row("Speed", "UpGradedValue")), "");
    EXPECT_FALSE(Find(Row("Speed", "UpGradeButton/SpeedUpGradePrice"))->ActiveSelf());
    EXPECT_FALSE(Get<Button>(Row("Speed", "UpGradeButton"))->Interactable());
    const float top = gc->shipData[0].ShipDesiredSpeed;
    const double coins = gc->totalCoins;
    garage->UpgradeSpeed();  // a tap that still arrives
    EXPECT_FLOAT_EQ(gc->shipData[0].ShipDesiredSpeed, top);
    EXPECT_DOUBLE_EQ(gc->totalCoins, coins);

    gc->totalCoins = gc->Config().garageAsset.spaceShips[0].upGrades[2].upgradeFeatures[0].upgradePrice - 1;
    Tap(Find(Row("Strike", "UpGradeButton")), 0.2);
    EXPECT_EQ(gc->shipData[0].StrikeCurrentUpgradeID, 0);
    gc->Load();
    EXPECT_EQ(gc->shipData[0].SpeedCurrentUpgradeID, n);
    EXPECT_FLOAT_EQ(gc->shipData[0].ShipDesiredSpeed, top);
}

// Leaving on a ship not owned keeps the selection and shows the selected
// ship again; leaving on an owned one selects it for the next race.
TEST_F(Garage, LeavingSelectsOnlyAnOwnedShip) {
    OpenGarage([](GameController& g) { g.shipData[2].IsPurchased = true; });
    Browse("Right");
    Tap(kBack, 1.0);
    EXPECT_EQ(gc->selectedShipID, 0);
    EXPECT_TRUE(garage->spaceShipList[0]->ActiveSelf());
    EXPECT_FALSE(garage->spaceShipList[1]->ActiveSelf());
    Tap("TopBarCanvas/TopBar/Garage", 1.5);
    EXPECT_EQ(garage->index, 0);
    Browse("Right", 2);
    Tap(kBack, 1.0);
    EXPECT_EQ(gc->selectedShipID, 2);
    EXPECT_TRUE(garage->spaceShipList[2]->ActiveSelf());
    gc->Load();
    EXPECT_EQ(gc->selectedShipID, 2);
}

// The lights follow the bloom setting with each ship's own intensities.
TEST_F(Garage, LightsFollowTheBloomSetting) {
    OpenGarage();
    const auto& ships = gc->Config().garageAsset.spaceShips;
    for (bool bloom : {true, false}) {
        garage->SetShipLightIntensityValue(bloom);
        for (std::size_t i = 0; i < ships.size(); ++i) {
            Transform& t = garage->spaceShipList[i]->GetTransform();
            EXPECT_FLOAT_EQ(t.Find("Top_DirectionalLight")->GetGameObject().GetComponent<Light>()->intensity,
                            bloom ? ships[i].lightIntensityWithBloom : ships[i].lightIntensityWithoutBloom);
            EXPECT_FLOAT_EQ(t.Find("Bottom_DirectionalLight")->GetGameObject().GetComponent<Light>()->intensity,
                            bloom ? ships[i].bottomLightIntensityWithBloom : ships[i].bottomLightIntensityWithoutBloom);
        }
    }
}

// A finger dragged sideways over the shown ship turns the showcase about its
// up axis; the same drag over the empty sky above leaves it as it is.
TEST_F(Garage, ADragOverTheShipTurnsTheShowcase) {
    engine->AddSystem<PhysicsWorld>();
    OpenGarage();
    Transform& showcase = Find("RotationObject")->GetTransform();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 ship = camera->WorldToScreenPoint(showcase.Position() + Vec3(0, 0.4f, 0));
    const float yaw = Rotation::ToEuler(showcase.Rotation()).y;
    const Vec2 sky(ship.x, ship.y < 360 ? 5.0f : 715.0f);  // the edge away from the ship, top or bottom
    Drag(sky, sky + Vec2(120, 0), 6);
    EXPECT_NEAR(Rotation::ToEuler(showcase.Rotation()).y, yaw, 1e-3f) << "no ship under the finger";
    Drag(Vec2(ship.x, ship.y), Vec2(ship.x + 60, ship.y), 6);
    const float turned = std::fmod(Rotation::ToEuler(showcase.Rotation()).y - yaw + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 60 * 0.6f, 1.0f) << "0.6 degrees a pixel";
}

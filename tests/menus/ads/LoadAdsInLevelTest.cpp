// The race-end initial item panel, built in code the way the HUD lays it out
// ("HUDCanvas/InitialItem" with six item buttons and a blocker), without the
// HUD's animations.
#include "AdTestSupport.h"

#include "engine/core/Log.h"
#include "menus/ads/LoadAdsInLevel.h"
#include "menus/career/InitialItemButtons.h"
#include "state/save/SaveFiles.h"

using namespace nova;
using namespace nova::test;

namespace {

// Checks how the initial item panel hands out one of six items, paid for with diamonds or with a
// finished rewarded video. The video tests choose how the ad provider behaves, build the panel,
// call its methods directly and let frames run. They then read the result from the game controller
// and from the objects' active flags, texts and colours. The controller's initialItem starts at -2
// and holds an index from 0 to 5 once an item is given.
struct InitialItemPanel {
    LoadAdsInLevel* panel = nullptr;
    std::vector<InitialItemButtons*> buttons;
    GameObject* blocker = nullptr;
    Text *itemText = nullptr, *coins = nullptr, *diamonds = nullptr, *stars = nullptr;

    explicit InitialItemPanel(Engine& e) {
        GameObject* root = e.CreateObject("InitialItem");
        // The root stays inactive until the end of the constructor, so the panel is first shown
        // with its references and its button list filled in.
        root->SetActive(false);
        auto text = [&](const char* name, GameObject* parent) {
            return e.CreateObject(name, &parent->GetTransform())->AddComponent<Text>();
        };
        auto child = [&](const char* name, GameObject* parent) { return e.CreateObject(name, &parent->GetTransform()); };
        // The position in this array is the index the tests pass to the panel: 1 is GuidedMissile,
        // 3 is PlasmaBeam.
        const char* keys[] = {"Bullet", "GuidedMissile", "Shield", "PlasmaBeam", "Bomb", "LightningGun"};
        for (const char* key : keys) {
            GameObject* b = child(key, root);
            b->AddComponent<Image>();
            text("Text", child("ItemIconPanel", b));
            GameObject* money = child("ItemMoneyPanel", b);
            text("Text", child("Diamond", money));
            text("OR", child("OR_Image", money));
            GameObject* video = child("VideoButton", b);
            GameObject* spinner = child("LoadingCircle", b);
            spinner->SetActive(false);
            auto* ib = b->AddComponent<InitialItemButtons>();
            ib->itemNameKey = key;
            ib->videoButton = video;
            ib->LoadingCircle = spinner;
            buttons.push_back(ib);
        }
        blocker = child("ItemBlocker", root);
        blocker->SetActive(false);
        itemText = text("InitialItemText", root);
        coins = text("CoinsText", root);
        diamonds = text("DiamondText", root);
        stars = text("TotalStar", root);
        panel = root->AddComponent<LoadAdsInLevel>();
        panel->itemBlocker = blocker;
        panel->initialItemText = itemText;
        panel->CoinsText = coins;
        panel->DiamondText = diamonds;
        panel->TotalStar = stars;
        // Pushed in the order of buttons, so index i means the same item in both lists.
        for (InitialItemButtons* b : buttons) panel->initialItemButtons.push_back(b);
        root->SetActive(true);
    }
    // Counts an item only when its spinner is on and its video button is off; both on at once
    // would not count. ActiveSelf reads the object's own flag, so a result of 0 under a hidden
    // root means the spinners were really switched off, not just hidden with their parent.
    int Spinning() const {
        int n = 0;
        for (InitialItemButtons* b : buttons) n += b->LoadingCircle->ActiveSelf() && !b->videoButton->ActiveSelf();
        return n;
    }
    // Compares exactly and ignores alpha, so a tint close to green does not pass.
    bool Green(int i) const {
        const Color c = buttons[i]->ButtonImage()->GetColor();
        return c.r == 0 && c.g == 1 && c.b == 0;
    }
};

class LoadAdsInLevelTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        // -2 lies outside the item indices, so a test can tell "nothing given" from item 0.
        gc->initialItem = -2;
        gc->totalCoins = 5000;
        gc->totalDiamond = 4;
        gc->totalWinnedStars = 7;
    }
};

}  // namespace

TEST_F(LoadAdsInLevelTest, BroughtUpItShowsTheBalancesAndWaitsForAVideoWhileShown) {
    Provider(AdReadiness::Never, AdOutcome::Finish);
    InitialItemPanel p(*engine);
    p.panel->InitializeParams();
    EXPECT_EQ(p.itemText->GetText(), "Starting Item");
    EXPECT_EQ(p.coins->GetText(), "5,000");
    EXPECT_EQ(p.diamonds->GetText(), "4");
    EXPECT_EQ(p.stars->GetText(), "7");
    Text* name = p.buttons[1]->GetTransform().Find("ItemIconPanel/Text")->GetGameObject().GetComponent<Text>();
    Text* price = p.buttons[1]->GetTransform().Find("ItemMoneyPanel/Diamond/Text")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(name->GetText(), "Guided Missile");
    EXPECT_EQ(price->GetText(), "2");
    Frame(30);
    EXPECT_EQ(p.Spinning(), 6) << "no video yet: every item shows its spinner";
    EXPECT_EQ(gc->lastClickedRewardedVideo, "InitialItem");
    p.panel->GetGameObject().SetActive(false);  // the panel leaves the screen
    EXPECT_EQ(p.Spinning(), 0);

    Provider(AdReadiness::Always, AdOutcome::Finish);
    p.panel->GetGameObject().SetActive(true);
    p.panel->InitializeParams();
    // The spinners show at first even though this provider is ready; the video buttons return only
    // in the frames that follow.
    EXPECT_EQ(p.Spinning(), 6);
    Frame(2);
    EXPECT_EQ(p.Spinning(), 0) << "a video is ready: the video buttons show";
    EXPECT_FALSE(p.panel->IsRequestingVideo());
}

TEST_F(LoadAdsInLevelTest, AFinishedVideoGivesTheItemEvenAfterACoinsOfferAndWithAStaleBlocker) {
    Provider(AdReadiness::Always, AdOutcome::Finish);
    InitialItemPanel p(*engine);
    p.panel->InitializeParams();
    Frame(2);
    // What other offers may have left behind: a coins offer's reward type and another screen's blocker.
    gc->lastClickedRewardedVideo = "Coins";
    int staleCalls = 0;
    // The leftover action must be replaced, not called: staleCalls stays 0, and the action is
    // empty once the reward has been handled.
    gc->initialItemBlockerAction = [&](int) { ++staleCalls; };
    const double coinsBefore = gc->totalCoins;

    p.panel->SetVideoInitialItem(3);
    EXPECT_EQ(p.Spinning(), 6);
    ASSERT_TRUE(RunUntil([&] { return gc->initialItem == 3; }));
    EXPECT_DOUBLE_EQ(gc->totalCoins, coinsBefore) << "the item, not coins";
    EXPECT_EQ(staleCalls, 0);
    EXPECT_TRUE(p.Green(3));
    EXPECT_FALSE(p.Green(2));
    EXPECT_TRUE(p.blocker->ActiveSelf());
    EXPECT_EQ(p.Spinning(), 0);
    EXPECT_FALSE(gc->initialItemBlockerAction);
    // Reads the progress back from disk, which shows that the item was saved and not only set in
    // memory.
    auto saved = SaveFiles::LoadProgress(dir.string());
    ASSERT_TRUE(saved.record);
    EXPECT_EQ(saved.record->initialItem, 3);

    p.panel->SetVideoInitialItem(1);  // the blocker covers the buttons; a stray call does nothing
    Frame(5);
    EXPECT_EQ(gc->initialItem, 3);
    EXPECT_EQ(AdService::Get().ShowCount(), 1);
}

TEST_F(LoadAdsInLevelTest, ASkippedVideoGivesNothingAndTheButtonsComeBack) {
    Provider(AdReadiness::Always, AdOutcome::Skip);
    InitialItemPanel p(*engine);
    p.panel->InitializeParams();
    Frame(2);
    p.panel->SetVideoInitialItem(5);
    // Both conditions are needed: IsShowing is also false before the video has begun, so the show
    // count proves that one has come and gone.
    ASSERT_TRUE(RunUntil([&] { return AdService::Get().ShowCount() == 1 && !AdService::Get().IsShowing(); }));
    Frame(2);
    EXPECT_EQ(gc->initialItem, -2);
    EXPECT_EQ(p.Spinning(), 0);
    EXPECT_FALSE(p.blocker->ActiveSelf());
    EXPECT_FALSE(gc->initialItemBlockerAction);
}

TEST_F(LoadAdsInLevelTest, AVideoButtonWithNothingReadyWaitsInsteadOfShowing) {
    Provider(AdReadiness::Never, AdOutcome::Finish);
    InitialItemPanel p(*engine);
    // InitializeParams is not called here, so the request for a video comes from the button's own
    // call.
    p.panel->SetVideoInitialItem(0);
    Frame(3);
    EXPECT_TRUE(p.panel->IsRequestingVideo());
    EXPECT_EQ(p.Spinning(), 6);
    EXPECT_EQ(AdService::Get().ShowCount(), 0);
}

TEST_F(LoadAdsInLevelTest, DiamondsBuyTheItemWhenThereAreEnough) {
    struct Case {
        double diamonds;
        double left;
        int item;
        const char* shown;
    };
    // The item costs 2 diamonds: 4 leaves 2, 2.5 leaves 0.5, and 1 is too little, so balance, item
    // and text stay as they were.
    for (const Case& c : {Case{4, 2, 4, "2"}, Case{2.5, 0.5, 4, "0.5"}, Case{1, 1, -2, "unchanged"}}) {
        gc->totalDiamond = c.diamonds;
        gc->initialItem = -2;
        InitialItemPanel p(*engine);
        // A marker text shows whether the purchase rewrote the balance; the refused case must
        // leave it in place.
        p.diamonds->SetText("unchanged");
        p.panel->SetInitialItem(4);
        EXPECT_DOUBLE_EQ(gc->totalDiamond, c.left) << c.diamonds;
        EXPECT_EQ(gc->initialItem, c.item) << c.diamonds;
        EXPECT_EQ(p.diamonds->GetText(), c.shown) << "a plain number, no separators";
        EXPECT_EQ(p.blocker->ActiveSelf(), c.item >= 0);
        EXPECT_EQ(p.Green(4), c.item >= 0);
        // Each case builds its own panel, so the old one is destroyed and a frame run before the
        // next.
        Engine::Get().Destroy(&p.panel->GetGameObject());
        Frame();
    }
}

TEST_F(LoadAdsInLevelTest, AnUnknownItemIndexIsLoggedAndIgnored) {
    InitialItemPanel p(*engine);
    LogCapture log;
    // The valid indices are 0 to 5, so 6 is the first one past the end. The three calls try both
    // ends of the range through three different methods, and none may take diamonds or raise the
    // blocker.
    p.panel->SetInitialItem(6);
    p.panel->SetVideoInitialItem(-1);
    p.panel->InitialItemBlockerPanelOn(9);
    EXPECT_TRUE(log.contains("no initial-item button 6", LogLevel::Error));
    EXPECT_DOUBLE_EQ(gc->totalDiamond, 4);
    EXPECT_FALSE(p.blocker->ActiveSelf());
}

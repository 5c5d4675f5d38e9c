// The initial item offer of the race end (restart from the rewards), with the
// HUD's own panel: filled each time it comes up, a weapon bought for two
// diamonds or earned with a finished video, and back to the rewards.
#include "RaceEndFixture.h"

#include "engine/ui/widgets/Image.h"
#include "menus/ads/LoadAdsInLevel.h"
#include "menus/career/InitialItemButtons.h"
#include "state/save/SaveFiles.h"

using namespace nova;
using namespace nova::test;

namespace {

// The position of a name is the item's number in the game state: pressing index 4, the bomb, must
// set initialItem to 4. The names are also the object names under InitialItem/Items, and the
// display names in the first test follow the same order, so reordering one list means changing the
// others.
const char* const kItems[] = {"Bullet", "GuidedMissile", "Shield", "PlasmaBeam", "Bomb", "LightningGun"};

}  // namespace

class RaceEndInitialItem : public RaceEndFixture {
protected:
    // Looks the path up under the current hud on each call, so nothing is left pointing into the
    // HUD that NewRaceEnd destroys. A path that does not exist gives null.
    GameObject* At(const std::string& path) {
        Transform* t = hud->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    // A missing object or Text gives a marker holding the path instead of null, so a failed
    // comparison prints which path was wrong.
    std::string TextAt(const std::string& path) {
        GameObject* o = At(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "<missing " + path + ">";
    }
    // The result of At is used without a null check, so the item must exist in the HUD template
    // under exactly this name.
    Button* ItemButton(int i) { return At(std::string("InitialItem/Items/") + kItems[i])->GetComponent<Button>(); }
    Button* VideoButton(int i) {
        return At(std::string("InitialItem/Items/") + kItems[i] + "/ItemMoneyPanel/VideoButton")->GetComponent<Button>();
    }
    // Compares the three channels exactly and ignores alpha; a tint that is only close to green
    // does not count.
    bool Green(int i) {
        const Color c = At(std::string("InitialItem/Items/") + kItems[i])->GetComponent<Image>()->GetColor();
        return c.r == 0 && c.g == 1 && c.b == 0;
    }
    // True only in the state CareerPanelOn itself; CareerPanelOnIdle is a different name and does
    // not count.
    bool OfferShown() { return State(flow->InitialItemPanelAnim.Get()) == "CareerPanelOn"; }
    // From the rewards to the initial item offer, until its video buttons have settled.
    void ToOffer() {
        // Needs the restart button on screen and interactable, as after ToRewards. A failed ASSERT
        // in here leaves only this helper, and the calling test runs on.
        flow->restartButton->Press();
        ASSERT_TRUE(RunUntil([&] { return OfferShown(); })) << "the offer comes up";
        ASSERT_TRUE(RunUntil([&] { return !offer()->IsRequestingVideo(); }));
    }
    LoadAdsInLevel* offer() { return At("InitialItem")->GetComponent<LoadAdsInLevel>(); }
};

TEST_F(RaceEndInitialItem, TheOfferIsFilledWhenItComesUpAndSellsAWeaponForTwoDiamonds) {
    // At 5 the counter lets no interstitial come up between the results and the rewards.
    ads->levelEndingInstertitialCounter = 5;
    GameController& g = *gc();
    ToRewards();
    // Set after ToRewards, so that settling the race cannot change the balances, and before
    // ToOffer, because the panel reads them as it comes up.
    g.totalDiamond = 5;
    g.totalWinnedStars = 7;
    const double coins = g.totalCoins;
    ToOffer();
    ASSERT_TRUE(offer()) << "the panel has its offer";
    EXPECT_EQ(TextAt("InitialItem/InitialItemTopPanel/Title"), "Starting Item");
    EXPECT_FALSE(TextAt("InitialItem/Description").empty());
    EXPECT_EQ(TextAt("InitialItem/InitialItemTopPanel/Balances/Coins/Text"), g.culture.FormatN0(coins));
    EXPECT_EQ(TextAt("InitialItem/InitialItemTopPanel/Balances/Diamonds/Text"), "5");
    EXPECT_EQ(TextAt("InitialItem/InitialItemTopPanel/Balances/Stars/Text"), "7");
    const char* names[] = {"Bullets", "Guided Missile", "Shield", "Plasma Beam", "Bomb", "Lightning Gun"};
    for (int i = 0; i < 6; ++i) {
        const std::string item = std::string("InitialItem/Items/") + kItems[i];
        EXPECT_EQ(TextAt(item + "/ItemIconPanel/Text"), names[i]);
        EXPECT_EQ(TextAt(item + "/ItemMoneyPanel/Diamond/Text"), "2");
        EXPECT_EQ(TextAt(item + "/ItemMoneyPanel/OR_Image/OR"), "or");
        EXPECT_TRUE(VideoButton(i)->GetGameObject().ActiveSelf()) << "a video is ready: " << kItems[i];
    }
    EXPECT_FALSE(At("InitialItem/ItemBlocker")->ActiveSelf());

    // Two diamonds buy the bomb: green, blocked, saved, and the rest of the panel follows.
    ItemButton(4)->Press();
    EXPECT_EQ(g.initialItem, 4);
    EXPECT_DOUBLE_EQ(g.totalDiamond, 3);
    EXPECT_TRUE(Green(4));
    EXPECT_FALSE(Green(3));
    EXPECT_TRUE(At("InitialItem/ItemBlocker")->ActiveSelf());
    EXPECT_EQ(TextAt("InitialItem/InitialItemTopPanel/Balances/Diamonds/Text"), "3");
    // Reads the progress back from disk, which shows that the purchase itself saves: 5 diamonds
    // less 2 leaves 3, with item 4.
    const auto saved = SaveFiles::LoadProgress(world.dir.string() + "/data");
    ASSERT_TRUE(saved.record);
    EXPECT_EQ(saved.record->initialItem, 4);
    EXPECT_DOUBLE_EQ(saved.record->totalDiamond, 3);
    ASSERT_TRUE(RunUntil([&] { return helper->takeItemSource->IsPlaying(); })) << "the take-item sound";

    // Back to the rewards and up again: the balances are read anew.
    flow->initialItemBackButton->Press();
    // ToOffer presses this button at once, so it has to be both active and interactable again
    // before the next round.
    ASSERT_TRUE(RunUntil([&] { return flow->restartButton->GetGameObject().ActiveSelf() && flow->restartButton->IsInteractable(); }));
    // Differs from the 3 shown last, so a balance text left over from the first visit would be
    // noticed.
    g.totalDiamond = 1;
    ToOffer();
    EXPECT_EQ(TextAt("InitialItem/InitialItemTopPanel/Balances/Diamonds/Text"), "1");
}

TEST_F(RaceEndInitialItem, WithoutTwoDiamondsTheWrongSoundAndNothingElse) {
    ads->levelEndingInstertitialCounter = 5;
    ToRewards();
    // One short of the price of two, the nearest balance that must be refused.
    gc()->totalDiamond = 1;
    ToOffer();
    ItemButton(0)->Press();
    // -2 is the value held while no starting item has been gained; the refused press must leave it
    // as it was.
    EXPECT_EQ(gc()->initialItem, -2);
    EXPECT_DOUBLE_EQ(gc()->totalDiamond, 1);
    EXPECT_FALSE(Green(0));
    EXPECT_FALSE(At("InitialItem/ItemBlocker")->ActiveSelf());
    // Ten frames are a sixth of a second of game time, so the sound has to answer the press
    // promptly.
    ASSERT_TRUE(RunUntil([&] { return helper->WrongSource->IsPlaying(); }, 10));
}

TEST_F(RaceEndInitialItem, AFinishedVideoGivesTheItemEvenAfterTheCoinsOffer) {
    struct Case {
        AdOutcome outcome;
        int item;  // the initial item afterwards
    };
    bool first = true;
    // 3 is the index of the plasma beam, whose video button is pressed below. A skipped or failed
    // video must leave -2.
    for (const Case& c : {Case{AdOutcome::Finish, 3}, Case{AdOutcome::Skip, -2}, Case{AdOutcome::Fail, -2}}) {
        SCOPED_TRACE(AdSettings::Name(c.outcome));
        if (!first) NewRaceEnd();
        first = false;
        // Each case relies on the show count starting from zero, since the waits below expect
        // exactly 1 after the coins video and 2 after the item video.
        AdService::Get().ResetForTests();
        AdService::Get().Configure(QuickRaceAds(AdReadiness::Always, AdOutcome::Skip));
        ads->InitializeAdsSystem();
        ads->levelEndingInstertitialCounter = 5;
        // The game controller outlives NewRaceEnd, so the item won in the Finish case would
        // otherwise still read 3 in the Skip case.
        gc()->initialItem = -2;
        ToRewards();
        // A coins video first (skipped): the pending reward reads "Coins" afterwards.
        ASSERT_TRUE(RunUntil([&] { return State(flow->coinsVideoAnim.Get()) == "PanelAnim"; }));
        flow->coinsVideoButton->Press();
        ASSERT_TRUE(RunUntil([&] { return AdService::Get().ShowCount() == 1; }));
        // The end of the video is not enough: its result is queued from the provider's thread and
        // takes effect when a frame runs the queue. Both must be over before the outcome is
        // changed.
        ASSERT_TRUE(RunUntil([&] { return !AdService::Get().IsShowing() && ads->QueuedActionCount() == 0; }));
        // Configured without a reset, so the show count carries on from 1 and only the outcome
        // differs for the second video.
        AdService::Get().Configure(QuickRaceAds(AdReadiness::Always, c.outcome));
        ToOffer();
        const double coins = gc()->totalCoins;
        VideoButton(3)->Press();
        ASSERT_TRUE(RunUntil([&] { return AdService::Get().ShowCount() == 2; }));
        // The pending reward must have changed from "Coins" to the item, or the finished video
        // would be credited as the wrong kind.
        EXPECT_EQ(gc()->lastClickedRewardedVideo, "InitialItem");
        ASSERT_TRUE(RunUntil([&] { return !AdService::Get().IsShowing() && ads->QueuedActionCount() == 0; }));
        Frames(2);
        EXPECT_EQ(gc()->initialItem, c.item);
        // Colour and blocker must agree with the item: green and blocked after Finish, neither
        // after Skip or Fail.
        EXPECT_EQ(Green(3), c.item == 3);
        EXPECT_EQ(At("InitialItem/ItemBlocker")->ActiveSelf(), c.item == 3);
        EXPECT_DOUBLE_EQ(gc()->totalCoins, coins) << "an item video pays no coins";
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(VideoButton(i)->GetGameObject().ActiveSelf()) << "offers restored";
    }
}

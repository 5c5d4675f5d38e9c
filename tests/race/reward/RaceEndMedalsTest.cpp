// New medals on the reward panel: evaluated after the race's save against the
// lifetime values the race has just added to, one badge per new tier, their
// diamonds shown, credited and saved; tiers already held give nothing.
#include "RaceEndFixture.h"

#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "state/save/SaveFiles.h"

using namespace nova;
using namespace nova::test;

namespace {

// Row of a category in the game's medal table.
std::size_t Row(const ConfigAssets& config, const std::string& type) {
    // The index found here is also used on the player's medalsData, so both tables must keep their
    // rows in the same order.
    const auto& medals = config.medalAsset.medals;
    for (std::size_t i = 0; i < medals.size(); ++i)
        if (medals[i].medalType == type) return i;
    // ADD_FAILURE marks the test as failed without leaving the function, which still has to return
    // an index.
    ADD_FAILURE() << "no medal row " << type;
    return 0;
}

}  // namespace

TEST_F(RaceEndFixture, NewMedalsOfThisRaceShowBadgesAndPayTheirDiamondsOnce) {
    struct Case {
        const char* name;
        int bulletKillsBefore;    // lifetime, before this race
        int bulletTiersHeld;      // first tiers of the bullet row already achieved
        int killsInRace;          // bullet kills in this race
        std::vector<int> badges;  // requirements of the new bullet tiers shown
    };
    // The bullet medals need 10, 50, 150 and 400 kills.
    const Case cases[] = {
        {"short of the first tier", 5, 0, 1, {}},
        {"the first tier reached in this race", 9, 0, 1, {10}},
        {"the first tier reached exactly", 8, 0, 2, {10}},
        {"the first tier held already", 9, 1, 1, {}},
        {"two tiers reached in one race", 49, 0, 1, {10, 50}},
        {"held tiers below, a new one above", 149, 2, 1, {150}},
        {"reached before this race but never paid", 12, 0, 0, {10}},
    };
    // One index serves the configured table, the live medal data and the saved record.
    const std::size_t bullet = Row(*world.config, "BulletKillingMedal");
    const float reward = world.config->medalAsset.medalReward;
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) NewRaceEnd();
        first = false;
        ads->levelEndingInstertitialCounter = 5;
        GameController& g = *gc();
        // Medal data lives in the game controller and survives NewRaceEnd, so tiers paid in the
        // previous case are cleared before this case marks its own as held.
        for (auto& row : g.medalsData)
            for (auto& tier : row.medalsAchieved) tier.IsMedalAchieved = false;
        for (int j = 0; j < c.bulletTiersHeld; ++j) g.medalsData[bullet].medalsAchieved[static_cast<std::size_t>(j)].IsMedalAchieved = true;
        g.killWithBullet = c.bulletKillsBefore;
        g.totalKill = 0;  // no total-kill tier in the way
        g.totalWinnedStars = 0;
        // Starting from 4 rather than 0 tells adding the reward apart from overwriting the
        // balance.
        g.totalDiamond = 4;
        // The director is not rebuilt between cases either; kills left in its race counters would
        // be added to the lifetime count a second time.
        helper->killWithBullet = helper->totalKill = 0;
        // Each call records one bullet kill through the director, as the race would.
        for (int k = 0; k < c.killsInRace; ++k) helper->SaveLevelStatus("PlayerBullet");

        ToRewards();
        // The medals are judged on this sum: 49 before and 1 in the race make 50, which reaches
        // the tiers at 10 and 50. A wrong sum would make every badge check below meaningless.
        ASSERT_EQ(g.killWithBullet, c.bulletKillsBefore + c.killsInRace) << "the race's kills were added first";
        const auto& badges = Panel()->MedalBadges();
        // Fatal, because the loop uses the same index for the shown badges and the expected
        // requirements.
        ASSERT_EQ(badges.size(), c.badges.size());
        for (std::size_t i = 0; i < badges.size(); ++i) {
            GameObject* badge = badges[i].Get();
            ASSERT_TRUE(badge);
            EXPECT_TRUE(badge->ActiveInHierarchy());
            const std::string text = badge->GetComponentInChildren<Text>(true)->GetText();
            // rfind with position 0 can match only at the start, so this is a prefix check.
            EXPECT_EQ(text.rfind("x<size=", 0), 0u) << text;
            // The leading ">" pins the whole number; without it a badge for 150 would also satisfy
            // a search for 50.
            EXPECT_NE(text.find(">" + std::to_string(c.badges[i]) + "</size>   Bullet Kills"), std::string::npos) << text;
            const Image* image = badge->GetComponent<Image>();
            ASSERT_TRUE(image && image->GetSprite()) << "the tier's picture";
            // Picture numbers start at 1 and go on from the held tiers: with two held, the first
            // new badge is Tier3, the one for 150 kills.
            const int tier = 1 + c.bulletTiersHeld + static_cast<int>(i);
            EXPECT_EQ(image->GetSprite()->name, "Medal Icons/Tier" + std::to_string(tier));
        }
        if (badges.size() == 2) {
            const auto* a = badges[0]->GetComponent<RectTransform>();
            const auto* b = badges[1]->GetComponent<RectTransform>();
            EXPECT_GT(b->AnchoredPosition().x, a->AnchoredPosition().x + a->SizeDelta().x) << "side by side";
        }
        // The reward is the same for each tier, so two badges pay twice medalReward and a case
        // without badges leaves the balance at 4.
        const double paid = reward * static_cast<double>(c.badges.size());
        EXPECT_FLOAT_EQ(Panel()->totalEarnedDiamond, static_cast<float>(paid));
        EXPECT_DOUBLE_EQ(g.totalDiamond, 4 + paid);
        EXPECT_EQ(Panel()->totalDiamondRewardAmount->GetText(), g.culture.FormatN0(paid));
        EXPECT_EQ(Panel()->newMedalText->GetText(), "New Medal!");
        const auto saved = SaveFiles::LoadProgress(world.dir.string() + "/data");
        ASSERT_TRUE(saved.record);
        EXPECT_DOUBLE_EQ(saved.record->totalDiamond, 4 + paid) << "saved with the medals";
        const auto& tiers = saved.record->medalsData[bullet].medalsAchieved;
        // Tiers are filled from the lowest up: two held and one new means indices 0 to 2 are
        // achieved in the save and the rest are not.
        const int held = c.bulletTiersHeld + static_cast<int>(c.badges.size());
        for (int j = 0; j < static_cast<int>(tiers.size()); ++j)
            EXPECT_EQ(tiers[static_cast<std::size_t>(j)].IsMedalAchieved, j < held) << "tier " << j + 1;
    }
}

TEST_F(RaceEndFixture, ManyNewMedalsStayInsideTheMedalArea) {
    // A player whose save already has enough for many tiers (an older game's
    // progress): every badge fits in the area, in at most two rows.
    GameController& g = *gc();
    // 500 kills lie above the highest bullet requirement of 400, so all the bullet tiers fall due
    // in one race end.
    g.killWithBullet = g.killWithMissile = g.killWithPlasmaBeam = g.killWithBomb = g.killWithLightningGun = 500;
    g.totalKill = 2000;
    ads->levelEndingInstertitialCounter = 5;
    ToRewards();
    const auto& badges = Panel()->MedalBadges();
    // Makes sure the area is really crowded, and that badges[0] exists for the lookup below.
    ASSERT_GE(badges.size(), 20u);
    const RectTransform* area = badges[0]->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>();
    const float width = area->Rect().width;
    float lowest = 0;
    for (const auto& b : badges) {
        const auto* rt = b->GetComponent<RectTransform>();
        const auto* label = b->GetComponentInChildren<Text>(true)->GetGameObject().GetComponent<RectTransform>();
        // The label is a child placed relative to its badge and may reach past it, so its offset
        // and width are added to the badge's right edge.
        const float right = rt->AnchoredPosition().x + rt->SizeDelta().x + label->AnchoredPosition().x + label->SizeDelta().x;
        EXPECT_LE(right, width + 0.5f) << "a badge runs past the area's right edge";
        EXPECT_GE(rt->AnchoredPosition().x, 0.0f);
        // Positions go negative downwards from the area's top at 0, so the smallest bottom edge
        // belongs to the lowest badge.
        lowest = std::min(lowest, rt->AnchoredPosition().y - rt->SizeDelta().y);
    }
    // With an area 100 units high, a bottom edge down to -100.5 passes; the half unit absorbs
    // rounding.
    EXPECT_GE(lowest, -area->Rect().height - 0.5f) << "more than two rows";
}

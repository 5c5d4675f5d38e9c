/*
 * Fills the reward panel and then reveals it step by step. SetRewardPanel lays out the mission
 * rows, merges two neighbouring missions of the same name and hides the amounts; SetMissionAnim
 * later shows stars and amounts, so it needs that call first. CheckNewMedalAchievement adds up the
 * diamonds SetMissionAnim prints, so it too comes before. The coin total counts up in
 * RewardCoinsCounter, which keeps the running total in oldRewardAmount and reports its end through
 * counterIsDone. Sounds are started only while soundMuted is false.
 */
#include "race/reward/RewardPanel.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/profile/MedalEvaluation.h"
#include "menus/profile/RewardSprites.h"
#include "race/director/HelperScript.h"
#include "state/GameController.h"

#include <algorithm>

namespace nova {

namespace {

Text* TextAt(Transform& root, const std::string& path) {
    Transform* t = root.Find(path);
    return t ? t->GetGameObject().GetComponent<Text>() : nullptr;
}

void ShowObj(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// The panel's parts by name when the template does not list them.
void RewardPanel::Bind() {
    Transform& root = GetTransform();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // A Text that is not found is still pushed, as null, so in a list that starts empty index
        // i stays with mission i.
        if (missionText.size() < 3) missionText.push_back(TextAt(root, "Missions/Mission_" + n + "/Text"));
        if (missionRewards.size() < 3) missionRewards.push_back(TextAt(root, "Missions/Mission_" + n + "/Reward"));
        if (yellowStars.size() < 3)
            if (Transform* s = root.Find("Missions/Mission_" + n + "/Star")) yellowStars.push_back(&s->GetGameObject());
        if (MissionProperties.size() < 3)
            if (Transform* s = root.Find("Missions/Mission_" + n)) MissionProperties.push_back(&s->GetGameObject());
    }
    // Five slots for three missions: SetRewardPanel spaces separate missions two slots apart and
    // puts merged ones in neighbouring slots.
    for (int i = 0; i < 5 && missionPositions.size() < 5; ++i)
        if (Transform* p = root.Find("Positions/Position_" + std::to_string(i)))
            missionPositions.push_back(p->GetGameObject().GetComponent<RectTransform>());
    if (!totalKillText) totalKillText = TextAt(root, "Kills/Count");
    if (!totalKillRewardAmount) totalKillRewardAmount = TextAt(root, "Kills/Reward");
    if (!totalCoinsRewardAmount) totalCoinsRewardAmount = TextAt(root, "Total/Coins");
    if (!newMedalText) newMedalText = TextAt(root, "Medals/Heading");
    if (!totalDiamondRewardAmount) totalDiamondRewardAmount = TextAt(root, "Medals/Diamonds");
    if (!totalLabel) totalLabel = TextAt(root, "Total/Label");
    if (!titleText) titleText = TextAt(root, "Title");
    if (!medalImage)
        if (Transform* b = root.Find("Medals/Badges/Badge")) medalImage = b->GetGameObject().GetComponent<Image>();
    if (!yellowStarAnim)
        if (Transform* s = root.Find("Missions/Mission_1/Star")) yellowStarAnim = s->GetGameObject().GetComponent<Animator>();
    if (!RewardAmountAnim)
        if (Transform* s = root.Find("Missions/Mission_1/Reward")) RewardAmountAnim = s->GetGameObject().GetComponent<Animator>();
}

void RewardPanel::Awake() {
    RewardSprites::RegisterAll();
    Bind();
    // The badge found by Bind is just a template; ShowMedalBadge switches on copies of it.
    if (Image* badge = medalImage.Get()) badge->GetGameObject().SetActive(false);
}

void RewardPanel::SetTextLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    for (auto& t : missionText) gc->ChangeFontProperties(t.Get(), true);
    for (auto& t : missionRewards) gc->ChangeFontProperties(t.Get(), true);
    for (Text* t : {totalKillText.Get(), totalKillRewardAmount.Get(), totalDiamondRewardAmount.Get(),
                    totalCoinsRewardAmount.Get(), newMedalText.Get()})
        gc->ChangeFontProperties(t, true);
    if (Text* t = totalLabel.Get()) gc->DisplayTextAndChangeFont(t, "Total", true);
    if (Text* t = titleText.Get()) gc->DisplayTextAndChangeFont(t, "RewardsTitle", true);
}

void RewardPanel::SetRewardPanel() {
    GameController* gc = GameController::Instance();
    HelperScript* h = HelperScript::Instance();
    if (!gc || !h) return;
    SetTextLanguage();
    for (auto& t : missionText)
        if (Text* x = t.Get()) x->GetGameObject().SetActive(true);
    const Levels* level = h->CurrentLevel();
    if (!level || level->missions.size() < 3) return;
    const auto& m = level->missions;
    auto coin = [&](std::size_t i) { return i < h->missionEarnedCoins.size() ? h->missionEarnedCoins[i] : 0.0f; };
    int positions[3] = {0, 2, 4};
    int hiddenMission = -1, hiddenCoin = -1;
    float coins[3] = {coin(0), coin(1), coin(2)};
    // Missions 0 and 1 share a name: the name text of mission 0 is hidden, their coins are added
    // up into the first amount, and mission 2's coins move up to the second. Earnings of 100, 250
    // and 400 give 350 and 400, and ShowRewardAmountAnim = 2 keeps the third amount, now a
    // duplicate, from being revealed. Three equal names also end here, so no more than two are
    // merged.
    if (m[0].missionName == m[1].missionName) {
        positions[1] = 1; positions[2] = 2; hiddenMission = 0; hiddenCoin = 2;
        coins[0] = coin(0) + coin(1); coins[1] = coin(2);
        ShowRewardAmountAnim = 2;
    } else if (m[1].missionName == m[2].missionName) {
        // The same for missions 1 and 2: 100, 250 and 400 give 100 and 650.
        positions[1] = 2; positions[2] = 3; hiddenMission = 1; hiddenCoin = 2;
        coins[1] = coin(1) + coin(2);
        ShowRewardAmountAnim = 2;
    } else {
        ShowRewardAmountAnim = 3;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < MissionProperties.size() && positions[i] < static_cast<int>(missionPositions.size()))
            if (GameObject* g = MissionProperties[i].Get())
                if (RectTransform* to = missionPositions[static_cast<std::size_t>(positions[i])].Get())
                    if (auto* rt = g->GetComponent<RectTransform>()) rt->SetAnchoredPosition(to->AnchoredPosition());
        if (i < missionText.size())
            if (Text* t = missionText[i].Get()) {
                // Of two merged missions the later one keeps its text, so its requirement is the
                // one shown. "Rank" is shown without a number.
                if (static_cast<int>(i) == hiddenMission) t->GetGameObject().SetActive(false);
                else if (m[i].missionName == "Rank") gc->DisplayTextAndChangeFont(t, m[i].missionName, true);
                else
                    gc->DisplayTextDirectlyAndChangeFont(
                        t, (gc->LMan ? gc->LMan->getString(m[i].missionName) : m[i].missionName) + ": " +
                               std::to_string(m[i].requirement), true);
            }
        if (i < missionRewards.size())
            if (Text* t = missionRewards[i].Get()) {
                t->SetText(gc->culture.FormatN0(coins[i]));
                t->GetGameObject().SetActive(false);  // revealed by SetMissionAnim
            }
    }
    (void)hiddenCoin;
    if (Text* t = totalKillText.Get())
        t->SetText("<color=#FFFFFFFF>x</color>  " +
                   GameController::ChangeRichTextStringSize(t->FontSize() + 5, std::to_string(h->totalKill)));
    if (Text* t = totalKillRewardAmount.Get()) t->GetGameObject().SetActive(false);
    if (Text* t = totalCoinsRewardAmount.Get()) t->SetText(gc->culture.FormatN0(oldRewardAmount));
}

void RewardPanel::CheckNewMedalAchievement() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    if (Text* t = newMedalText.Get()) gc->DisplayTextAndChangeFont(t, "NewMedal", true);
    if (!gc->HasConfig()) {
        Log::error("RewardPanel: no medal table; no medals evaluated");
        return;
    }
    const MedalAsset& table = gc->Config().medalAsset;
    const std::vector<MedalEvaluation::NewMedal> fresh = MedalEvaluation::AwardNewMedals(*gc, table);
    // Rows of at least medalColumns badges; more columns (narrower badges) rather than more than medalRows rows.
    const int count = static_cast<int>(fresh.size());
    const int rows = std::max(1, medalRows);
    // Rounding the division up gives the fewest columns that fit the badges into the allowed rows.
    // With 3 columns and 2 rows set, 5 medals keep 3 columns and 7 need (7 + 1) / 2 = 4. The lower
    // bound of 1 on both settings prevents a division by zero.
    const int columns = std::max(std::max(1, medalColumns), (count + rows - 1) / rows);
    for (int i = 0; i < count; ++i) {
        const MedalEvaluation::NewMedal& m = fresh[static_cast<std::size_t>(i)];
        ShowMedalBadge(i, columns, m.medal->medalType, m.feature->requiredMedalCompletion, m.feature->completeImage);
        totalEarnedDiamond += table.medalReward;
    }
    gc->Save();
}

// A copy of the badge template beside it: the tier's picture, and to its right
// "x<requirement>   <category>" in a cell of the row's width / columns.
void RewardPanel::ShowMedalBadge(int index, int columns, const std::string& categoryKey, int requirement,
                                 const std::string& sprite) {
    Image* templ = medalImage.Get();
    GameController* gc = GameController::Instance();
    if (!templ || !gc) return;
    GameObject& original = templ->GetGameObject();
    Transform* parent = original.GetTransform().Parent();
    GameObject* badge = Engine::Get().Instantiate(original, parent);
    if (!badge) return;
    medalBadges_.push_back(badge);
    RectTransform* from = original.GetComponent<RectTransform>();
    RectTransform* area = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    float cellWidth = 0;
    if (from && area) {
        const float width = area->Rect().width;
        // The gaps between columns are taken off before dividing: a width of 620 with 3 columns
        // and a gap of 10 gives cells of 200. Badge 4 then goes to column 1 of row 1, 210 to the
        // right of the template and one picture height plus gap below it.
        cellWidth = (width - medalSpacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        if (auto* rt = badge->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(from->AnchoredPosition() +
                                    Vec2((cellWidth + medalSpacing.x) * static_cast<float>(index % columns),
                                         -(from->SizeDelta().y + medalSpacing.y) * static_cast<float>(index / columns)));
    }
    if (Text* t = badge->GetComponentInChildren<Text>(true)) {
        gc->ChangeFontProperties(t, true);
        const std::string name = gc->LMan ? gc->LMan->getString(categoryKey) : categoryKey;
        t->SetText("x" + GameController::ChangeRichTextStringSize(t->FontSize() + 8, std::to_string(requirement)) +
                   "   " + name);
        if (auto* label = t->GetGameObject().GetComponent<RectTransform>(); label && from && cellWidth > 0) {
            // The label gets what the picture and the gap leave: with a cell of 200, a picture of
            // 60 and a gap of 10 that is 130, and never less than 0. Without a measured cell the
            // label keeps its width.
            const float left = label->AnchoredPosition().x;  // the gap after the picture
            label->SetSizeDelta(Vec2(std::max(0.0f, cellWidth - from->SizeDelta().x - left), label->SizeDelta().y));
        }
    }
    if (Image* image = badge->GetComponent<Image>()) image->SetSprite(SpriteLibrary::Global().Get(sprite));
    // Comes last, so the badge is switched on with its place, text and picture already set.
    badge->SetActive(true);
}

// Stops what is playing now; the methods that start sounds test the flag themselves. Unmuting does
// not bring a stopped sound back, and a running coin counter goes on in silence.
void RewardPanel::SetSoundMute(bool isMute) {
    soundMuted = isMute;
    if (!isMute) return;
    if (HelperScript* h = HelperScript::Instance())
        for (AudioSource* s : {h->yellowStarSource, h->rewardAmountSource, h->totalCoinsRewardAmountCounterSource})
            if (s && s->IsPlaying()) s->Stop();
}

// Gives 0 without an animator or a valid state, so the routines move on instead of waiting for an
// animation that is not there.
static float StateLen(Animator* a) {
    if (!a) return 0;
    const AnimatorStateInfo i = a->GetCurrentAnimatorStateInfo(0);
    return i.valid ? i.length : 0;
}

Routine RewardPanel::SetMissionAnim() {
    HelperScript* h = HelperScript::Instance();
    GameController* gc = GameController::Instance();
    if (!h || !gc) co_return;
    // Missions stay uncompleted, and their stars hidden, when the world, the level or its mission
    // record cannot be found.
    std::vector<bool> completed(3, false);
    if (h->currentWorldID >= 0 && h->currentWorldID < static_cast<int>(gc->worldData.size())) {
        const auto& levels = gc->worldData[static_cast<std::size_t>(h->currentWorldID)].levelData;
        if (h->currentLevelID >= 0 && h->currentLevelID < static_cast<int>(levels.size()))
            if (const auto& c = levels[static_cast<std::size_t>(h->currentLevelID)].CompletedMissions)
                for (std::size_t i = 0; i < 3 && i < c->size(); ++i) completed[i] = (*c)[i];
    }
    for (std::size_t i = 0; i < yellowStars.size() && i < 3; ++i) {
        ShowObj(yellowStars[i].Get(), completed[i]);
        if (completed[i]) {
            // The sound follows after the length of yellowStarAnim's current state; a hidden star
            // costs one frame.
            co_await WaitSeconds(StateLen(yellowStarAnim.Get()));
            if (HelperScript* d = HelperScript::Instance(); d && d->yellowStarSource && !soundMuted) d->yellowStarSource->Play();
        } else {
            co_await WaitFrame{};
        }
    }
    // Reveals two amounts when missions were merged, else three; SetRewardPanel set the count.
    for (int i = 0; i < ShowRewardAmountAnim && i < static_cast<int>(missionRewards.size()); ++i) {
        if (Text* t = missionRewards[static_cast<std::size_t>(i)].Get()) t->GetGameObject().SetActive(true);
        if (HelperScript* d = HelperScript::Instance(); d && d->rewardAmountSource && !soundMuted) d->rewardAmountSource->PlayDelayed(0.25f);
        co_await WaitSeconds(StateLen(RewardAmountAnim.Get()));
    }
    if (Text* t = totalKillRewardAmount.Get()) {
        t->SetText(gc->culture.FormatN0(h->totalKillReward));
        t->GetGameObject().SetActive(true);
    }
    if (HelperScript* d = HelperScript::Instance(); d && d->rewardAmountSource && !soundMuted) d->rewardAmountSource->PlayDelayed(0.25f);
    co_await WaitSeconds(StateLen(RewardAmountAnim.Get()));
    if (Text* t = totalDiamondRewardAmount.Get()) t->SetText(gc->culture.FormatN0(totalEarnedDiamond));
    HelperScript* d = HelperScript::Instance();
    // This routine ends without waiting for the count, so counterIsDone is what tells that the
    // total has been reached.
    StartRoutine(RewardCoinsCounter(d ? d->levelTotalEarnedCoins : 0.0f), "RewardCoinsCounter");
}

float RewardPanel::CounterDuration(float total, float clipLength) {
    // 12000 coins take one second, within 0.5 s and the clip length: with a 4 s clip, 3000 coins
    // take 0.5 s, 18000 take 1.5 s and 60000 take 4 s. hi is raised to at least 0.5 because
    // std::clamp needs its lower bound not above the upper.
    const float d = total / 12000.0f;
    const float hi = std::max(clipLength, 0.5f);
    return std::clamp(d, 0.5f, hi);
}

Routine RewardPanel::RewardCoinsCounter(float amount) {
    GameController* gc = GameController::Instance();
    counterIsDone = false;
    const float start = oldRewardAmount;
    // The total is raised before the first wait, so a later call continues from the full sum even
    // if this count is still running. After 800 coins, another 800 count from 800 to 1600.
    oldRewardAmount += amount;
    const float end = oldRewardAmount;
    auto show = [this, gc](float v) {
        if (Text* t = totalCoinsRewardAmount.Get()) t->SetText(gc ? gc->culture.FormatN0(v) : std::to_string(v));
    };
    if (end == 0) {
        show(0);
        counterIsDone = true;
        co_return;
    }
    HelperScript* h = HelperScript::Instance();
    AudioSource* sound = h && !soundMuted ? h->totalCoinsRewardAmountCounterSource : nullptr;
    const float clip = sound ? sound->ClipLength() : 0.0f;
    // The length depends on the new total, not on the amount added. Without a sound, 1e9 stands
    // for no upper limit.
    const float duration = CounterDuration(end, sound ? clip : 1e9f);
    if (sound) {
        sound->Stop();
        // Starts late in the clip so that sound and count end together: a 4 s clip and a 1.5 s
        // count start at 2.5 s.
        sound->SetTime(std::max(0.0f, clip - duration));
        sound->Play();
    }
    for (float progress = 0;;) {
        co_await WaitFrame{};
        // Capped at 1 so that a long frame cannot overshoot the total, and the last value shown is
        // the full sum. duration is at least 0.5, so the division is always defined.
        progress = std::min(1.0f, progress + Time::DeltaTime() / duration);
        show(start + (end - start) * progress);
        if (progress >= 1) break;
    }
    counterIsDone = true;
}

}  // namespace nova

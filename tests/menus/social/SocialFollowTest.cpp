// The main menu's social gifts on the shipped menu, through their real
// buttons: the pop-up, the four services paying once when the game really went
// away and came back, the "please wait" and no-connection texts, the check
// boxes and the gift button, also after a restart.
#include "engine/anim/Animator.h"
#include "engine/services/SocialService.h"
#include "engine/ui/widgets/Image.h"
#include "menus/options/GameSettingsManager.h"
#include "menus/social/SocialFollowScript.h"
#include "state/save/SaveFiles.h"
#include "tests/menus/main/MenuSceneSupport.h"

#include <algorithm>

using namespace nova;
using namespace nova::test;

namespace {

constexpr const char* kGift = "MainMenuCanvas/MainMenuPanel/SocialGiftButton";
constexpr const char* kPopUp = "SocialFollowCanvas/PopUpPanel";
constexpr const char* kFace = "NotificationCanvas/NotificationBlackPanel/PopUpPanel/";

class Social : public MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        SocialService::Get().ResetForTests();
        AppServices::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void Online() { AppServices::FakeInternetReachability(NetworkReachability::ReachableViaLocalArea); }
    void OpenSocial() {
        if (!handler) OpenMenu(Named);
        social = Find("SocialFollowCanvas")->GetComponent<SocialFollowScript>();
        ASSERT_NE(social, nullptr);
        Tap(kGift, 0.5);
    }
    // The gift button's largest scale over one beat of its pulse.
    float PulsePeak() {
        float peak = 0;
        for (int i = 0; i < 72; ++i) {
            Frame();
            peak = std::max(peak, Find(kGift)->GetTransform().LocalScale().x);
        }
        return peak;
    }
    static std::string Service(const std::string& name, const std::string& part) {
        return std::string(kPopUp) + "/SocialButtons/" + name + "/" + part;
    }
    // The game goes to another app for `seconds` and comes back.
    void RoundTrip(double seconds = 0.1) {
        input->InjectFocus(false);
        Frame();
        Seconds(seconds);
        input->InjectFocus(true);
        Frame();
    }
    bool Animated(const std::string& path, const char* parameter) { return Get<Animator>(path)->GetBool(parameter); }
    PlayerData Saved() const {
        auto saved = SaveFiles::LoadProgress(dir.string());
        return saved.record ? *saved.record : PlayerData{};
    }

    std::vector<std::string> opened;
    SocialFollowScript* social = nullptr;
};

// Each service: its words, its address, "please wait" without a close button,
// then 2,000 coins once the game has been away and back. The time away does
// not use up the check. A second return pays nothing more; after the fourth
// the gift button goes, and a restart keeps every box ticked.
TEST_F(Social, EachServicePaysOnceAfterTheRoundTripAndStaysPaidAfterARestart) {
    Online();
    OpenMenu(Named);
    EXPECT_TRUE(Animated(kGift, "AnimOn"));
    EXPECT_GT(PulsePeak(), 1.05f) << "the gift button pulses on the main menu";
    OpenSocial();
    EXPECT_LT(PulsePeak(), 1.001f) << "and rests while its pop-up is open";
    EXPECT_TRUE(Get<Animator>(kPopUp)->GetBool("IsCanvasOn"));
    EXPECT_TRUE(Get<Image>("SocialFollowCanvas/SocialFollowBlackPanel")->Enabled());
    EXPECT_FALSE(Animated(kGift, "AnimOn")) << "the gift stops pulsing while its pop-up is open";
    EXPECT_EQ(TextOf(std::string(kPopUp) + "/CloseButton/Text"), "Close");

    const struct {
        const char* name;
        const char* word;
        const char* address;
        bool (PlayerData::*flag);
        int roundTrips;  // two trips during one check still pay once
    } services[] = {
        {"Facebook", "Like", "https://www.facebook.com/NovaCircuitGame", &PlayerData::isFacebookLikeClicked, 1},
        {"Twitter", "Follow", "https://twitter.com/NovaCircuitGame", &PlayerData::isTwitterFollowClicked, 1},
        {"Instagram", "Follow", "https://www.instagram.com/novacircuitgame/", &PlayerData::isInstagramFollowClicked, 2},
        {"YouTube", "Subscribe", "https://www.youtube.com/@NovaCircuitGame", &PlayerData::isYouTubeSubscribeClicked, 1},
    };
    double coins = gc->totalCoins;
    for (const auto& s : services) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(TextOf(Service(s.name, "Button/Text")), s.word);
        const std::string description = TextOf(Service(s.name, std::string(s.name) + "Image/Description"));
        EXPECT_NE(description.find("<color=#FF8400FF>2,000</color>"), std::string::npos) << description;
        EXPECT_TRUE(Find(kGift)->ActiveSelf());

        Tap(Service(s.name, "Button"), 0.1);
        EXPECT_TRUE(Find(std::string(kFace) + "WarningNotification")->ActiveSelf());
        EXPECT_EQ(TextOf(std::string(kFace) + "WarningNotification/Text"), "Please wait...");
        EXPECT_FALSE(Find(std::string(kFace) + "CloseButton")->ActiveSelf()) << "the check cannot be closed";
        Seconds(0.3);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), s.address);
        for (int i = 0; i < s.roundTrips; ++i) RoundTrip(5.0);
        EXPECT_DOUBLE_EQ(gc->totalCoins, coins) << "paid when the check ends, not on the return";
        Seconds(2.4);
        coins += 2000;
        EXPECT_DOUBLE_EQ(gc->totalCoins, coins);
        EXPECT_TRUE(gc->*s.flag);
        EXPECT_TRUE(Saved().*s.flag) << "saved at once";
        EXPECT_DOUBLE_EQ(Saved().totalCoins, coins);
        EXPECT_TRUE(Find(std::string(kFace) + "RewardNotification")->ActiveSelf());
        EXPECT_EQ(TextOf(std::string(kFace) + "RewardNotification/NotificationText"), "2,000  Coins");
        EXPECT_TRUE(Find(Service(s.name, "CheckBox"))->ActiveSelf());
        EXPECT_FALSE(Find(Service(s.name, "Button"))->ActiveSelf());
        Tap(std::string(kFace) + "CloseButton", 0.3);

        RoundTrip();
        Seconds(3.0);
        EXPECT_DOUBLE_EQ(gc->totalCoins, coins) << "a later return pays nothing";
    }
    EXPECT_FALSE(Find(kGift)->ActiveSelf()) << "all four paid: the gift button is gone at once";
    EXPECT_EQ(opened.size(), 4u);

    Tap(std::string(kPopUp) + "/CloseButton", 0.5);
    EXPECT_FALSE(Get<Animator>(kPopUp)->GetBool("IsCanvasOn"));
    EXPECT_FALSE(Get<Image>("SocialFollowCanvas/SocialFollowBlackPanel")->Enabled());

    gc->Load();
    ASSERT_TRUE(engine->Scenes().ActivateNow("Menu"));
    Seconds(1.0);
    EXPECT_FALSE(Find(kGift)->ActiveSelf());
    for (const auto& s : services) {
        EXPECT_TRUE(Find(Service(s.name, "CheckBox"))->ActiveSelf()) << s.name;
        EXPECT_FALSE(Find(Service(s.name, "Button"))->ActiveSelf()) << s.name;
    }
    EXPECT_DOUBLE_EQ(gc->totalCoins, coins);
}

// A page that never took the game away pays nothing: the pop-up closes after
// 2.3 s and the button stays for another try, which can still pay. A return
// with no press pending changes nothing but is reported to the social SDK.
TEST_F(Social, NoRoundTripPaysNothingAndTheButtonStays) {
    Online();
    OpenSocial();
    const double coins = gc->totalCoins;
    const int activations = SocialService::Get().ActivationCount();
    RoundTrip();
    EXPECT_EQ(social->socialFollowCounter, 0);
    EXPECT_FALSE(social->isSocialFollowButtonsClicked);
    EXPECT_EQ(SocialService::Get().ActivationCount(), activations + 1);

    Tap(Service("Twitter", "Button"), 0.0);
    Seconds(2.2);
    EXPECT_TRUE(Find(std::string(kFace) + "WarningNotification")->ActiveSelf()) << "still checking";
    Seconds(0.3);
    EXPECT_FALSE(Get<Animator>("NotificationCanvas/NotificationBlackPanel/PopUpPanel")->GetBool("IsCanvasOn"));
    Seconds(1.0);
    EXPECT_DOUBLE_EQ(gc->totalCoins, coins);
    EXPECT_FALSE(gc->isTwitterFollowClicked);
    EXPECT_TRUE(Find(Service("Twitter", "Button"))->ActiveSelf());
    EXPECT_FALSE(Find(Service("Twitter", "CheckBox"))->ActiveSelf());
    EXPECT_FALSE(social->IsChecking());

    Tap(Service("Twitter", "Button"), 0.4);
    RoundTrip(1.0);
    Seconds(2.5);
    EXPECT_DOUBLE_EQ(gc->totalCoins, coins + 2000);
    EXPECT_TRUE(gc->isTwitterFollowClicked);
    EXPECT_EQ(opened.size(), 2u);
}

// Offline: the warning with its close button, no page, no check.
TEST_F(Social, WithoutAConnectionOnlyTheWarningShows) {
    OpenSocial();
    Tap(Service("Facebook", "Button"), 0.5);
    EXPECT_TRUE(Find(std::string(kFace) + "WarningNotification")->ActiveSelf());
    EXPECT_EQ(TextOf(std::string(kFace) + "WarningNotification/Text"), gc->LMan->getString("NotInternetConnection"));
    EXPECT_TRUE(Find(std::string(kFace) + "CloseButton")->ActiveSelf());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(social->IsChecking());
    RoundTrip();
    Seconds(3.0);
    EXPECT_FALSE(gc->isFacebookLikeClicked);
    EXPECT_DOUBLE_EQ(gc->totalCoins, 1000);
}

// The pop-up's words follow a language change at once, the amount in the
// language's number format; the font size stays the authored one.
TEST_F(Social, TextsFollowTheLanguage) {
    OpenSocial();
    auto* options = Find("OptionsCanvas")->GetComponent<GameSettingsManager>();
    ASSERT_NE(options, nullptr);
    const std::string description = Service("YouTube", "YouTubeImage/Description");
    const int size = Get<Text>(description)->FontSize();
    const struct {
        const char* language;
        const char* word;
        const char* amount;
    } steps[] = {{"Turkish", "Abone Ol", "2.000"},
                 {"ChineseSimplified", "订阅", "2,000"},
                 {"English", "Subscribe", "2,000"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.language);
        options->ChangeGameLanguage("Right");
        ASSERT_EQ(gc->gameSettings.gameLanguage.value_or(""), s.language);
        EXPECT_EQ(TextOf(Service("YouTube", "Button/Text")), s.word);
        const std::string shown = TextOf(description);
        EXPECT_NE(shown.find(std::string("<color=#FF8400FF>") + s.amount + "</color>"), std::string::npos) << shown;
        EXPECT_EQ(TextOf(std::string(kPopUp) + "/HeaderBar/Title"), gc->LMan->getString("SocialFollowTitle"));
    }
    EXPECT_EQ(Get<Text>(description)->FontSize(), size) << "the increment is applied to the authored size once";
}

}  // namespace

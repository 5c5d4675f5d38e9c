#pragma once
// The main menu's social gifts: a pulsing gift button opens a pop-up with four
// services (Facebook, Twitter, Instagram, YouTube). Pressing a service opens
// the maker's page there; when the game sees it really went to another app and
// came back during the check, the service pays 2,000 coins, once for the life
// of the save (its check box then replaces its button). When all four have
// paid the gift button is gone for good. Each return to the foreground is also
// reported to the social SDK.
//
// On the object that holds "SocialFollowBlackPanel" (the dimming backdrop) and
// "PopUpPanel" (animator "IsCanvasOn"; children "CloseButton" and
// "SocialButtons/<service>", each with a button, a "CheckBox" and the
// description text under "<service>Image"). The gift button is the global
// "MainMenuCanvas/MainMenuPanel/SocialGiftButton" (animator bool "AnimOn").
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "menus/text/TextBaseline.h"

#include <array>
#include <functional>
#include <string>

namespace nova {

class Animator;
class Button;
class GameController;
class GameObject;
class Image;

class SocialFollowScript : public Component {
public:
    static constexpr double kSocialReward = 2000;

    // The four services in their order on the pop-up.
    enum class Service { Facebook, Twitter, Instagram, YouTube };
    static constexpr int kServiceCount = 4;

    // Settings: the addresses opened for each service (web addresses; the
    // device hands them to the service's app when it is installed).
    std::string facebookUrl = "https://www.facebook.com/NovaCircuitGame";
    std::string twitterUrl = "https://twitter.com/NovaCircuitGame";
    std::string instagramUrl = "https://www.instagram.com/novacircuitgame/";
    std::string youTubeUrl = "https://www.youtube.com/@NovaCircuitGame";
    float pleaseWaitSeconds = 0.3f;  // the "please wait" pop-up shows this long before the page opens
    float checkSeconds = 2.0f;       // foreground time given to the round trip after the page opened
    float rewardDelaySeconds = 0.25f;

    // Found at start.
    Ref<Image> SocialFollowBlackPanel;
    Ref<Button> closeButton;
    Ref<Animator> PopUpAnim;
    Ref<Button> socialGiftButton;
    Ref<GameObject> FaceBookObj, TwitterObj, InstagramObj, YouTubeObj;

    // The press being checked.
    Ref<GameObject> currentSocialObj;
    std::function<void()> rewardAction;
    int socialFollowCounter = 0;
    bool isSocialFollowButtonsClicked = false;

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void SetTextLanguage();
    // The gift button and the close button.
    void OpenPopUp();
    void ClosePopUp();
    // A service's button.
    void OnServiceButton(Service service);
    void HandleButtonRewards();

    static const char* Name(Service service);
    static bool IsPaid(const GameController& gc, Service service);
    GameObject* ServiceObject(Service service) const;
    bool IsChecking() const { return award_.IsRunning(); }

private:
    struct Entry {
        const char* labelKey;
        const char* descriptionKey;
        TextBaseline label, description;
    };

    Routine AwardUser(std::string address);
    void FindFields();
    void BindButtons();
    void ShowPaid(Service service);
    void HideGiftWhenAllPaid();
    void SetBackdrop(bool on);
    void SetGiftPulse(bool on);
    const std::string& Address(Service service) const;
    static bool& Flag(GameController& gc, Service service);

    std::array<Entry, kServiceCount> entries_{{{"Like", "LikeSocialFollowDesc", {}, {}},
                                               {"Follow", "FollowSocialFollowDesc", {}, {}},
                                               {"Follow", "FollowSocialFollowDesc", {}, {}},
                                               {"Subscribe", "SubscribeSocialFollowDesc", {}, {}}}};
    TextBaseline closeLabel_, title_;
    RoutineHandle award_;
    bool inBackground_ = false;
};

}  // namespace nova

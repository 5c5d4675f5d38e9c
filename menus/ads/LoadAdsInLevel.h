#pragma once
// The race-end initial item panel ("HUDCanvas/InitialItem"): before racing the
// track again the player may take one weapon into the race, bought for two
// diamonds or earned with a rewarded video. The race-end flow brings the panel
// up and calls InitializeParams each time (also bindable as an animation event
// or a button's "InitializeParams"). The diamond buttons call SetInitialItem
// and the video buttons SetVideoInitialItem with their item index.
//
// Without an animator on the panel's object, "the panel is shown" means the
// object is active (so the panel works, and is testable, without the HUD's
// animations).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <string>
#include <vector>

namespace nova {

class Animator;
class AudioSource;
class GameObject;
class InitialItemButtons;
class Text;

class LoadAdsInLevel : public Component {
public:
    float initialItemPrice = 2;
    Ref<GameObject> itemBlocker;
    Ref<Text> initialItemText;
    Ref<Text> CoinsText;
    Ref<Text> DiamondText;
    Ref<Text> TotalStar;
    Ref<Text> descriptionText;  // optional line under the title ("InitialItemDesc")
    std::vector<Ref<InitialItemButtons>> initialItemButtons;  // in item order
    Ref<Animator> InitialItemPanelAnim;                        // taken from its own object when set up
    std::string initialItemParticlePref;                       // particle template (content/templates)
    float initialSdkWaitSeconds = 5;                           // after asking the SDK to initialise

    // The race director's sounds (the race sets them; silent when unset).
    Ref<AudioSource> takeItemSource;
    Ref<AudioSource> WrongSource;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitializeParams();
    void SetVideoInitialItem(int index);
    void SetInitialItem(int index);
    void InitialItemBlockerPanelOn(int index);
    void SetButtonDefaultView();

    // Shown: the animator is in "CareerPanelOn" (or, without one, the object is active).
    bool IsPanelShown() const;
    // The readiness routine (spinners shown) is running.
    bool IsRequestingVideo() const;

private:
    Routine RequestInitialItemRewardedVideo();
    Routine PlayInitialItemParticles(int index);
    void BeginVideoRequest();
    void SetLoadingView();
    bool ValidIndex(int index) const;

    RoutineHandle request_;
    bool requesting_ = false;  // spinners shown by the readiness routine
    TextBaseline initialItemBase_, coinsBase_, diamondBase_, starBase_, descriptionBase_;
};

}  // namespace nova

#pragma once
// The garage's coins-video button ("CoinsRewardedVideoButton"): "Get 3,000";
// pressed, it shows a spinner until a rewarded video is ready, then shows it.
// Leaving the screen (the menu tracker's last entry changes) while it waits
// gives the button back; the reward itself is granted by the AdManager.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <string>

namespace nova {

class AudioSource;
class Button;
class GameObject;
class Text;

class CoinsRewardedVideo : public Component {
public:
    Ref<Button> myButton;
    Ref<Text> videoRewardAmount;
    Ref<GameObject> loadingCircle;
    Ref<AudioSource> nextSource;  // the main menu's "next" sound (silent when unset)
    float initialSdkWaitSeconds = 5;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetTextLanguage();
    // The button's handler.
    void OnCoinsVideoButton();
    void SetButtonDefaultView();
    bool IsRequestingVideo() const { return request_.IsRunning(); }

private:
    Routine RequestAndShowRewardedVideo();
    static std::string CurrentCanvas();

    RoutineHandle request_;
    TextBaseline amountBase_;
};

}  // namespace nova

#pragma once
// What the local advertising provider shows while a video plays: a full-screen
// card (content/templates/AdVideoCard.json) on a canvas above everything else,
// with a pulsing card, a progress bar, the seconds left and, once skipping is
// allowed, a skip button. It reads the service's state every frame and removes
// itself when the video has ended. The texts are the provider's own, not the
// game's, so they are not localized.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace nova {

class Button;
class Image;
class Text;

class AdVideoOverlay : public Component {
public:
    Ref<GameObject> card;         // pulses
    Ref<Text> countdownText;      // whole seconds left
    Ref<Image> progressFill;      // horizontal fill: elapsed / length
    Ref<Image> spinner;           // radial sweep, one turn a second
    Ref<GameObject> skipButtonObject;  // shown once the video may be skipped
    Ref<Button> skipButton;

    // Opens the card unless one is open already; null (logged) when the
    // template cannot be built. The card survives scene loads.
    static AdVideoOverlay* Open();
    static AdVideoOverlay* Current();

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    bool closing_ = false;
};

}  // namespace nova

#pragma once
// Drives the UI sample: the side panel's animator bool, the pop-up, the
// language and the status line. Its methods are registered by name so that
// the sample's scene file can bind its buttons to them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace nova {

class Animator;
class GameObject;
class Text;

class UiSampleController : public Component {
public:
    Ref<Animator> panelAnimator;
    Ref<GameObject> popUp;
    Ref<Text> status;
    int language = 0;  // 0 English, 1 Turkish, 2 Simplified Chinese

    void Reflect(Reflector& r) override;
    void Start() override;

    void TogglePanel();
    void OpenPopUp();
    void ClosePopUp();
    void SetLanguage(int index);
    void OnVolume(float value);
    void OnPanelMoved();
    void OnNameEntered(const std::string& name);

    static void RegisterMethods();

private:
    void Say(const std::string& text);
};

}  // namespace nova

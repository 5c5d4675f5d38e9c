#pragma once
// The name entry of the menu: asked for at the first start (the panel shows
// while the player has no name) and again from the profile's edit button.
// On Android the system keyboard types into the field; on the desktop SDL
// text input does, with Enter to confirm and Escape to cancel. Confirming,
// cancelling or losing focus all close the panel with a valid name: the
// typed one cleaned (PlayerName), or the name from before, or "Player". The
// first name opens the reward pop-up with the starting coins, the new
// pilot's gift.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"

#include <string>

namespace nova {

class Button;
class InputField;
class Text;

class CreateUserAccount : public Component {
public:
    Ref<InputField> userNameField;
    Ref<Text> titleText;
    Ref<Button> confirmButton;
    Ref<GameObject> panel;  // the panel shown and hidden (this object when unset)

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    // Shows the panel with the current name and opens the keyboard.
    void Open();
    // Takes `typed` as the player's name (cleaned), saves it and closes the panel.
    void Confirm(const std::string& typed);
    bool IsOpen() const;

private:
    GameObject* Panel();
    TextBaseline title_, input_, placeholder_;
    bool confirming_ = false;
};

}  // namespace nova

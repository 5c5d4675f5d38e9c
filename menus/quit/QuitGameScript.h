#pragma once
// The back key's quit dialog, in every scene. It lives on the persistent
// "QuitGameCanvas" (content/templates/QuitDialog.json; a later copy destroys
// itself) and drives "QuitGameCanvas/QuitGameBlackPanel": a dimming backdrop
// that takes every pointer event, with the box "QuitGamePanelPopUp" holding the
// question, the title and the YES / NO buttons. Yes quits the app; No restores
// what the opening froze, which depends on the scene: start-up or menu, a
// running race, a paused race, or a finished race's result screens.
//
// While it is open `quitButtonClicked` is true: scene activations and video
// starts wait for it. `checkSceneAction` is the pending No behaviour, run by a
// new main menu or race director created while the dialog was open. Both are
// the storage of QuitDialogState (state/), which the rest of the game reads;
// a race scene's state reaches the dialog there too (QuitDialogState::race).
//
// The texts are re-fonted from their authored sizes at every opening, so they
// keep their size however often the dialog opens.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menus/text/TextBaseline.h"
#include "state/QuitDialogState.h"

#include <functional>
#include <string>

namespace nova {

class Button;
class GameObject;
class Text;

class QuitGameScript : public Component {
public:
    static inline bool& quitButtonClicked = QuitDialogState::quitButtonClicked;
    static inline std::function<void()>& checkSceneAction = QuitDialogState::checkSceneAction;

    static QuitGameScript* Instance();

    Ref<GameObject> QuitGameBlackPanel;
    Ref<GameObject> QuitGamePanelPopUp;
    Ref<Button> QuitGameYesButton;
    Ref<Button> QuitGameNoButton;
    float closeDelayRealSeconds = 0.5f;  // No in a running race resumes this much later

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // What the back key does (tests may call it).
    void OpenDialog();
    bool IsOpen() const;

    void NoButtonRegular();
    void NoButtonPausedGame();
    void BeginClosePopUp();

    // The four texts (tests read them).
    Text* DescriptionText() const { return description_.Get(); }
    Text* TitleText() const { return title_.Get(); }
    Text* YesText() const { return yes_.Get(); }
    Text* NoText() const { return no_.Get(); }

private:
    Routine closePopUp();
    void FindFields();
    void WriteLocalizedTexts();
    void WriteStartUpTexts();
    enum class NoBehaviour { Regular, PausedGame, ClosePopUp };
    void SetNoBehaviour(NoBehaviour behaviour);
    void RunNo(NoBehaviour behaviour);

    TextBaseline description_, title_, yes_, no_;
    bool duplicate_ = false;
};

}  // namespace nova

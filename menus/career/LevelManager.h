#pragma once
// The career canvas: one page per world (built from the "Menu/WorldPage"
// template, with a "Menu/LevelButton" per level), the lock overlay of each
// closed world, and the four career panels driven by the top bar's back
// button and the canvas's next button:
//   0 level list -> (level button) 1 race event -> (next) 2 initial item
//   -> (next "StartRace") 3 go to race: the level's race scene loads.
// Back goes one step towards the level list; back on the list leaves the canvas.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "menus/text/TextBaseline.h"

#include <memory>
#include <string>
#include <vector>

namespace nova {

class Animator;
class Button;
class CanvasHandler;
class GameController;
class GameObject;
class InitialItemButtons;
class LevelButton;
class MissionPanel;
class RectTransform;
class ScrollRect;
class Text;
struct SceneLoadOperation;
struct TrackImages;

class LevelManager : public Component {
public:
    enum Panel { kNone = -1, kLevelList = 0, kRaceEvent = 1, kInitialItem = 2, kGoToRace = 3 };

    // Set in the scene file.
    Ref<Button> NextButton;
    Ref<GameObject> itemBlocker;
    Ref<GameObject> loadingCircle;
    std::vector<Ref<InitialItemButtons>> initialItemButtons;
    Ref<RectTransform> pagesContent;  // the world pager's content: one page per world
    Ref<GameObject> pagination;       // one toggle per page
    std::string worldPageTemplate = "Menu/WorldPage";
    std::string levelButtonTemplate = "Menu/LevelButton";
    std::string pageToggleTemplate = "Menu/PageToggle";
    std::string initialItemParticlePref = "Menu/ItemCelebration";
    float levelButtonStep = 170;  // vertical distance between level buttons
    float initialItemPrice = 2;
    float loadDelaySeconds = 0.5f;
    int toolTipCount = 38;

    // Made from the configuration.
    std::vector<Ref<GameObject>> lockedWorlds;
    std::vector<Ref<LevelButton>> buttons;
    std::vector<Ref<ScrollRect>> VerticalScrollRects;

    // Found at start.
    Ref<CanvasHandler> canvasHandler;
    std::vector<Ref<Animator>> careerCanvasAnims;
    Ref<Animator> nextButtonAnim;
    Ref<Text> nextButtonText, loadingText, toolTipText;
    Ref<MissionPanel> raceEventMissionPanel, goToRaceMissionPanel;

    int currentCareerCanvasAnim = kNone;
    std::vector<bool> levelStarState;
    std::string currentLevelName;
    int currentTrackImagesIndex = 0;
    int toolTipNumber = 0;  // the tooltip shown while loading (1..toolTipCount)

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetCareerCanvasAnimCurrentState();
    bool CurrentCanvasAnimState() const;
    void ClickAsync(const std::string& levelName, int worldID, int levelID, int trackImagesIndex,
                    std::vector<bool> starCheck);
    void SetMissionsPanel(MissionPanel* panel);
    void SetLockedWorld(int counter);
    void SetInitialItem(int index);
    void SetVideoInitialItem(int index);
    void InitialItemBlockerPanelOn(int index);
    void SetButtonDefaultView();
    void CheckInitialItem();
    void SetTextLanguages();
    void FillList();
    void UpdateScrollToSelected();

    // Flat button index of level `level` in world `world` (-1 outside the career).
    int FlatIndex(int world, int level) const;
    // The level the career continues with: the first open level without all
    // its stars after the last one played, else the last one played.
    int SelectedFlatIndex() const;
    const std::shared_ptr<SceneLoadOperation>& SceneLoad() const { return async_; }

private:
    void BuildWorldPages();
    Animator* PanelAnim(int panel) const;
    void ClearBackAndNext();
    void AddBack(void (LevelManager::*handler)());
    void AddNext(void (LevelManager::*handler)());
    void BackToList();     // back on the level list
    void BackToLevels();   // back on the race event panel
    void NextToItems();    // next on the race event panel
    void BackToEvent();    // back on the initial item panel
    void NextToRace();     // next ("StartRace") on the initial item panel
    void LoadScene();
    const TrackImages* TrackImageAt(int index) const;

    Routine PlayInitialItemParticles(int index);
    Routine RequestInitialItemRewardedVideo(int index);
    Routine LoadSceneAsync(std::string sceneName);

    std::shared_ptr<SceneLoadOperation> async_;
    TextBaseline nextLabel_, loadingLabel_, toolTipLabel_;
    std::vector<TextBaseline> lockTexts_, starTexts_, buttonTexts_;
    bool built_ = false;
};

}  // namespace nova

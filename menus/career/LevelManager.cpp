/*
 * Runs the career canvas: it builds a page of level buttons for the configured worlds, shows saved
 * progress on them, and leads the player from the level list through missions and initial item to
 * loading the race. Awake builds the pages once, and Start captures the texts and fills the list.
 * From then on currentCareerCanvasAnim is the state: button handlers change it and start
 * animations, and SetCareerCanvasAnimCurrentState then binds the back and next buttons for it. The
 * chosen world, level and item live in GameController.
 */
#include "menus/career/LevelManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/ads/AdManager.h"
#include "menus/career/InitialItemButtons.h"
#include "menus/career/ItemCelebration.h"
#include "menus/career/LevelButton.h"
#include "menus/career/LevelManagerState.h"
#include "menus/career/MissionPanel.h"
#include "menus/main/CanvasHandler.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {

// Only a missing path is logged; an object that is found but has no T gives null silently.
template <typename T>
T* Below(Component& root, const std::string& path) {
    Transform* t = root.GetTransform().Find(path);
    if (!t) {
        Log::warning("career: '{}' has no '{}'", root.GetGameObject().Name(), path);
        return nullptr;
    }
    return t->GetGameObject().GetComponent<T>();
}

const Worlds* WorldAt(const GameController& gc, int w) {
    const auto& worlds = gc.Config().levelAsset.worlds;
    return w >= 0 && w < static_cast<int>(worlds.size()) ? &worlds[static_cast<std::size_t>(w)] : nullptr;
}

// Progress is stored apart from the configured levels and may hold fewer worlds or levels, so both
// indexes are checked against worldData itself. The result points into that list and must not be
// kept while the list can change.
const LevelData* LevelDataAt(const GameController& gc, int w, int l) {
    if (w < 0 || w >= static_cast<int>(gc.worldData.size())) return nullptr;
    const auto& levels = gc.worldData[static_cast<std::size_t>(w)].levelData;
    return l >= 0 && l < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(l)] : nullptr;
}

// A level without a progress record counts as locked.
bool LevelOpen(const GameController& gc, int w, int l) {
    const LevelData* d = LevelDataAt(gc, w, l);
    return d && d->LevelButtonInteractable;
}

// Gives exactly kMissionCount flags: a missing record becomes all false, a shorter one is padded
// with false and a longer one is cut. Callers can therefore compare their count with kMissionCount
// directly.
std::vector<bool> Completed(const GameController& gc, int w, int l) {
    const LevelData* d = LevelDataAt(gc, w, l);
    std::vector<bool> flags = d && d->CompletedMissions ? *d->CompletedMissions : std::vector<bool>{};
    flags.resize(Levels::kMissionCount, false);
    return flags;
}

}  // namespace

void LevelManager::Reflect(Reflector& r) {
    r("NextButton", NextButton);
    r("itemBlocker", itemBlocker);
    r("loadingCircle", loadingCircle);
    r("initialItemButtons", initialItemButtons);
    r("pagesContent", pagesContent);
    r("pagination", pagination);
    r("worldPageTemplate", worldPageTemplate);
    r("levelButtonTemplate", levelButtonTemplate);
    r("pageToggleTemplate", pageToggleTemplate);
    r("initialItemParticlePref", initialItemParticlePref);
    r("levelButtonStep", levelButtonStep);
    r("initialItemPrice", initialItemPrice);
    r("loadDelaySeconds", loadDelaySeconds);
    r("toolTipCount", toolTipCount);
}

// The pages exist before the pager lays them out at its start.
void LevelManager::Awake() { BuildWorldPages(); }

void LevelManager::OnDestroy() {
    // The ad manager may still hold the blocker and video-started callbacks, which capture this
    // object and were registered with it as owner. Instance is used rather than GetOrCreate, so
    // teardown does not ask for a new manager.
    if (AdManager* ads = AdManager::Instance()) ads->ForgetOwner(this);
}

void LevelManager::BuildWorldPages() {
    GameController* gc = GameController::Instance();
    RectTransform* content = pagesContent.Get();
    // Without a controller, config or content the flag stays clear, so a later call can still
    // build. It is set before the templates are loaded, so a failed load is not tried again.
    if (built_ || !gc || !gc->HasConfig() || !content) return;
    built_ = true;
    auto page = Template::Load(worldPageTemplate);
    auto level = Template::Load(levelButtonTemplate);
    auto dot = Template::Load(pageToggleTemplate);
    if (!page || !level) return;
    Engine& engine = Engine::Get();
    const auto& worlds = gc->Config().levelAsset.worlds;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        GameObject* p = engine.Instantiate(*page, &content->GetTransform());
        if (!p) continue;
        p->SetName("World" + std::to_string(w + 1));
        auto* list = p->GetTransform().Find("LevelList") ? p->GetTransform().Find("LevelList")->GetGameObject().GetComponent<ScrollRect>() : nullptr;
        // Null is stored when a page lacks its list or its lock, so both vectors keep the same
        // index for the same page.
        VerticalScrollRects.emplace_back(list);
        Transform* lock = p->GetTransform().Find("LockedWorld");
        lockedWorlds.emplace_back(lock ? &lock->GetGameObject() : nullptr);
        Transform* spacer = p->GetTransform().Find("LevelList/Spacer");
        const auto& levels = worlds[w].levels;
        // The spacer gets room for its buttons plus a margin of 20. With a step of 100 and 5
        // levels it is 520 high, and the buttons below are placed at -10, -110 and so on to -410.
        if (spacer)
            if (auto* rt = spacer->GetGameObject().GetComponent<RectTransform>())
                rt->SetSizeDelta({rt->SizeDelta().x, levelButtonStep * static_cast<float>(levels.size()) + 20});
        for (std::size_t l = 0; l < levels.size(); ++l) {
            GameObject* b = spacer ? engine.Instantiate(*level, spacer) : nullptr;
            LevelButton* lb = b ? b->GetComponent<LevelButton>() : nullptr;
            // Stored before the null test: a button that could not be made still takes its slot,
            // and the levels after it keep their flat index.
            buttons.emplace_back(lb);
            if (!b) continue;
            b->SetName("Level" + std::to_string(l + 1));
            if (auto* rt = b->GetComponent<RectTransform>())
                rt->SetAnchoredPosition({0, -10 - levelButtonStep * static_cast<float>(l)});
        }
        if (dot && pagination) {
            if (GameObject* d = engine.Instantiate(*dot, &pagination->GetTransform())) d->SetName("Page" + std::to_string(w + 1));
        }
    }
    // Runs once the pages are complete, so lockTexts_ and starTexts_ match lockedWorlds index for
    // index, and buttonTexts_ matches buttons. Missing locks and buttons get an empty entry for
    // the same reason.
    for (const auto& lock : lockedWorlds) {
        lockTexts_.emplace_back(lock ? Below<Text>(*lock->GetComponent<RectTransform>(), "OpeningCondition/OpeningConditionText") : nullptr);
        starTexts_.emplace_back(lock ? Below<Text>(*lock->GetComponent<RectTransform>(), "OpeningCondition/StarImage/StarText") : nullptr);
    }
    for (const auto& b : buttons) buttonTexts_.emplace_back(b ? b->trackName.Get() : nullptr);
}

void LevelManager::Start() {
    canvasHandler = CanvasHandler::Instance();
    if (CanvasHandler* h = canvasHandler.Get()) {
        // PanelAnim indexes this list with the career state constants, so its order must match
        // them.
        careerCanvasAnims = h->careerCanvasAnims;
        nextButtonAnim = h->nextButtonAnim;
    }
    if (Button* n = NextButton.Get()) nextButtonText = n->GetGameObject().GetComponentInChildren<Text>(true);
    loadingText = Below<Text>(*this, "GoToRace/GoToRaceMissionPanel/Loading/LoadingText");
    toolTipText = Below<Text>(*this, "GoToRace/ToolTipTopPanel/ToolTipText");
    raceEventMissionPanel = Below<MissionPanel>(*this, "RaceEvent/RaceEventMissionPanel");
    goToRaceMissionPanel = Below<MissionPanel>(*this, "GoToRace/GoToRaceMissionPanel");
    // The labels have to be captured before SetTextLanguages runs below, since it writes through
    // them.
    nextLabel_.Capture(nextButtonText.Get());
    loadingLabel_.Capture(loadingText.Get());
    toolTipLabel_.Capture(toolTipText.Get());
    // Saved positions may come from a damaged file or an older career.
    if (GameController* gc = GameController::Instance(); gc && gc->HasConfig()) {
        const auto& worlds = gc->Config().levelAsset.worlds;
        // A saved world 7 in a career of 3 worlds becomes 2. The empty case is handled apart
        // because std::clamp needs its lower bound not to exceed the upper, and 0 to -1 would
        // break that. The level is clamped afterwards, against the world that was just corrected.
        gc->currentWorldID = worlds.empty() ? 0 : std::clamp(gc->currentWorldID, 0, static_cast<int>(worlds.size()) - 1);
        const int levels = worlds.empty() ? 0 : static_cast<int>(worlds[static_cast<std::size_t>(gc->currentWorldID)].levels.size());
        gc->currentLevelID = levels == 0 ? 0 : std::clamp(gc->currentLevelID, 0, levels - 1);
    }
    SetTextLanguages();
    FillList();
}

// The level's place in buttons, which runs through the worlds one after another. With worlds of 10
// and 8 levels, world 1, level 2 is 10 + 2 = 12. A position the config does not have gives -1.
int LevelManager::FlatIndex(int world, int level) const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return -1;
    const auto& worlds = gc->Config().levelAsset.worlds;
    if (world < 0 || world >= static_cast<int>(worlds.size())) return -1;
    if (level < 0 || level >= static_cast<int>(worlds[static_cast<std::size_t>(world)].levels.size())) return -1;
    int b = 0;
    for (int v = 0; v < world; ++v) b += static_cast<int>(worlds[static_cast<std::size_t>(v)].levels.size());
    return b + level;
}

// The level the career continues with: the first one after the current that is open and still
// lacks a completed mission. If the current is 4, level 5 is complete and level 6 is open with one
// mission left, the result is 6. When no later level qualifies it stays at the current one, which
// may itself be complete or locked.
int LevelManager::SelectedFlatIndex() const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return -1;
    const int current = FlatIndex(gc->currentWorldID, gc->currentLevelID);
    const auto& worlds = gc->Config().levelAsset.worlds;
    int b = 0;
    for (int w = 0; w < static_cast<int>(worlds.size()); ++w)
        for (int l = 0; l < static_cast<int>(worlds[static_cast<std::size_t>(w)].levels.size()); ++l, ++b) {
            if (b <= current || !LevelOpen(*gc, w, l)) continue;
            const auto flags = Completed(*gc, w, l);
            if (std::count(flags.begin(), flags.end(), true) < Levels::kMissionCount) return b;
        }
    return current;
}

void LevelManager::SetTextLanguages() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    // The button's present text is passed back in, because its wording depends on the career state
    // and is set by SetCareerCanvasAnimCurrentState.
    nextLabel_.DisplayTextDirectlyAndChangeFont(*gc, nextButtonText ? nextButtonText->GetText() : "", false);
    if (MissionPanel* p = raceEventMissionPanel.Get()) p->SetTextLanguage();
    if (MissionPanel* p = goToRaceMissionPanel.Get()) p->SetTextLanguage();
    const auto& worlds = gc->Config().levelAsset.worlds;
    int b = 0;
    for (int w = 0; w < static_cast<int>(worlds.size()); ++w) {
        SetLockedWorld(w);
        for (const Levels& level : worlds[static_cast<std::size_t>(w)].levels) {
            // The index moves on before the null test, so a missing button does not shift the
            // texts of the levels after it.
            const std::size_t i = static_cast<std::size_t>(b++);
            LevelButton* lb = i < buttons.size() ? buttons[i].Get() : nullptr;
            if (!lb) continue;
            if (Text* t = lb->raceType.Get()) gc->DisplayTextAndChangeFont(t, level.raceType, false);
            if (i < buttonTexts_.size()) buttonTexts_[i].DisplayTextDirectlyAndChangeFont(*gc, level.trackName, false);
        }
    }
    loadingLabel_.DisplayTextAndChangeFont(*gc, "Loading", false);
    for (const auto& item : initialItemButtons)
        if (InitialItemButtons* i = item.Get()) i->SetTextLanguage();
    toolTipNumber = Random::Range(1, toolTipCount + 1);
    toolTipLabel_.DisplayTextAndChangeFont(*gc, "ToolTip" + std::to_string(toolTipNumber), false);
}

// Shows or hides the lock over one world's page. The world counts as open when its first level is
// open; the star count worked out here is only displayed and does not decide it.
void LevelManager::SetLockedWorld(int counter) {
    GameController* gc = GameController::Instance();
    if (!gc || counter < 0 || counter >= static_cast<int>(lockedWorlds.size())) return;
    GameObject* lock = lockedWorlds[static_cast<std::size_t>(counter)].Get();
    const Worlds* world = WorldAt(*gc, counter);
    if (!lock || !world) return;
    // Counts the missions in the worlds before this one. The first level's mission count stands
    // for its whole world, so 10 levels whose first has 3 missions add 30.
    int slots = 0;
    for (int v = 0; v < counter; ++v)
        if (const Worlds* before = WorldAt(*gc, v); before && !before->levels.empty())
            slots += static_cast<int>(before->levels.size() * before->levels.front().missions.size());
    if (LevelOpen(*gc, counter, 0)) {
        lock->SetActive(false);
        return;
    }
    lock->SetActive(true);
    const std::size_t i = static_cast<std::size_t>(counter);
    if (i < lockTexts_.size()) lockTexts_[i].DisplayTextAndChangeFont(*gc, "WorldOpenCondition1", false);
    if (i < starTexts_.size()) {
        const TextBaseline& star = starTexts_[i];
        // Rounded down: 30 slots at an opening rate of 0.75 give 22.5, shown as 22.
        const int needed = static_cast<int>(std::floor(static_cast<float>(slots) * world->worldOpeningRate));
        star.DisplayTextDirectlyAndChangeFont(*gc, "", false);
        // The label's font is set first because the number's size is taken from FontSize(), 8
        // larger than the text that follows it.
        if (Text* t = star.Get())
            t->SetText(GameController::ChangeRichTextStringSize(t->FontSize() + 8, std::to_string(needed)) + "   " +
                       (gc->LMan ? gc->LMan->getString("WorldOpenCondition2") : std::string()));
    }
}

// An index outside the list gives the nearest picture rather than none; null is returned only
// without a config or without pictures.
const TrackImages* LevelManager::TrackImageAt(int index) const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return nullptr;
    const auto& images = gc->Config().trackImages;
    if (images.empty()) return nullptr;
    return &images[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(images.size()) - 1))];
}

// Writes progress and configured data onto the buttons and binds their clicks. It can be repeated
// when progress changes, since values are overwritten and this object's listeners are replaced.
void LevelManager::FillList() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    UpdateScrollToSelected();
    const auto& worlds = gc->Config().levelAsset.worlds;
    const auto& images = gc->Config().trackImages;
    const int selected = SelectedFlatIndex();
    int b = 0;
    for (int w = 0; w < static_cast<int>(worlds.size()); ++w) {
        const auto& levels = worlds[static_cast<std::size_t>(w)].levels;
        for (int l = 0; l < static_cast<int>(levels.size()); ++l, ++b) {
            LevelButton* lb = static_cast<std::size_t>(b) < buttons.size() ? buttons[static_cast<std::size_t>(b)].Get() : nullptr;
            if (!lb) continue;
            const Levels& level = levels[static_cast<std::size_t>(l)];
            const std::vector<bool> starCheck = Completed(*gc, w, l);
            const int n = static_cast<int>(std::count(starCheck.begin(), starCheck.end(), true));
            lb->ShowProgress(LevelOpen(*gc, w, l), n);
            // The open test matters because SelectedFlatIndex can fall back to a current level
            // that is locked, which must not be highlighted.
            lb->SetSelected(b == selected && LevelOpen(*gc, w, l));
            if (Text* t = lb->trackName.Get()) t->SetText(level.trackName);
            if (Text* t = lb->levelNumber.Get()) t->SetText(std::to_string(l + 1));
            if (Image* img = lb->raceItem.Get()) img->SetSprite(SpriteLibrary::Global().Get(level.raceItem));
            if (Text* t = lb->raceType.Get()) t->SetText(gc->LMan ? gc->LMan->getString(level.raceType) : level.raceType);
            // The returned index is not proof of a match, so the name is compared before the
            // sprite is set. A track without its own entry keeps the picture the button already
            // has.
            const int imageIndex = TrackImages::IndexForTrack(images, level.trackName);
            const bool matched = imageIndex < static_cast<int>(images.size()) &&
                                 images[static_cast<std::size_t>(imageIndex)].trackName == level.trackName;
            if (Image* img = lb->trackImage.Get(); img && matched)
                img->SetSprite(SpriteLibrary::Global().Get(images[static_cast<std::size_t>(imageIndex)].smallTrackImage));
            if (Button* button = lb->button.Get()) {
                // Without this, each further FillList would add another listener and one click
                // would open the level several times.
                button->onClick.RemoveListeners(this);
                const std::string name = level.trackName;
                // Everything about the level is captured by value, as the loop variables are gone
                // when the click comes. The stars are therefore those of this fill; progress made
                // later reaches the mission panel only after another FillList.
                button->onClick.AddListener([this, name, w, l, imageIndex, starCheck] {
                    if (CanvasHandler* h = canvasHandler.Get()) h->PlayNextFXSource();
                    ClickAsync(name, w, l, imageIndex, starCheck);
                }, this);
            }
        }
    }
}

void LevelManager::UpdateScrollToSelected() {
    GameController* gc = GameController::Instance();
    if (!gc || VerticalScrollRects.empty()) return;
    const int w = std::clamp(gc->currentWorldID, 0, static_cast<int>(VerticalScrollRects.size()) - 1);
    ScrollRect* list = VerticalScrollRects[static_cast<std::size_t>(w)].Get();
    if (!list || buttons.empty()) return;
    Transform* spacerT = list->GetTransform().Find("Spacer");
    RectTransform* spacer = spacerT ? spacerT->GetGameObject().GetComponent<RectTransform>() : nullptr;
    const int b = std::clamp(gc->currentLevelID, 0, static_cast<int>(buttons.size()) - 1);
    LevelButton* button = buttons[static_cast<std::size_t>(b)].Get();
    RectTransform* br = button ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
    RectTransform* view = list->GetGameObject().GetComponent<RectTransform>();
    if (!spacer || !br || !view) return;
    // The button's place in the list's space is the spacer's offset plus the button's own.
    const float buttonY = spacer->AnchoredPosition().y + br->AnchoredPosition().y;
    // The spacer's own offset cancels out, leaving the button's distance below the top of the
    // spacer, so scrolling by y brings the button to the top of the view.
    float y = spacer->AnchoredPosition().y - buttonY;
    // Kept inside the list, so the last levels do not leave an empty view.
    const float scrollable = std::max(0.0f, spacer->SizeDelta().y - view->Rect().height);
    // For a spacer 520 high in a view of 300 the limit is 220, so a button at -310 asks for 310
    // and gets 220. A list shorter than its view has a limit of 0 and stays at the top.
    y = std::clamp(y, 0.0f, scrollable);
    spacer->SetAnchoredPosition({spacer->AnchoredPosition().x, y});
}

// --- Career panels -------------------------------------------------------------

Animator* LevelManager::PanelAnim(int panel) const {
    // States without a panel, and a list not yet taken from CanvasHandler, give null. Callers test
    // for it, so the flow goes on without that animation.
    return panel >= 0 && panel < static_cast<int>(careerCanvasAnims.size()) ? careerCanvasAnims[static_cast<std::size_t>(panel)].Get()
                                                                          : nullptr;
}

// Removes the listeners of other owners as well, not just those added here. After this the buttons
// do nothing until SetCareerCanvasAnimCurrentState binds them again.
void LevelManager::ClearBackAndNext() {
    if (CanvasHandler* h = canvasHandler.Get())
        if (Button* b = h->backButton.Get()) b->onClick.RemoveAllListeners();
    if (Button* n = NextButton.Get()) n->onClick.RemoveAllListeners();
}

void LevelManager::AddBack(void (LevelManager::*handler)()) {
    // The listener is added with this object as owner, the same key that RemoveListeners takes in
    // FillList.
    if (CanvasHandler* h = canvasHandler.Get())
        if (Button* b = h->backButton.Get()) b->onClick.AddListener([this, handler] { (this->*handler)(); }, this);
}

void LevelManager::AddNext(void (LevelManager::*handler)()) {
    if (Button* n = NextButton.Get()) n->onClick.AddListener([this, handler] { (this->*handler)(); }, this);
}

// Brings the canvas into line with currentCareerCanvasAnim. The handlers below change the state
// and clear the buttons but bind nothing themselves, so this has to run after each of those
// changes; otherwise back and next stay without handlers.
void LevelManager::SetCareerCanvasAnimCurrentState() {
    CanvasHandler* h = canvasHandler ? canvasHandler.Get() : CanvasHandler::Instance();
    canvasHandler = h;
    GameController* gc = GameController::Instance();
    if (!h || !gc) return;
    // Both buttons carry only this state's handlers, whatever path led here
    // (a garage detour from panel 1 or 2 left the next handler behind).
    ClearBackAndNext();
    TextBaseline description(h->topPanelDescription.Get());
    auto setBool = [this](int panel, const char* name, bool v) {
        if (Animator* a = PanelAnim(panel)) a->SetBool(name, v);
    };
    // kNone, left by BackToList, shares the level list's case and is turned into kLevelList there,
    // so the career reopens at its list. Only kRaceEvent and kInitialItem bind a next handler.
    switch (currentCareerCanvasAnim) {
        case kNone:
        case kLevelList:
            if (Text* t = h->topPanelDescription.Get()) gc->DisplayTextAndChangeFont(t, "Career", false);
            AddBack(&LevelManager::BackToList);
            currentCareerCanvasAnim = kLevelList;
            setBool(kLevelList, "IsCareerOn", true);
            setBool(kLevelList, "IsCanvasOn", true);
            setBool(kRaceEvent, "IsCareerOn", false);
            break;
        case kRaceEvent:
            if (Text* t = h->topPanelDescription.Get()) gc->DisplayTextAndChangeFont(t, "RaceEvent", false);
            if (Animator* a = nextButtonAnim.Get()) a->SetBool("IsButtonUp", true);
            nextLabel_.DisplayTextAndChangeFont(*gc, "Next", false);
            setBool(kRaceEvent, "IsCanvasOn", true);
            AddBack(&LevelManager::BackToLevels);
            AddNext(&LevelManager::NextToItems);
            break;
        case kInitialItem:
            if (Text* t = h->topPanelDescription.Get()) gc->DisplayTextAndChangeFont(t, "InitialItem", false);
            if (Animator* a = nextButtonAnim.Get()) a->SetBool("IsButtonUp", true);
            nextLabel_.DisplayTextAndChangeFont(*gc, "StartRace", false);
            setBool(kInitialItem, "IsCanvasOn", true);
            AddBack(&LevelManager::BackToEvent);
            AddNext(&LevelManager::NextToRace);
            break;
        case kGoToRace:
            // No handler is bound in this state, so there is no way back through these buttons
            // once loading begins. Each pass through this case starts a load.
            if (Canvas* main = h->MainMenuCanvas.Get()) main->SetEnabled(false);
            setBool(kGoToRace, "IsGoToRace", true);
            if (GameObject* c = loadingCircle.Get()) c->SetActive(true);
            LoadScene();
            break;
        default:
            break;
    }
}

void LevelManager::BackToList() {
    currentCareerCanvasAnim = kNone;
    if (CanvasHandler* h = canvasHandler.Get()) {
        h->TriggerTopPanelAnimation();
        h->CareerCanvasBack();
    }
}

// Runs straight through despite its name: it records the chosen level and moves on to the race
// event. It does not test whether the level is open; that rests on the button, which ShowProgress
// makes interactable only for open levels.
void LevelManager::ClickAsync(const std::string& levelName, int worldID, int levelID, int trackImagesIndex,
                              std::vector<bool> starCheck) {
    CanvasHandler* h = canvasHandler.Get();
    GameController* gc = GameController::Instance();
    if (!h || !gc) return;
    if (Button* b = h->backButton.Get()) b->onClick.RemoveAllListeners();
    h->TriggerTopPanelAnimation();
    if (Animator* a = PanelAnim(kLevelList)) a->SetBool("IsCareerOn", false);
    if (Animator* a = PanelAnim(kRaceEvent)) a->SetBool("IsCareerOn", true);
    currentCareerCanvasAnim = kRaceEvent;
    // World, level, picture and stars must all be stored before SetMissionsPanel, which reads them
    // from here instead of taking them as arguments. LoadScene later relies on the same values.
    gc->currentWorldID = worldID;
    gc->currentLevelID = levelID;
    currentTrackImagesIndex = trackImagesIndex;
    currentLevelName = levelName;
    levelStarState = std::move(starCheck);
    SetMissionsPanel(raceEventMissionPanel.Get());
}

// Only the race event's "IsCanvasOn" is dropped here. The two "IsCareerOn" flags are put right by
// the kLevelList case when the state is next applied.
void LevelManager::BackToLevels() {
    CanvasHandler* h = canvasHandler.Get();
    if (h) h->TriggerTopPanelAnimation();
    if (Animator* a = nextButtonAnim.Get()) a->SetBool("IsButtonUp", false);
    currentCareerCanvasAnim = kLevelList;
    if (Animator* a = PanelAnim(kRaceEvent)) a->SetBool("IsCanvasOn", false);
    if (h) h->PlayBackFXSource();
    ClearBackAndNext();
}

void LevelManager::NextToItems() {
    CanvasHandler* h = canvasHandler.Get();
    if (h) h->TriggerTopPanelAnimation();
    // The trigger's hash is kept in CanvasHandler, hence the extra test for h. The next button is
    // used on both panels, so it gets a trigger here while "IsButtonUp" stays as it is.
    if (Animator* a = nextButtonAnim.Get(); a && h) a->SetTrigger(h->nextButtonAnimHash);
    if (Animator* a = PanelAnim(kRaceEvent)) a->SetBool("IsCareerOn", false);
    if (Animator* a = PanelAnim(kInitialItem)) a->SetBool("IsCareerOn", true);
    currentCareerCanvasAnim = kInitialItem;
    if (h) h->PlayNextFXSource();
    // An item may already be held on arrival, for example after going back to the event and
    // forward again, so its blocker and colour have to be shown again.
    CheckInitialItem();
    ClearBackAndNext();
}

// The reverse of NextToItems. An item that was already chosen is kept, along with the diamonds
// paid for it.
void LevelManager::BackToEvent() {
    CanvasHandler* h = canvasHandler.Get();
    if (h) h->TriggerTopPanelAnimation();
    if (Animator* a = nextButtonAnim.Get(); a && h) a->SetTrigger(h->nextButtonAnimHash);
    if (Animator* a = PanelAnim(kInitialItem)) a->SetBool("IsCanvasOn", false);
    currentCareerCanvasAnim = kRaceEvent;
    if (h) h->PlayBackFXSource();
    if (Animator* a = PanelAnim(kRaceEvent)) a->SetBool("IsCareerOn", true);
    ClearBackAndNext();
}

// Leaves for kGoToRace but loads nothing itself; loading starts when
// SetCareerCanvasAnimCurrentState handles that state.
void LevelManager::NextToRace() {
    CanvasHandler* h = canvasHandler.Get();
    if (h) h->TriggerTopPanelAnimation();
    if (Animator* a = nextButtonAnim.Get()) a->SetBool("IsButtonUp", false);
    if (Animator* a = PanelAnim(kInitialItem)) a->SetBool("IsCareerOn", false);
    currentCareerCanvasAnim = kGoToRace;
    if (h) h->PlayGoToRaceFXSource();
    ClearBackAndNext();
}

// True while the level list or the race event has its animator in "CareerPanelOn". The item and
// race-loading panels do not count.
bool LevelManager::CurrentCanvasAnimState() const {
    for (int p : {kLevelList, kRaceEvent})
        if (Animator* a = PanelAnim(p); a && a->GetCurrentAnimatorStateInfo(0).IsName("CareerPanelOn")) return true;
    return false;
}

// Fills either mission panel from the stored selection, so the race event and the loading screen
// show the same level. An invalid world or level leaves the panel as it was.
void LevelManager::SetMissionsPanel(MissionPanel* panel) {
    GameController* gc = GameController::Instance();
    if (!panel || !gc || !gc->HasConfig()) return;
    const Worlds* world = WorldAt(*gc, gc->currentWorldID);
    if (!world || gc->currentLevelID < 0 || gc->currentLevelID >= static_cast<int>(world->levels.size())) return;
    const TrackImages* image = TrackImageAt(currentTrackImagesIndex);
    panel->Show(*gc, world->levels[static_cast<std::size_t>(gc->currentLevelID)], levelStarState,
                image ? image->largeTrackImage : std::string());
}

// --- Initial item ----------------------------------------------------------------

void LevelManager::CheckInitialItem() {
    GameController* gc = GameController::Instance();
    // A negative initialItem means that none has been chosen; 0 is a real item, so the test must
    // include it.
    if (gc && gc->initialItem >= 0) InitialItemBlockerPanelOn(gc->initialItem);
}

void LevelManager::SetInitialItem(int index) {
    GameController* gc = GameController::Instance();
    CanvasHandler* h = canvasHandler.Get();
    if (!gc || index < 0 || index >= static_cast<int>(initialItemButtons.size())) return;
    // This also prevents a second charge if the method is called again for the same race.
    if (gc->initialItem >= 0) return;  // one item per race; the blocker covers the buttons
    // With a price of 2, a player with 5 diamonds keeps 3, while one with 1 pays nothing and hears
    // the wrong sound.
    if (gc->totalDiamond >= initialItemPrice) {
        InitialItemBlockerPanelOn(index);
        gc->totalDiamond -= initialItemPrice;
        if (h) h->UpdateMoneyText();
        gc->initialItem = index;
        // Saved last, after both the diamonds and the item have changed, so the payment and what
        // it bought are stored together.
        gc->Save();
    } else if (h) {
        CanvasHandler::Play(h->WrongSource.Get());
    }
}

// Marks an item as chosen on screen: celebration, green button and blocker. It charges nothing and
// does not set initialItem, which is why a purchase, a rewarded video and a return to the panel
// can all use it.
void LevelManager::InitialItemBlockerPanelOn(int index) {
    if (index < 0 || index >= static_cast<int>(initialItemButtons.size())) return;
    StartRoutine(PlayInitialItemParticles(index), "PlayInitialItemParticles");
    if (InitialItemButtons* b = initialItemButtons[static_cast<std::size_t>(index)].Get())
        if (Image* img = b->ButtonImage()) img->SetColor({0, 1, 0, 1});
    if (GameObject* blocker = itemBlocker.Get()) blocker->SetActive(true);
    // Any pending action is dropped once an item is shown as chosen, so it cannot later mark a
    // second one.
    if (GameController* gc = GameController::Instance(); gc && gc->initialItemBlockerAction) gc->initialItemBlockerAction = nullptr;
}

// Not a coroutine itself: it picks the arguments at once and hands back the shared celebration
// routine. An index outside the list, negative ones included after the cast, gives an empty
// button, and then only the sound is played.
Routine LevelManager::PlayInitialItemParticles(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    return PlayItemCelebration(PanelAnim(kInitialItem), canvasHandler ? canvasHandler->takeItemSource : Ref<AudioSource>(),
                               i < initialItemButtons.size() ? initialItemButtons[i] : Ref<InitialItemButtons>(),
                               initialItemParticlePref);
}

void LevelManager::SetVideoInitialItem(int index) {
    StartRoutine(RequestInitialItemRewardedVideo(index), "RequestInitialItemRewardedVideo");
}

// Shows spinners, gets the ad system ready, waits for a video and shows it. The controller and ad
// manager are fetched again after waits, since either may have gone meanwhile. The paths that give
// up while both still exist restore the video buttons.
Routine LevelManager::RequestInitialItemRewardedVideo(int index) {
    GameController* gc = GameController::Instance();
    if (!gc || gc->initialItem >= 0) co_return;
    // Remembered so the loop below can tell that the player has moved to another canvas while the
    // video was loading.
    const std::string canvas = canvasHandler ? canvasHandler->CurrentCanvasName() : std::string();
    for (const auto& b : initialItemButtons)
        if (InitialItemButtons* i = b.Get()) i->ShowVideoButton(false);
    AdManager* ads = AdManager::GetOrCreate();
    if (!ads) {
        SetButtonDefaultView();
        co_return;
    }
    // Initialisation gets one fixed wait of 5 seconds. If the system is still not ready then, the
    // request ends and the player can press the button again.
    if (!ads->IsAdsSystemInitialized()) {
        ads->InitializeAdsSystem();
        co_await WaitSeconds(5);
        ads = AdManager::Instance();
        if (!ads || !ads->IsAdsSystemInitialized()) {
            SetButtonDefaultView();
            co_return;
        }
    }
    // There is no time limit: readiness is checked once a frame until a video arrives or the
    // player's situation changes.
    while (true) {
        ads = AdManager::Instance();
        gc = GameController::Instance();
        if (!ads || !gc) co_return;
        if (ads->isRewardBasedVideoReady()) break;
        const std::string now = canvasHandler ? canvasHandler->CurrentCanvasName() : std::string();
        // Gives up when the player has left the item panel, changed canvas or obtained an item,
        // for example with diamonds, so no video starts over another screen or for a reward that
        // is no longer wanted.
        if (currentCareerCanvasAnim != kInitialItem || now != canvas || gc->initialItem >= 0) {
            SetButtonDefaultView();
            co_return;
        }
        co_await WaitFrame();
    }
    // A video that becomes ready while the quit dialog is up is held back until quitButtonClicked
    // is cleared.
    co_await WaitUntil([] { return !QuitDialogState::quitButtonClicked; });
    ads = AdManager::Instance();
    gc = GameController::Instance();
    if (!ads || !gc) co_return;
    // The blocker and the reward are set right before this show, so an older
    // request (or the race end's panel) cannot take them.
    ads->SetInitialItemBlocker(this, [this](int item) { InitialItemBlockerPanelOn(item); });
    LevelManagerState::initialItemHolder = index;
    // The spinners are replaced when the video starts, not when it ends, so the buttons are back
    // in place once the player returns.
    ads->AddRewardedVideoStartedAction(this, [this] { SetButtonDefaultView(); });
    gc->lastClickedRewardedVideo = "InitialItem";
    ads->ShowRewardBasedVideo();
    if (CanvasHandler* h = canvasHandler.Get()) h->StopInterstitialRoutine();
}

void LevelManager::SetButtonDefaultView() {
    for (const auto& b : initialItemButtons)
        if (InitialItemButtons* i = b.Get()) i->ShowVideoButton(true);
}

// --- Loading the race ------------------------------------------------------------

void LevelManager::LoadScene() {
    // The loading screen's panel is filled from the selection ClickAsync stored, before the load
    // begins.
    SetMissionsPanel(goToRaceMissionPanel.Get());
    // currentLevelName holds the configured track name, which therefore has to be the scene's name
    // too.
    StartRoutine(LoadSceneAsync(currentLevelName), "LoadSceneAsync");
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the waits.
Routine LevelManager::LoadSceneAsync(std::string sceneName) {
    if (GameController* gc = GameController::Instance()) gc->fontSizeIncrementAmount = gc->fontSizeChangingAmount;
    co_await WaitSeconds(loadDelaySeconds);
    async_ = Engine::Get().Scenes().LoadSceneAsync(sceneName);
    if (!async_) co_return;
    // Holds the new scene back once loaded, so the switch happens only when the last line allows
    // it.
    async_->allowSceneActivation = false;
    // This second shared pointer keeps the operation alive through the waits even if async_ is
    // replaced.
    std::shared_ptr<SceneLoadOperation> op = async_;
    while (op->progress < 0.9f && !op->isDone && op->error.empty()) co_await WaitFrame();
    // The loop above also ends on an error, so this must be tested before activation. A failed
    // load is logged and the current scene stays.
    if (!op->error.empty()) {
        Log::error("career: the race scene '{}' could not be loaded: {}", sceneName, op->error);
        co_return;
    }
    // The scene must not change under an open quit dialog, so activation waits until the player
    // has dismissed it.
    co_await WaitUntil([] { return !QuitDialogState::quitButtonClicked; });
    op->allowSceneActivation = true;
}

}  // namespace nova

/*
 * Plays a set number of career levels through the menu as a person would: it taps buttons, scrolls
 * lists, has a RaceSession drive each race and reports the results. Begin must come first, since
 * it hooks the pointer feed into the engine; from then on AfterFrame runs the handler of the
 * current step and Enter changes the step. Tap and Drag only queue events in pointer_, FeedPointer
 * sends one a frame, and Settled holds handlers back until the queue is empty. Finished levels
 * collect in played_. A non-empty stopReason_ halts the stepping, and End prints and writes the
 * report.
 */
#include "app/game/MenuBot.h"

#include "app/race/AutoplayBot.h"
#include "app/race/RaceSession.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AdVideoOverlay.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "menus/career/InitialItemButtons.h"
#include "menus/career/LevelButton.h"
#include "menus/career/LevelManager.h"
#include "menus/garage/SpaceShipGarage.h"
#include "menus/main/CanvasHandler.h"
#include "menus/pager/HorizontalScrollSnap.h"
#include "menus/profile/CreateUserAccount.h"
#include "race/director/HelperScript.h"
#include "race/modes/RaceModeRegistry.h"
#include "state/GameController.h"

#include <nlohmann/json.hpp>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>

namespace nova {

namespace {

// One finger id for each injected event, so that a Down, its Moves and its Up belong to the same
// touch.
constexpr int kFinger = 7;
// Limits in game-clock seconds for a single step, not for the whole run; Enter starts the count
// again.
constexpr double kStuckSeconds = 240;
constexpr double kStuckRaceSeconds = 900;

// Looks up the part before the first slash as a root object and hands the rest to Transform::Find.
// "CareerCanvas/NextButton" gives the root "CareerCanvas" and the child path "NextButton". A
// missing root or child gives null, which Tap accepts.
GameObject* Find(const char* path) {
    // Inactive objects too: the bot waits for them to show.
    const std::string p(path);
    const std::size_t slash = p.find('/');
    // Without a slash, find returns npos and substr yields the whole path, so a bare root name
    // works too.
    GameObject* root = GameObject::Find(p.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->GetTransform().Find(p.substr(slash + 1));
    return t ? &t->GetGameObject() : nullptr;
}

// True once a career panel has finished sliding in. The state name is checked as well as the time,
// because a normalizedTime of 1 in some other state says nothing about this panel being in place.
bool PanelIn(Animator* a) {
    if (!a) return false;
    const AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
    return s.IsName("CareerPanelOn") && s.normalizedTime >= 1;
}

// The next button counts as ready only in its "Hold" state; a missing animator counts as not
// ready, so the caller just waits.
bool ButtonHeld(Animator* a) { return a && a->GetCurrentAnimatorStateInfo(0).IsName("Hold"); }

}  // namespace

// Only stores the settings. Nothing touches the engine or the UI before Begin.
MenuBot::MenuBot(InputSystem& input, int levels, std::string reportPath, bool tour, std::string playerName)
    : input_(input), levels_(levels), reportPath_(std::move(reportPath)), playerName_(std::move(playerName)), tour_(tour) {}

// Defined in this file, where AutoplayBot and RaceSession are complete types, as a unique_ptr
// needs in order to delete what it owns.
MenuBot::~MenuBot() = default;

void MenuBot::Begin(Engine& engine) {
    ui_ = UiSystem::Current();
    bot_ = std::make_unique<AutoplayBot>(input_);
    bot_->Attach(engine);
    // The hook captures this, so the bot has to stay alive for as long as the engine may still run
    // its frame hooks.
    engine.AddFrameHook([this] { FeedPointer(); });
    stepSince_ = Time::GameTime();
    Log::info("menu bot: playing {} levels of the career", levels_);
}

// The one place where step_ changes. It restarts the step's clock, on which both Settled and the
// stuck limit depend, so changing step_ directly would carry the old step's time over.
void MenuBot::Enter(Step step, const char* name) {
    step_ = step;
    // The detail explains why the current step is held up, so it must not show up in a stuck
    // message about a later one.
    detail_.clear();
    stepSince_ = Time::GameTime();
    // Entering a state with the name that was recorded last adds no second entry to the report's
    // list.
    if (states_.empty() || states_.back() != name) states_.emplace_back(name);
    Log::info("menu bot: {} at {:.2f} s", name, Time::GameTime());
}

// Requires the given time both since the step began and since the last action, and no touch still
// under way. With Settled(1.0), a step begun at 10.0 s and a tap queued at 10.5 s, handlers go on
// from 11.5 s. This gives animations time to finish before the menu is read or touched again.
bool MenuBot::Settled(double seconds) const {
    const double now = Time::GameTime();
    return now - stepSince_ >= seconds && now - lastAction_ >= seconds && pointer_.empty();
}

// --- Touches ---------------------------------------------------------------------

Vec2 MenuBot::Centre(GameObject* o) const {
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    // An object without a RectTransform gets a point off the screen, so a raycast there should not
    // reach it.
    if (!rt) return {-1, -1};
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 50) and (300,
    // 90) give (200, 70).
    const auto c = rt->WorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// What a touch at the middle of `o` would reach: `o` or something inside it.
bool MenuBot::Hittable(GameObject* o) {
    if (!o || !o->ActiveInHierarchy() || !ui_) return false;
    if (auto* b = o->GetComponent<Button>(); b && !b->IsInteractable()) return false;
    // The canvases are brought up to date first, since the raycast would otherwise test positions
    // from before this frame's changes.
    ui_->UpdateCanvases();
    GameObject* hit = ui_->Raycast(Centre(o));
    // The ray usually meets a label or an icon inside the button, so the walk goes up through the
    // parents until it finds the object. Anything lying on top belongs to another branch and makes
    // the result false.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->GetGameObject() == o) return true;
    return false;
}

// Queues a Down and an Up at the object's middle, which FeedPointer sends on two successive
// frames. True means only that the touch was queued, not that the menu reacted; callers look at
// the menu's state on later frames for that. A null object, a running touch or a covered button
// gives false and queues nothing.
bool MenuBot::Tap(GameObject* o) {
    if (!pointer_.empty() || !Hittable(o)) return false;
    const Vec2 at = Centre(o);
    pointer_.push_back({0, at});
    pointer_.push_back({2, at});
    lastAction_ = Time::GameTime();
    return true;
}

void MenuBot::Drag(Vec2 from, Vec2 to) {
    if (!pointer_.empty()) return;
    pointer_.push_back({0, from});
    // Eight equal moves let the scroll list follow the finger instead of seeing one jump. A drag
    // from y 350 to y 550 moves 25 at a time: 375, 400 and so on up to 550. With its Down and Up
    // the whole drag takes ten frames.
    for (int i = 1; i <= 8; ++i) pointer_.push_back({1, from + (to - from) * (static_cast<float>(i) / 8.0f)});
    pointer_.push_back({2, to});
    lastAction_ = Time::GameTime();
}

// One pointer event a frame, before the frame's UI pass.
void MenuBot::FeedPointer() {
    if (pointer_.empty()) return;
    const PointerStep s = pointer_.front();
    pointer_.erase(pointer_.begin());
    const PointerEventPhase phase = s.phase == 0 ? PointerEventPhase::Down : s.phase == 1 ? PointerEventPhase::Move : PointerEventPhase::Up;
    input_.InjectTouch(kFinger, phase, s.at.x, s.at.y);
}

// --- The menu, step by step ---------------------------------------------------------

void MenuBot::AfterFrame(Engine& engine) {
    // Once a stop reason is set, or End has run, no handler acts any more.
    if (ended_ || !stopReason_.empty()) return;
    // A video over the menu (the menu's interstitial) plays on the clock of the
    // wall: the bot waits for it, and skips it once it may, as a player would.
    if (AdVideoOverlay* video = AdVideoOverlay::Current()) {
        // Moving the step's start along with the clock keeps the video's running time out of the
        // stuck limit. The return below also keeps the handlers from tapping the menu underneath.
        stepSince_ += Time::DeltaTime();
        if (GameObject* skip = video->skipButtonObject.Get(); skip && skip->ActiveInHierarchy() && Tap(skip))
            states_.emplace_back("VideoSkipped");
        return;
    }
    if (ClosePopUps()) return;
    const double inStep = Time::GameTime() - stepSince_;
    // A step that begins at 100 s is given up after 340 s, or after 1000 s when it is the race.
    // Handlers that wait for something that never comes are ended here, so they need no timeouts
    // of their own.
    if (inStep > (step_ == Step::Racing ? kStuckRaceSeconds : kStuckSeconds)) {
        stopReason_ = "stuck at " + (states_.empty() ? std::string("start") : states_.back()) +
                      (detail_.empty() ? "" : " (" + detail_ + ")");
        Log::error("menu bot: {}", stopReason_);
        return;
    }
    switch (step_) {
        case Step::WaitMenu:
            // The scene name alone is not enough: the canvas handler must exist and the menu must
            // have stood for a moment, or the name panel might be looked up before it has opened.
            if (engine.Scenes().ActiveSceneName() == "Menu" && CanvasHandler::TryInstance() && Settled(1.2)) {
                GameObject* panel = Find("NameEntryCanvas/CreateUserPanel");
                auto* entry = panel ? panel->GetComponent<CreateUserAccount>() : nullptr;
                if (entry && entry->IsOpen()) Enter(Step::NameEntry, "NameEntry");
                else Enter(Step::MainMenu, "MainMenu");
            }
            break;
        case Step::NameEntry: OnNameEntry(); break;
        case Step::MainMenu: OnMainMenu(); break;
        case Step::Tour: OnTour(); break;
        case Step::LevelList: OnLevelList(); break;
        case Step::RaceEvent: OnRaceEvent(); break;
        case Step::InitialItem: OnInitialItem(); break;
        case Step::Loading: OnLoading(engine); break;
        case Step::Racing: OnRacing(engine); break;
        case Step::BackInMenu: OnBackInMenu(); break;
        case Step::Garage: OnGarage(); break;
    }
}

// A pop-up over the menu (a reward, a warning, the rate-us request) is
// answered the way a player in a hurry does: close, or "later".
bool MenuBot::ClosePopUps() {
    // Returns true for as long as a pop-up shows, whether or not a tap was made, so that
    // AfterFrame leaves the menu behind it alone. Without a canvas handler there is no menu and
    // nothing to close.
    if (!CanvasHandler::TryInstance()) return false;
    GameObject* request = Find("NotificationCanvas/NotificationBlackPanel/StandartPopUpPanel/RequestNotification");
    GameObject* reward = Find("NotificationCanvas/NotificationBlackPanel/PopUpPanel/RewardNotification");
    GameObject* warning = Find("NotificationCanvas/NotificationBlackPanel/PopUpPanel/WarningNotification");
    const char* button = nullptr;
    if (request && request->ActiveInHierarchy()) button = "NotificationCanvas/NotificationBlackPanel/StandartPopUpPanel/NoButton";
    else if ((reward && reward->ActiveInHierarchy()) || (warning && warning->ActiveInHierarchy()))
        button = "NotificationCanvas/NotificationBlackPanel/PopUpPanel/CloseButton";
    if (!button) return false;
    // As with a video, time under a pop-up does not count towards the stuck limit.
    stepSince_ += Time::DeltaTime();
    // The pause of a second keeps the bot from tapping on every free frame while the pop-up is
    // still closing.
    if (Time::GameTime() - lastAction_ > 1.0 && Tap(Find(button))) states_.emplace_back("PopUpClosed");
    return true;
}

void MenuBot::OnNameEntry() {
    GameObject* panel = Find("NameEntryCanvas/CreateUserPanel");
    auto* entry = panel ? panel->GetComponent<CreateUserAccount>() : nullptr;
    if (!entry || !entry->IsOpen()) {
        Enter(Step::MainMenu, "MainMenu");
        return;
    }
    if (!Settled(0.8)) return;
    GameObject* confirm = Find("NameEntryCanvas/CreateUserPanel/Card/ConfirmButton");
    // True while nothing has been done since the step began, so the name is typed first. Setting
    // lastAction_ then sends the next settled call to the confirm button; without it the text
    // would be injected again and again.
    if (lastAction_ < stepSince_) {
        input_.InjectText(playerName_);  // the open keyboard takes it
        lastAction_ = Time::GameTime();
        return;
    }
    Tap(confirm);
}

void MenuBot::OnMainMenu() {
    CanvasHandler* h = CanvasHandler::TryInstance();
    if (!h || !Settled(1.0)) return;
    // PlayCareer is tapped until the canvas really is the career, so a tap that went missing is
    // simply made again.
    if (h->CurrentCanvasName() == CanvasHandler::kCareer) {
        Enter(Step::LevelList, "Career");
        return;
    }
    // tourStep_ stays at the end of the list after the tour, so coming back to the main menu does
    // not start it a second time.
    if (tour_ && tourStep_ == 0) {
        Enter(Step::Tour, "Tour");
        return;
    }
    Tap(Find("MainMenuCanvas/MainMenuPanel/PlayCareer"));
}

// Each screen once, the way a new player looks round: every step taps one
// button and waits for what it should show.
void MenuBot::OnTour() {
    CanvasHandler* h = CanvasHandler::TryInstance();
    if (!h || h->IsCameraMoving() || !Settled(1.2)) return;
    const std::string canvas = h->CurrentCanvasName();
    GameObject* panel = Find("NameEntryCanvas/CreateUserPanel");
    auto* entry = panel ? panel->GetComponent<CreateUserAccount>() : nullptr;
    GameObject* medals = Find("PlayerInfoCanvas/Panel/Pages/MedalsPage");
    const char* back = "TopBarCanvas/TopBar/BackAndMenuDescription/BackButton";
    struct Visit {
        const char* tap;
        bool done;
        const char* state;
    };
    // The done column is worked out afresh on every call, but only the entry at tourStep_ is
    // looked at. That is why the main menu can appear several times in the table. The order
    // matters: each entry's button must be reachable from the screen the entry before it leaves
    // open.
    const Visit visits[] = {
        {"TopBarCanvas/TopBar/OptionsAndPlayerInfo/PlayerInfo", canvas == CanvasHandler::kPlayerInfo, "PlayerInfo"},
        {"PlayerInfoCanvas/Panel/Tabs/MedalsTab", medals && medals->ActiveInHierarchy(), "Medals"},
        {"PlayerInfoCanvas/Panel/Tabs/InfoTab", medals && !medals->ActiveInHierarchy(), "PlayerInfo"},
        {"PlayerInfoCanvas/Panel/Pages/InfoPage/PlayerCard/EditName", entry && entry->IsOpen(), "NameEntry"},
        {nullptr, entry && !entry->IsOpen(), "PlayerInfo"},  // Escape keeps the name
        {back, canvas == CanvasHandler::kMainMenu, "MainMenu"},
        {"TopBarCanvas/TopBar/OptionsAndPlayerInfo/Options", canvas == CanvasHandler::kOptions, "Options"},
        {back, canvas == CanvasHandler::kMainMenu, "MainMenu"},
        {"TopBarCanvas/TopBar/Garage", canvas == CanvasHandler::kGarage, "Garage"},
        {back, canvas == CanvasHandler::kMainMenu, "MainMenu"},
    };
    constexpr int count = static_cast<int>(std::size(visits));
    if (tourStep_ >= count) {
        Enter(Step::MainMenu, "MainMenu");
        return;
    }
    const Visit& v = visits[tourStep_];
    // Checked before tapping. At step 0 the canvas is still the main menu, so PlayerInfo is
    // tapped; on a later settled call the canvas is PlayerInfo, the state is recorded and step 1
    // follows. Setting lastAction_ makes the bot stay on each screen a moment before it moves on.
    if (v.done) {
        states_.emplace_back(v.state);
        Log::info("menu bot: {} at {:.2f} s", v.state, Time::GameTime());
        ++tourStep_;
        lastAction_ = Time::GameTime();
        return;
    }
    if (v.tap) {
        Tap(Find(v.tap));
    } else if (Time::GameTime() - lastAction_ > 2.5) {
        // The entry without a button is left with the Escape key, sent again only after 2.5 s so
        // that the panel has time to close.
        input_.InjectKeyTap(SDLK_ESCAPE);
        lastAction_ = Time::GameTime();
    }
}

// The level the career continues with, when its race can be run; else the
// latest open level whose race can (a race type without a race mode never ends).
int MenuBot::Target(const LevelManager& lm, const GameController& gc) {
    // Levels are numbered flat, in config order across the worlds. If level 5 is selected but
    // cannot be run, and the open levels with a race mode are 0 to 4, the result is 4. With no
    // such level at all the selected index comes back, and the caller checks its range.
    const int selected = lm.SelectedFlatIndex();
    int best = -1, flat = 0;
    for (const Worlds& w : gc.Config().levelAsset.worlds)
        for (const nova::Levels& l : w.levels) {
            const std::size_t wi = static_cast<std::size_t>(w.worldID), li = static_cast<std::size_t>(l.levelID);
            // The saved data may hold fewer worlds or levels than the config, so both indices are
            // checked before use; a level without saved data counts as closed.
            const bool open = wi < gc.worldData.size() && li < gc.worldData[wi].levelData.size() &&
                              gc.worldData[wi].levelData[li].LevelButtonInteractable;
            if (open && RaceModeRegistry::Has(l.raceType)) {
                if (flat == selected) return selected;
                best = flat;
            } else if (flat == selected && !skipped_.count(flat)) {
                // The level list asks for the target again and again, so the set makes sure a
                // skipped level is recorded and logged only once.
                skipped_.insert(flat);
                states_.emplace_back("Skipped" + l.levelName + "(" + l.raceType + ")");
                Log::info("menu bot: {} is a {} race, which has no race mode: another level instead", l.levelName, l.raceType);
            }
            ++flat;
        }
    return best >= 0 ? best : selected;
}

void MenuBot::OnLevelList() {
    CanvasHandler* h = CanvasHandler::TryInstance();
    LevelManager* lm = h ? h->levelManager.Get() : nullptr;
    GameController* gc = GameController::Instance();
    if (!lm || !gc || !gc->HasConfig() || h->IsCameraMoving()) return;
    // Looked at before anything else: once the level's tap has worked the list slides away, and
    // the waits below would no longer be met.
    if (lm->currentCareerCanvasAnim == LevelManager::kRaceEvent) {
        Enter(Step::RaceEvent, "RaceEvent");
        return;
    }
    if (!PanelIn(lm->careerCanvasAnims.empty() ? nullptr : lm->careerCanvasAnims[0].Get()) || !Settled(0.8)) return;
    const int target = Target(*lm, *gc);
    // Turns the flat index into a world by taking off whole worlds. With 10 levels in each world,
    // target 12 leaves 2 after world 0, so the level is in world 1.
    int world = 0, level = target;
    const auto& worlds = gc->Config().levelAsset.worlds;
    while (world < static_cast<int>(worlds.size()) && level >= static_cast<int>(worlds[static_cast<std::size_t>(world)].levels.size()))
        level -= static_cast<int>(worlds[static_cast<std::size_t>(world++)].levels.size());
    auto* pager = Engine::Get().FindObjectOfType<HorizontalScrollSnap>();
    if (!pager || pager->IsGliding()) return;
    // Only one page is turned at a time, and the gliding check above makes the bot wait for the
    // pager to stop before it compares pages again.
    if (pager->CurrentPage() != world) {
        Tap(Find(pager->CurrentPage() < world ? "CareerCanvas/LevelList/NextWorld" : "CareerCanvas/LevelList/PrevWorld"));
        return;
    }
    if (target < 0 || target >= static_cast<int>(lm->buttons.size()) || !lm->buttons[static_cast<std::size_t>(target)]) return;
    GameObject* button = &lm->buttons[static_cast<std::size_t>(target)]->GetGameObject();
    GameObject* list = world < static_cast<int>(lm->VerticalScrollRects.size()) && lm->VerticalScrollRects[static_cast<std::size_t>(world)]
                           ? &lm->VerticalScrollRects[static_cast<std::size_t>(world)]->GetGameObject()
                           : nullptr;
    if (!list) return;
    // Scroll until the whole level button is in the list, as a thumb would.
    const auto view = list->GetComponent<RectTransform>()->WorldCorners();
    const auto box = button->GetComponent<RectTransform>()->WorldCorners();
    const Vec2 at = Centre(button);
    const float top = view[1].y, bottom = view[0].y, middle = (top + bottom) / 2;
    // One unit of slack at each edge keeps rounding from causing endless small scrolls.
    if (box[1].y > top + 1 || box[0].y < bottom - 1) {
        // Drags the button towards the list's middle, by at most 0.4 of the list's height so that
        // the finger stays inside it. For a list from y 100 to 600 and a button centred at -50,
        // the distance of 400 is cut to 200, and a later call does the rest.
        const float dy = std::clamp(middle - at.y, -(top - bottom) * 0.4f, (top - bottom) * 0.4f);
        const Vec2 from{(view[0].x + view[2].x) / 2, middle};
        Drag(from, from + Vec2(0, dy));
        return;
    }
    if (!Tap(button)) {
        // Names whatever is at the button's middle. The text is kept in detail_ and ends up in the
        // stop reason if the step gets stuck here.
        GameObject* hit = ui_ ? ui_->Raycast(Centre(button)) : nullptr;
        detail_ = "level " + std::to_string(target) + " cannot be touched: " + (hit ? hit->Name() : std::string("nothing")) +
                  " is there";
    }
}

void MenuBot::OnRaceEvent() {
    CanvasHandler* h = CanvasHandler::TryInstance();
    LevelManager* lm = h ? h->levelManager.Get() : nullptr;
    if (!lm) return;
    if (lm->currentCareerCanvasAnim == LevelManager::kInitialItem) {
        Enter(Step::InitialItem, "InitialItem");
        return;
    }
    // The menu may have gone back to the list by itself, so the bot follows what is shown and
    // picks the level again.
    if (lm->currentCareerCanvasAnim == LevelManager::kLevelList) {
        Enter(Step::LevelList, "Career");
        return;
    }
    // The panel must be in and the button at rest: a tap during the slide could be lost or land on
    // something else.
    if (lm->careerCanvasAnims.size() < 4 || !PanelIn(lm->careerCanvasAnims[1].Get()) || !ButtonHeld(lm->nextButtonAnim.Get()) ||
        !Settled(1.0))
        return;
    Tap(Find("CareerCanvas/NextButton"));
}

void MenuBot::OnInitialItem() {
    CanvasHandler* h = CanvasHandler::TryInstance();
    LevelManager* lm = h ? h->levelManager.Get() : nullptr;
    GameController* gc = GameController::Instance();
    if (!lm || !gc) return;
    if (lm->currentCareerCanvasAnim == LevelManager::kGoToRace) {
        Enter(Step::Loading, "GoToRace");
        return;
    }
    if (lm->careerCanvasAnims.size() < 4 || !PanelIn(lm->careerCanvasAnims[2].Get()) || !ButtonHeld(lm->nextButtonAnim.Get()) ||
        !Settled(1.0))
        return;
    // The first race takes a bullet bought with diamonds, as a new player tries it.
    if (played_.empty() && gc->initialItem < 0 && gc->totalDiamond >= lm->initialItemPrice &&
        !lm->initialItemButtons.empty() && lm->initialItemButtons[0]) {
        // Returns even when the tap fails, so the race does not start until initialItem is set or
        // the condition above no longer holds.
        if (Tap(&lm->initialItemButtons[0]->GetGameObject())) states_.emplace_back("InitialItemBought");
        return;
    }
    // The bot steers on "Horizontal" and relies on the automatic throttle.
    gc->gameSettings.selectedGameControlID = 2;
    gc->gameSettings.isAutoAcceleration = true;
    Tap(Find("CareerCanvas/NextButton"));
}

void MenuBot::OnLoading(Engine& engine) {
    // The director must exist and the menu scene must be gone before a session can join the race;
    // until then this is tried every frame.
    if (!HelperScript::Instance() || engine.Scenes().ActiveSceneName() == "Menu") return;
    RaceRunSettings settings;
    settings.autoplay = true;
    race_ = std::make_unique<RaceSession>(settings);
    if (!race_->Join(engine)) {
        // A failed join drops the session, and the next frame starts with a new one. The stuck
        // limit ends the attempts if none succeeds.
        race_.reset();
        return;
    }
    Enter(Step::Racing, "Race");
}

void MenuBot::OnRacing(Engine& engine) {
    if (!race_) return;
    race_->AfterFrame(engine, Time::FrameCount());
    // The figures are taken on every frame that has a director, because it may be gone by the time
    // the report says the menu is reached. The last values read are the ones recorded for the
    // level.
    if (const HelperScript* director = HelperScript::Instance()) {
        GameController* gc = GameController::Instance();
        const int id = gc ? gc->selectedShipID : -1;
        const SpaceShips* ship = gc && gc->HasConfig() && id >= 0 &&
                                         id < static_cast<int>(gc->Config().garageAsset.spaceShips.size())
                                     ? &gc->Config().garageAsset.spaceShips[static_cast<std::size_t>(id)]
                                     : nullptr;
        // selectedShipID indexes the garage's ship list, while the saved data is indexed by that
        // ship's own shipIndex, so each is checked against its own list.
        if (ship && ship->shipIndex >= 0 && ship->shipIndex < static_cast<int>(gc->shipData.size())) {
            raceShip_ = ship->shipMeshModelName;
            raceShipStats_[0] = director->playerDesiredVelocity;
            raceShipStats_[1] = gc->shipData[static_cast<std::size_t>(ship->shipIndex)].ShipDurability;
            raceShipStats_[2] = director->shipStrike;
            raceShipStats_[3] = director->weaponTime;
        }
    }
    if (!race_->Report().menuReached) return;
    // The session is ended before its report is copied, and it is released only after the copy,
    // since r refers into it.
    race_->End(engine, Time::FrameCount(), "menu");
    const RaceReport& r = race_->Report();
    MenuBotLevel l;
    l.world = r.world;
    l.level = r.level;
    l.track = r.track;
    l.raceType = r.raceType;
    l.finished = r.results.available;
    // The report counts ranks from zero, so a winner's 0 is recorded as 1.
    l.playerRank = r.results.playerRank + 1;
    l.starsEarned = r.results.starsEarned;
    l.coinsEarned = r.results.coinsEarned;
    l.ship = raceShip_;
    l.shipSpeed = raceShipStats_[0];
    l.shipDurability = raceShipStats_[1];
    l.shipStrike = raceShipStats_[2];
    l.shipWeaponTime = raceShipStats_[3];
    played_.push_back(l);
    race_.reset();
    Enter(Step::BackInMenu, "BackInMenu");
}

void MenuBot::OnBackInMenu() {
    CanvasHandler* h = CanvasHandler::TryInstance();
    GameController* gc = GameController::Instance();
    if (!h || !gc || !Settled(1.5)) return;
    // played_ cannot be empty here: this step is entered only from OnRacing, right after it has
    // added the level. The totals and the top bar's texts are filled in now, once the menu has had
    // time to show them.
    MenuBotLevel& l = played_.back();
    l.totalStars = gc->totalWinnedStars;
    l.totalCoins = gc->totalCoins;
    if (Text* t = h->TotalStar.Get()) l.topBarStars = t->GetText();
    if (Text* t = h->CoinsText.Get()) l.topBarCoins = t->GetText();
    Log::info("menu bot: level {}:{} ({}) rank {}, {} stars, {} coins; top bar {} stars, {} coins; ship {} (speed {}, "
              "durability {}, strike {}, weapon time {})", l.world, l.level, l.track, l.playerRank, l.starsEarned,
              l.coinsEarned, l.topBarStars, l.topBarCoins, l.ship, l.shipSpeed, l.shipDurability, l.shipStrike,
              l.shipWeaponTime);
    // Tested before the garage, so no visit follows the last level. With three levels asked for,
    // the third return to the menu stops the run.
    if (static_cast<int>(played_.size()) >= levels_) {
        stopReason_ = "career";
        return;
    }
    if (garageBuy_) {
        // These counters belong to a single visit; left as they were, the next visit would end at
        // once.
        garageBrowsed_ = garageUpgrades_ = 0;
        garageBought_ = garageDone_ = false;
        Enter(Step::Garage, "Garage");
        return;
    }
    Enter(Step::LevelList, "Career");
}

// The garage between levels: the first ship (browsing right) that the coins
// or the diamonds pay for is bought, then the selected ship gets up to four
// upgrade steps, the cheapest affordable first; back leads to the career.
void MenuBot::OnGarage() {
    CanvasHandler* h = CanvasHandler::TryInstance();
    GameController* gc = GameController::Instance();
    if (!h || !gc || h->IsCameraMoving() || ClosePopUps() || Time::GameTime() - lastAction_ < 0.6) return;
    const bool inGarage = h->CurrentCanvasName() == CanvasHandler::kGarage;
    // Leaving takes several calls: Back is tapped until the canvas is no longer the garage, and
    // only then does the career step begin.
    if (garageDone_) {
        if (!inGarage) Enter(Step::LevelList, "Career");
        else Tap(Find("TopBarCanvas/TopBar/BackAndMenuDescription/BackButton"));
        return;
    }
    if (!inGarage) {
        Tap(Find("TopBarCanvas/TopBar/Garage"));
        return;
    }
    SpaceShipGarage* g = h->Garage();
    if (!g || !Settled(1.0) || !gc->HasConfig()) return;
    const auto& ships = gc->Config().garageAsset.spaceShips;
    // The index is used on both the config's list and the garage's own, so the shorter one sets
    // the limit.
    const int n = static_cast<int>(std::min(ships.size(), g->spaceShipList.size()));
    if (g->index < 0 || g->index >= n) return;
    // At most n taps on Right, so browsing ends after one round even when no ship can be paid for.
    if (!garageBought_ && garageBrowsed_ < n) {
        if (!g->ShownShipOwned()) {
            const auto& prices = ships[static_cast<std::size_t>(g->index)].shipPrice;
            for (std::size_t k = 0; k < prices.size(); ++k) {
                // A currency the bot does not know gets a balance of -1, which covers no price of
                // zero or more.
                const double balance = prices[k].Currency == "Coins" ? gc->totalCoins
                                       : prices[k].Currency == "Diamond" ? gc->totalDiamond
                                                                         : -1;
                if (balance < prices[k].Price) continue;
                // Buy buttons are numbered from one, so price 0 belongs to BuyButton1. If the tap
                // fails, the return below leads to another try on a later call instead of browsing
                // on.
                if (Tap(Find(("GarageCanvas/Panel/BuyButtons/BuyButton" + std::to_string(k + 1)).c_str()))) {
                    garageBought_ = true;
                    states_.push_back("ShipBought:" + ships[static_cast<std::size_t>(g->index)].shipMeshModelName);
                    Log::info("menu bot: bought {} for {} {}", ships[static_cast<std::size_t>(g->index)].shipMeshModelName,
                              prices[k].Price, prices[k].Currency);
                }
                return;
            }
        }
        if (Tap(Find("GarageCanvas/Panel/Right"))) ++garageBrowsed_;
        return;
    }
    // Upgrades go to the selected ship, so Right is tapped until the garage shows that one.
    if (g->index != gc->selectedShipID) {
        Tap(Find("GarageCanvas/Panel/Right"));
        return;
    }
    constexpr int kUpgradesPerVisit = 4;
    if (garageUpgrades_ < kUpgradesPerVisit) {
        GameObject* open = Find("GarageCanvas/ShipFeaturePanel/UpGradeButton");
        // While this button shows, the upgrade rows are not open yet; they are opened before any
        // price is compared.
        if (open && open->ActiveInHierarchy()) {
            Tap(open);
            return;
        }
        const ShipData& data = gc->shipData[static_cast<std::size_t>(g->index)];
        const int counters[4] = {data.SpeedCurrentUpgradeID, data.DurabilityCurrentUpgradeID,
                                 data.StrikeCurrentUpgradeID, data.WeaponTimeCurrentUpgradeID};
        const char* names[4] = {"Speed", "Durability", "Strike", "WeaponTime"};
        const auto& tracks = ships[static_cast<std::size_t>(g->index)].upGrades;
        int best = -1;
        float bestPrice = 0;
        for (int i = 0; i < 4 && i < static_cast<int>(tracks.size()); ++i) {
            const auto& steps = tracks[static_cast<std::size_t>(i)].upgradeFeatures;
            // The counter is the index of the next step to buy. With five steps, a counter of 5
            // means the track is complete and it is passed over.
            if (counters[i] < 0 || counters[i] >= static_cast<int>(steps.size())) continue;
            const float price = steps[static_cast<std::size_t>(counters[i])].upgradePrice;
            // With 400 coins and next prices of 300, 200 and 500, the first is taken, then
            // replaced by the 200, and the 500 is too dear. At equal prices the earlier track
            // stays.
            if (price <= gc->totalCoins && (best < 0 || price < bestPrice)) best = i, bestPrice = price;
        }
        if (best >= 0) {
            const std::string s = names[best];
            if (Tap(Find(("GarageCanvas/ShipUpGradePanel/" + s + "Row/" + s + "UpGradeButton").c_str()))) {
                ++garageUpgrades_;
                states_.push_back("Upgrade:" + s);
            }
            return;
        }
    }
    // Reached after four upgrades, or sooner when no remaining step can be paid for; the next call
    // starts the way back.
    garageDone_ = true;
}

// --- Report --------------------------------------------------------------------------

std::string MenuBot::ReportJson() const {
    // Can be built at any moment, also before the first level is finished: levels is then an empty
    // array. The player's name and totals are left out when there is no GameController.
    nlohmann::json j;
    j["levelsAsked"] = levels_;
    j["levelsPlayed"] = played_.size();
    j["stopReason"] = stopReason_;
    j["menuStates"] = states_;
    nlohmann::json levels = nlohmann::json::array();
    for (const MenuBotLevel& l : played_)
        levels.push_back({{"world", l.world}, {"level", l.level}, {"track", l.track}, {"raceType", l.raceType},
                          {"finished", l.finished}, {"playerRank", l.playerRank}, {"starsEarned", l.starsEarned},
                          {"coinsEarned", l.coinsEarned}, {"ship", l.ship},
                          {"shipStats", {{"speed", l.shipSpeed}, {"durability", l.shipDurability},
                                         {"strike", l.shipStrike}, {"weaponTime", l.shipWeaponTime}}}, {"totalStars", l.totalStars}, {"totalCoins", l.totalCoins},
                          {"topBarStars", l.topBarStars}, {"topBarCoins", l.topBarCoins}});
    j["levels"] = levels;
    if (const GameController* gc = GameController::Instance()) {
        j["playerName"] = gc->UserName.value_or("");
        j["totalWinnedStars"] = gc->totalWinnedStars;
        j["totalCoins"] = gc->totalCoins;
        j["totalDiamond"] = gc->totalDiamond;
        j["totalGamesPlayed"] = gc->totalGamesPlayed;
    }
    return j.dump(2);
}

void MenuBot::End(Engine& engine, const std::string& reason) {
    // Only the first call counts, so a second one neither prints again nor overwrites the report.
    if (ended_) return;
    ended_ = true;
    // A session still exists only if the run stops in mid-race. It is ended properly, but that
    // level was never added to played_ and is not counted.
    if (race_) race_->End(engine, Time::FrameCount(), reason);
    // A reason the bot found itself, such as "career" or a stuck step, takes precedence over the
    // caller's.
    if (stopReason_.empty()) stopReason_ = reason;
    std::printf("Career bot: %zu of %d levels (%s)\n", played_.size(), levels_, stopReason_.c_str());
    for (const MenuBotLevel& l : played_)
        std::printf("  %d:%d %-14s %-9s rank %d, %d stars, %.0f coins\n", l.world, l.level, l.track.c_str(),
                    l.raceType.c_str(), l.playerRank, l.starsEarned, l.coinsEarned);
    if (reportPath_.empty()) return;
    const std::string json = ReportJson();
    // "-" sends the JSON to standard output, after the summary lines; any other path is a file,
    // whose earlier content is replaced.
    if (reportPath_ == "-") {
        std::cout << json << std::endl;
    } else if (std::ofstream out(reportPath_); out) {
        out << json << "\n";
    } else {
        Log::error("menu bot: cannot write the report {}", reportPath_);
    }
}

}  // namespace nova

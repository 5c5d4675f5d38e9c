/*
 * Drags, buttons and direct calls each choose a target position for the list's content, and Update
 * glides the content there. DistributePages lays out the pages and records in _positions where the
 * content rests for each one; targets come from that table, so it has to run before any navigation
 * and again when pages are added or removed. _currentScreen holds the page the pager believes is
 * in view. ChangeBulletsInfo compares it with the GameController's currentWorldID and, when they
 * differ, refreshes toggles and labels and saves.
 */
#include "menus/pager/HorizontalScrollSnap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "menus/main/CanvasHandler.h"
#include "state/GameController.h"

#include <cmath>

namespace nova {

void HorizontalScrollSnap::Reflect(Reflector& r) {
    r("StartingScreen", StartingScreen);
    r("PageStep", PageStep);
    r("transitionSpeed", transitionSpeed);
    r("UseFastSwipe", UseFastSwipe);
    r("FastSwipeThreshold", FastSwipeThreshold);
    r("_fastSwipeTarget", _fastSwipeTarget);
    r("PaginationObj", PaginationObj);
    r("NextButton", NextButton);
    r("PrevButton", PrevButton);
    r("WorldTitle", WorldTitle);
    r("WorldWinnedStar", WorldWinnedStar);
    r("openUniverseDelay", openUniverseDelay);
}

void HorizontalScrollSnap::Start() {
    GameController* gc = GameController::Instance();
    // OpenedNewWorldIndex is a page index, with 0 meaning that no world was opened. An index of 2
    // opens page 2 and announces world number 3. It is cleared afterwards so that the next visit
    // does not announce it again.
    if (gc && gc->OpenedNewWorldIndex != 0) {
        StartRoutine(OpenUniversePopUp(gc->OpenedNewWorldIndex + 1), "OpenUniversePopUp");
        StartingScreen = gc->OpenedNewWorldIndex;
        gc->OpenedNewWorldIndex = 0;
    } else if (gc) {
        StartingScreen = gc->currentWorldID;
    }
    title_.Capture(WorldTitle.Get());
    stars_.Capture(WorldWinnedStar.Get());
    _scroll_rect = GetGameObject().GetComponent<ScrollRect>();
    ScrollRect* scroll = _scroll_rect.Get();
    if (!scroll || !scroll->content) {
        Log::error("pager: '{}' has no scroll list with content", GetGameObject().Name());
        return;
    }
    _screensContainer = scroll->content;
    // The width is cut to a whole number and kept, so later calls of DistributePages use the same
    // step even if the pager's size changes.
    if (PageStep == 0)
        if (auto* own = GetGameObject().GetComponent<RectTransform>()) PageStep = static_cast<int>(own->Rect().width);
    // This sets _screens, so the clamp of StartingScreen has to come after it. With no pages the
    // upper bound is max(0, -1), which is 0.
    DistributePages();
    // A saved world beyond the pages (a damaged file, a shorter career) opens the last page.
    StartingScreen = std::clamp(StartingScreen, 0, std::max(0, _screens - 1));
    SetTextLanguage();
    _lerp = false;
    _currentScreen = StartingScreen;
    // The list is put one page before the wanted one, so that GoToLastWorld below has a distance
    // to glide. With 5 pages and StartingScreen 2 it starts at 0.25 and glides to 0.5.
    scroll->SetHorizontalNormalizedPosition(NormalizedFor(static_cast<float>(StartingScreen) - 1));
    SetPaginationToggles(_currentScreen);
    // Does nothing if the starting page already is the current world. After a newly opened world
    // or a clamped index it stores the page and saves.
    ChangeBulletsInfo(_currentScreen);
    if (GameObject* n = NextButton.Get())
        if (Button* b = n->GetComponent<Button>()) b->onClick.AddListener([this] { NextScreen(); }, this);
    if (GameObject* p = PrevButton.Get())
        if (Button* b = p->GetComponent<Button>()) b->onClick.AddListener([this] { PreviousScreen(); }, this);
    GoToLastWorld(StartingScreen);
}

// The button listeners capture this pager, so they must go before it does, or a later click would
// call into a destroyed object.
void HorizontalScrollSnap::OnDestroy() {
    if (GameObject* n = NextButton.Get())
        if (Button* b = n->GetComponent<Button>()) b->onClick.RemoveListeners(this);
    if (GameObject* p = PrevButton.Get())
        if (Button* b = p->GetComponent<Button>()) b->onClick.RemoveListeners(this);
}

float HorizontalScrollSnap::NormalizedFor(float page) const {
    return _screens <= 1 ? 0.0f : page / static_cast<float>(_screens - 1);
}

Vec3 HorizontalScrollSnap::ContentPosition() const {
    RectTransform* c = _screensContainer.Get();
    return c ? c->GetTransform().LocalPosition() : Vec3(0.0f);
}

void HorizontalScrollSnap::SetContentPosition(const Vec3& p) {
    if (RectTransform* c = _screensContainer.Get()) c->GetTransform().SetLocalPosition(p);
}

// A page's slot is its child index: with a PageStep of 800, page 2 sits at x 1600. A child without
// a RectTransform is not moved but still counts as a page.
void HorizontalScrollSnap::DistributePages() {
    RectTransform* content = _screensContainer.Get();
    ScrollRect* scroll = _scroll_rect.Get();
    auto* own = GetGameObject().GetComponent<RectTransform>();
    if (!content || !scroll || !own) return;
    const Vec2 size = own->SizeDelta();
    Transform& ct = content->GetTransform();
    const int count = ct.ChildCount();
    float lastX = 0;
    for (int i = 0; i < count; ++i) {
        auto* page = ct.GetChild(i)->GetGameObject().GetComponent<RectTransform>();
        if (!page) continue;
        page->SetSizeDelta(size);
        page->SetAnchoredPosition({static_cast<float>(PageStep * i), 0});
        lastX = static_cast<float>(PageStep * i);
    }
    content->SetOffsetMax(count > 0 ? Vec2(lastX, 0) : Vec2(0, 0));
    _screens = count;
    // Resting positions are measured, not calculated: the list is scrolled to each page and the
    // content position is read back. This leaves the list on the last page, so callers must set
    // the scroll position again.
    _positions.clear();
    for (int i = 0; i < _screens; ++i) {
        scroll->SetHorizontalNormalizedPosition(NormalizedFor(static_cast<float>(i)));
        _positions.push_back(ContentPosition());
    }
}

void HorizontalScrollSnap::Update() {
    if (_lerp) {
        // Each frame covers a share of the distance still left, so the glide slows down towards
        // its end. At speed 7.5 and 0.02 seconds per frame the share is 0.15; the clamp keeps a
        // long frame from overshooting.
        const float t = Mathf::Clamp01(transitionSpeed * Time::DeltaTime());
        const Vec3 p = Vector::Lerp(ContentPosition(), _lerp_target, t);
        SetContentPosition(p);
        const float d = Vector::Distance(p, _lerp_target);
        if (d < 0.005f) _lerp = false;
        // The page is looked up only close to the target. Earlier in the glide the nearest page
        // can still be the old one, which would undo the step NextScreen or PreviousScreen has
        // already made in _currentScreen.
        if (d < 10) {
            CurrentScreen();
            ChangeBulletsInfo(_currentScreen);
        }
    }
    // Counts calls of Update, not time, so _fastSwipeTarget is a number of frames.
    if (_fastSwipeTimer) ++_fastSwipeCounter;
}

int HorizontalScrollSnap::CurrentScreen() {
    _currentScreen = GetPageforPosition(FindClosestFrom(ContentPosition(), _positions));
    return _currentScreen;
}

// On a tie the earlier position wins, because only a strictly smaller distance replaces the best.
// An empty list gives the zero vector.
Vec3 HorizontalScrollSnap::FindClosestFrom(const Vec3& start, const std::vector<Vec3>& positions) {
    Vec3 closest(0.0f);
    float best = std::numeric_limits<float>::infinity();
    for (const Vec3& p : positions) {
        const float d = Vector::Distance(start, p);
        if (d < best) {
            best = d;
            closest = p;
        }
    }
    return closest;
}

// Exact comparison works because callers pass a value that FindClosestFrom copied out of
// _positions. Anything else falls back to page 0.
int HorizontalScrollSnap::GetPageforPosition(const Vec3& pos) const {
    for (int i = 0; i < static_cast<int>(_positions.size()); ++i)
        if (_positions[static_cast<std::size_t>(i)] == pos) return i;
    return 0;
}

// Available stars are the missions of all the world's levels: 10 levels with 3 missions each and
// 12 stars won give "12 / 30". A world outside the tables counts as 0 on that side; without a
// config the text is empty.
std::string HorizontalScrollSnap::StarText(int world) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return "";
    const auto& worlds = gc->Config().levelAsset.worlds;
    int won = 0, available = 0;
    if (world >= 0 && world < static_cast<int>(gc->worldData.size()))
        won = gc->worldData[static_cast<std::size_t>(world)].WorldTotalWinnedStars;
    if (world >= 0 && world < static_cast<int>(worlds.size()))
        for (const Levels& l : worlds[static_cast<std::size_t>(world)].levels) available += static_cast<int>(l.missions.size());
    return std::to_string(won) + " / " + std::to_string(available);
}

// The argument is ignored and _currentScreen is used. The early return matters because Update
// calls this on each frame near the target: without it the game would be saved every time. Save
// comes last so that it includes the new currentWorldID.
void HorizontalScrollSnap::ChangeBulletsInfo(int) {
    GameController* gc = GameController::Instance();
    if (!gc || _currentScreen == gc->currentWorldID) return;
    SetPaginationToggles(_currentScreen);
    gc->currentWorldID = _currentScreen;
    if (Text* t = WorldWinnedStar.Get()) t->SetText(StarText(_currentScreen));
    ChangeText();
    gc->Save();
}

void HorizontalScrollSnap::ChangeText() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    const auto& worlds = gc->Config().levelAsset.worlds;
    if (_currentScreen < 0 || _currentScreen >= static_cast<int>(worlds.size())) return;
    gc->DisplayOnlyText(WorldTitle.Get(), worlds[static_cast<std::size_t>(_currentScreen)].worldTitle);
}

// Reads _currentScreen, which is still 0 when Start calls this; GoToLastWorld then writes the
// title of the real starting page.
void HorizontalScrollSnap::SetTextLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    const auto& worlds = gc->Config().levelAsset.worlds;
    if (_currentScreen >= 0 && _currentScreen < static_cast<int>(worlds.size()))
        title_.DisplayTextAndChangeFont(*gc, worlds[static_cast<std::size_t>(_currentScreen)].worldTitle, true);
    stars_.DisplayTextDirectlyAndChangeFont(*gc, WorldWinnedStar ? WorldWinnedStar->GetText() : "", true);
}

void HorizontalScrollSnap::SetPaginationToggles(int currentScreen) {
    GameObject* p = PaginationObj.Get();
    if (!p) return;
    Transform& t = p->GetTransform();
    for (int j = 0; j < t.ChildCount(); ++j)
        if (Toggle* toggle = t.GetChild(j)->GetGameObject().GetComponent<Toggle>()) toggle->SetIsOn(j == currentScreen);
}

void HorizontalScrollSnap::GoToLastWorld(int lastWorld) {
    if (lastWorld < 0 || lastWorld >= static_cast<int>(_positions.size())) return;
    _lerp = true;
    _lerp_target = _positions[static_cast<std::size_t>(lastWorld)];
    if (Text* t = WorldWinnedStar.Get()) t->SetText(StarText(lastWorld));
    // ChangeText takes its page from _currentScreen, so the target is lent to it for the call and
    // then put back. The pager's own page changes only when Update sees the glide arrive.
    const int shown = _currentScreen;
    _currentScreen = lastWorld;
    ChangeText();
    _currentScreen = shown;
}

// _currentScreen moves at once instead of on arrival, so a second press during the glide goes one
// page further. Labels and the saved world change with the press too.
void HorizontalScrollSnap::NextScreen() {
    if (_currentScreen >= _screens - 1) return;
    ++_currentScreen;
    _lerp = true;
    _lerp_target = _positions[static_cast<std::size_t>(_currentScreen)];
    ChangeBulletsInfo(_currentScreen);
}

void HorizontalScrollSnap::PreviousScreen() {
    if (_currentScreen < 1 || _currentScreen > _screens - 1) return;
    --_currentScreen;
    _lerp = true;
    _lerp_target = _positions[static_cast<std::size_t>(_currentScreen)];
    ChangeBulletsInfo(_currentScreen);
}

// Only the target is set here. _currentScreen keeps the old page until Update finds the content
// near the new one, and the labels follow then.
void HorizontalScrollSnap::GoToScreen(int screenIndex) {
    if (screenIndex < 0 || screenIndex >= _screens) return;
    _lerp = true;
    _lerp_target = _positions[static_cast<std::size_t>(screenIndex)];
    ChangeBulletsInfo(_currentScreen);
}

// Used for flicks. The page counted from is the one BeginDragStep found at the start of the drag,
// so a flick that has already pulled the content past the halfway point still turns one page, not
// two.
void HorizontalScrollSnap::NextScreenCommand() {
    if (_currentScreen < 0 || _currentScreen >= _screens - 1) return;
    _lerp = true;
    _lerp_target = _positions[static_cast<std::size_t>(_currentScreen + 1)];
    ChangeBulletsInfo(_currentScreen);
}

void HorizontalScrollSnap::PrevScreenCommand() {
    if (_currentScreen < 1 || _currentScreen > _screens - 1) return;
    _lerp = true;
    _lerp_target = _positions[static_cast<std::size_t>(_currentScreen - 1)];
    ChangeBulletsInfo(_currentScreen);
}

// Records what OnEndDrag needs to recognise a flick: where the content was, a fresh frame count
// and the page nearest at that moment.
void HorizontalScrollSnap::BeginDragStep() {
    _startPosition = ContentPosition();
    _fastSwipeCounter = 0;
    _fastSwipeTimer = true;
    CurrentScreen();
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData&) { BeginDragStep(); }

void HorizontalScrollSnap::OnDrag(PointerEventData&) {
    // A running glide would pull the content away from the pointer, so dragging stops it.
    _lerp = false;
    if (_startDrag) {
        BeginDragStep();
        _startDrag = false;
    }
}

// Labels and the saved world are left to Update, which refreshes them once the content is within
// 10 units of the target.
void HorizontalScrollSnap::Settle() {
    _lerp = true;
    _lerp_target = FindClosestFrom(ContentPosition(), _positions);
    _currentScreen = GetPageforPosition(_lerp_target);
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData&) {
    // Set before the early returns, so that the first OnDrag of the next drag takes a new starting
    // point in every case.
    _startDrag = true;
    ScrollRect* scroll = _scroll_rect.Get();
    if (!scroll || !scroll->horizontal) return;
    if (!UseFastSwipe) {
        Settle();
        return;
    }
    fastSwipe = false;
    _fastSwipeTimer = false;
    // Too many frames make it a slow drag, however far it went. With the default of 30, a count of
    // 30 can still be a flick and 31 cannot.
    if (_fastSwipeCounter > _fastSwipeTarget) {
        Settle();
        return;
    }
    // Content moves left to show later pages, so a positive difference means forward. From x -800
    // to -950 the difference is 150, above the default threshold of 100, and the next page is
    // chosen.
    const float moved = _startPosition.x - ContentPosition().x;
    if (std::abs(moved) > static_cast<float>(FastSwipeThreshold)) {
        fastSwipe = true;
        if (moved > 0) NextScreenCommand();
        else PrevScreenCommand();
        return;
    }
    Settle();
}

// The page joins the content before DistributePages counts the children. The last line returns to
// the page that was in view, since measuring has scrolled the list away.
void HorizontalScrollSnap::AddChild(GameObject* GO) {
    ScrollRect* scroll = _scroll_rect.Get();
    RectTransform* content = _screensContainer.Get();
    if (!GO || !scroll || !content) return;
    scroll->SetHorizontalNormalizedPosition(0);
    GO->GetTransform().SetParent(&content->GetTransform(), true);
    DistributePages();
    scroll->SetHorizontalNormalizedPosition(NormalizedFor(static_cast<float>(_currentScreen)));
}

// The removed page is only detached and handed to the caller, not destroyed. An index equal to the
// child count takes nothing out and leaves ChildRemoved null, but the pages are still laid out
// again.
void HorizontalScrollSnap::RemoveChild(int index, GameObject*& ChildRemoved) {
    ChildRemoved = nullptr;
    ScrollRect* scroll = _scroll_rect.Get();
    RectTransform* content = _screensContainer.Get();
    if (!scroll || !content || index < 0 || index > content->GetTransform().ChildCount()) return;
    scroll->SetHorizontalNormalizedPosition(0);
    if (index < content->GetTransform().ChildCount()) {
        Transform* child = content->GetTransform().GetChild(index);
        child->SetParent(nullptr, true);
        ChildRemoved = &child->GetGameObject();
    }
    DistributePages();
    // If the last of 5 pages was in view and one is removed, index 4 becomes 3; with no pages left
    // it becomes 0.
    if (_currentScreen > _screens - 1) _currentScreen = std::max(0, _screens - 1);
    scroll->SetHorizontalNormalizedPosition(NormalizedFor(static_cast<float>(_currentScreen)));
}

Routine HorizontalScrollSnap::OpenUniversePopUp(int worldNumber) {
    co_await WaitSeconds(openUniverseDelay);
    // Fetched after the wait, because the controller may have changed or gone in the meantime.
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) co_return;
    std::string picture;
    const auto& medals = gc->Config().medalAsset.medals;
    for (std::size_t i = 0; i < gc->medalsData.size(); ++i) {
        // The saved row's position also selects the row in the medal table, so both must keep the
        // same order. If no picture is found, the pop-up still opens with an empty picture name.
        if (gc->medalsData[i].medalType != "OpenUniverse") continue;
        if (i < medals.size() && !medals[i].medalFeatures.empty()) picture = medals[i].medalFeatures[0].completeImage;
        break;
    }
    if (CanvasHandler* h = CanvasHandler::Instance()) h->NotificationPanelOn(worldNumber, "newUniverOpeningDesc", "WellDone", picture);
}

}  // namespace nova

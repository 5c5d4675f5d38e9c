#pragma once
// The career's world pager: a horizontal scroll list whose content children
// are the world pages, always coming to rest on a whole page. A short fast
// drag (a flick) turns exactly one page; any other drag glides to the nearest
// page; the previous and next buttons turn one page; the page toggles show
// which page is in view. The page in view is the career's current world
// (saved at once), and its title and star count show above the pages. After a
// race that opened a new world the pager opens on it and announces it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/core/PointerHandlers.h"
#include "menus/text/TextBaseline.h"

#include <string>
#include <vector>

namespace nova {

class GameObject;
class RectTransform;
class ScrollRect;
class Text;

class HorizontalScrollSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static constexpr const char* kScrollbarWarning =
        "Warning, using scrollbors with the Scroll Snap controls is not advised as it causes unpredictable results";

    int StartingScreen = 0;
    int PageStep = 0;  // pixels between pages; 0: the pager's own width
    float transitionSpeed = 7.5f;
    bool UseFastSwipe = true;
    int FastSwipeThreshold = 100;
    int _fastSwipeTarget = 30;
    Ref<GameObject> PaginationObj;
    Ref<GameObject> NextButton;
    Ref<GameObject> PrevButton;
    Ref<Text> WorldTitle;
    Ref<Text> WorldWinnedStar;
    float openUniverseDelay = 0.5f;

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    int CurrentPage() const { return _currentScreen; }
    int PageCount() const { return _screens; }
    const std::vector<Vec3>& Positions() const { return _positions; }
    bool IsGliding() const { return _lerp; }
    Vec3 LerpTarget() const { return _lerp_target; }
    bool LastDragWasFlick() const { return fastSwipe; }

    void NextScreen();
    void PreviousScreen();
    void GoToScreen(int screenIndex);
    void GoToLastWorld(int lastWorld);
    void SetTextLanguage();
    void ChangeText();
    void ChangeBulletsInfo(int currentScreen);
    void SetPaginationToggles(int currentScreen);
    int CurrentScreen();
    static Vec3 FindClosestFrom(const Vec3& start, const std::vector<Vec3>& positions);
    int GetPageforPosition(const Vec3& pos) const;
    void DistributePages();
    void NextScreenCommand();
    void PrevScreenCommand();
    void AddChild(GameObject* GO);
    void RemoveChild(int index, GameObject*& ChildRemoved);

    // The star text of a world: won " / " available.
    static std::string StarText(int world);

private:
    Routine OpenUniversePopUp(int worldNumber);
    // (page) / (pages - 1), or 0 for a single page.
    float NormalizedFor(float page) const;
    Vec3 ContentPosition() const;
    void SetContentPosition(const Vec3& p);
    void BeginDragStep();
    void Settle();

    Ref<ScrollRect> _scroll_rect;
    Ref<RectTransform> _screensContainer;
    int _screens = 1;
    std::vector<Vec3> _positions;
    int _currentScreen = 0;
    bool _lerp = false;
    Vec3 _lerp_target{0.0f};
    bool _fastSwipeTimer = false;
    int _fastSwipeCounter = 0;
    bool fastSwipe = false;
    bool _startDrag = true;
    Vec3 _startPosition{0.0f};
    TextBaseline title_, stars_;
};

}  // namespace nova

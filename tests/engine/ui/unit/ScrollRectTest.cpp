#include "UiTestSupport.h"

#include "engine/ui/core/LayoutGroup.h"
#include "engine/ui/core/UiEvents.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"

using namespace nova;
using namespace nova::test;

namespace {

// A list that hands sideways drags to the pager above it while it is switched
// off, the way a nested list inside a pager does.
class NestedList : public ScrollRect {
public:
    bool routeToParent = false;
    void OnBeginDrag(PointerEventData& e) override {
        routeToParent = std::fabs(e.delta.x) > std::fabs(e.delta.y) ||
                        std::fabs(e.position.x - e.pressPosition.x) > std::fabs(e.position.y - e.pressPosition.y);
        if (routeToParent)
            UiEvents::ExecuteOnParents<IBeginDragHandler>(&GetGameObject(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        else
            ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (routeToParent)
            UiEvents::ExecuteOnParents<IDragHandler>(&GetGameObject(), [&](IDragHandler& h) { h.OnDrag(e); });
        else
            ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (routeToParent)
            UiEvents::ExecuteOnParents<IEndDragHandler>(&GetGameObject(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        else
            ScrollRect::OnEndDrag(e);
        routeToParent = false;
    }
};

}  // namespace

class ScrollRectTest : public UiTest {
protected:
    // A 400 x 300 pager at the screen's centre with 3 pages of 400 each.
    ScrollRect* MakePager() {
        ScrollRect* pager = UiFactory::CreateScrollView("Pager", root, {0, 0}, {400, 300}, false);
        pager->inertia = false;
        pager->movementType = ScrollMovementType::Unrestricted;
        content = pager->content.Get();
        auto* group = content->GetGameObject().GetComponent<LayoutGroup>();
        group->spacing = 0;
        group->paddingLeft = group->paddingRight = group->paddingTop = group->paddingBottom = 0;
        for (int i = 0; i < 3; ++i) {
            Image* page = UiFactory::CreateImage("Page", &content->GetTransform(), {0.2f * i, 0.3f, 0.5f, 1}, {0, 0}, {400, 300});
            pages.push_back(page->GetComponent<RectTransform>());
        }
        Step();
        return pager;
    }
    RectTransform* content = nullptr;
    std::vector<RectTransform*> pages;
};

TEST_F(ScrollRectTest, NormalizedPositionIsUnclampedBothWays) {
    ScrollRect* pager = MakePager();
    EXPECT_NEAR(content->Rect().width, 1200, 0.01f);
    struct Row {
        float normalized, contentX;
    };
    // Content x = -n x (content width - viewport width).
    for (const Row& r : {Row{0, 0}, Row{0.5f, -400}, Row{1, -800}, Row{-1, 800}, Row{1.5f, -1200}}) {
        SCOPED_TRACE(r.normalized);
        pager->SetHorizontalNormalizedPosition(r.normalized);
        EXPECT_NEAR(content->AnchoredPosition().x, r.contentX, 0.01f);
        EXPECT_NEAR(pager->HorizontalNormalizedPosition(), r.normalized, 1e-4f);
    }
}

TEST_F(ScrollRectTest, DraggingMovesTheContentOnlyAlongItsAxis) {
    ScrollRect* pager = MakePager();
    std::vector<Vec2> reports;
    pager->onValueChanged.AddListener([&](Vec2 v) { reports.push_back(v); });
    // Four moves of 25 px: the drag begins at the first move past the 10 px
    // threshold and follows the finger from there, so 75 px of the 100 count.
    Drag({400, 300}, {300, 340}, 4);
    EXPECT_NEAR(content->AnchoredPosition().x, -75, 0.01f);
    EXPECT_EQ(content->AnchoredPosition().y, 0);
    EXPECT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back().x, 75 / 800.0f, 1e-4f);
    // Elastic edges spring back once let go; clamped edges never pass.
    pager->movementType = ScrollMovementType::Clamped;
    pager->SetHorizontalNormalizedPosition(0);
    Drag({300, 300}, {500, 300}, 4);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 0.01f);
    pager->movementType = ScrollMovementType::Elastic;
    Drag({300, 300}, {500, 300}, 4);
    EXPECT_GT(content->AnchoredPosition().x, 1);
    EXPECT_LT(content->AnchoredPosition().x, 200);  // rubber band: less than the finger moved
    Step(120);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterReleaseWhenSwitchedOn) {
    ScrollRect* pager = MakePager();
    pager->inertia = true;
    pager->movementType = ScrollMovementType::Unrestricted;
    Drag({500, 300}, {300, 300}, 4);
    const float released = content->AnchoredPosition().x;
    Step(10);
    EXPECT_LT(content->AnchoredPosition().x, released - 5);
    pager->inertia = false;
    pager->SetVelocity({-500, 0});
    const float before = content->AnchoredPosition().x;
    Step(10);
    EXPECT_EQ(content->AnchoredPosition().x, before);
}

TEST_F(ScrollRectTest, NestedListPassesSidewaysDragsToThePager) {
    ScrollRect* pager = MakePager();
    // A vertical list on page 0, built by hand so that its class is the derived one.
    GameObject* lo = engine.CreateObject("List", &pages[0]->GetTransform());
    auto* lrt = lo->AddComponent<RectTransform>();
    lrt->Stretch();
    lo->AddComponent<Image>()->SetColor({0, 0, 0, 0.2f});
    RectTransform* listContent = UiFactory::CreateRect("Content", &lrt->GetTransform(), {0, 1}, {1, 1}, {0, 0}, {0, 900});
    listContent->SetPivot({0.5f, 1});
    listContent->SetAnchoredPosition({0, 0});
    auto* list = lo->AddComponent<NestedList>();
    list->content = listContent;
    list->horizontal = false;
    list->inertia = false;
    list->movementType = ScrollMovementType::Clamped;
    Step();

    Drag({400, 300}, {300, 305}, 4);  // sideways: the page turns, the list stays
    EXPECT_NEAR(content->AnchoredPosition().x, -75, 0.5f);
    EXPECT_EQ(listContent->AnchoredPosition().y, 0);
    pager->SetHorizontalNormalizedPosition(0);
    Drag({400, 200}, {405, 300}, 4);  // upwards: only the list scrolls
    EXPECT_NEAR(listContent->AnchoredPosition().y, 75, 0.5f);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 0.01f);
}

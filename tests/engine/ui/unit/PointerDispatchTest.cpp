#include "UiTestSupport.h"

#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"

using namespace nova;
using namespace nova::test;

class PointerDispatch : public UiTest {
protected:
    PointerRecorder* AddRecorder(GameObject& o, const std::string& label) {
        auto* r = o.AddComponent<PointerRecorder>();
        r->label = label;
        r->journal = &journal;
        return r;
    }
    std::vector<std::string> Take() {
        auto j = journal;
        journal.clear();
        return j;
    }
    std::vector<std::string> journal;
};

TEST_F(PointerDispatch, ClickWithoutMovingReachesEveryHandlerInComponentOrder) {
    Image* target = UiFactory::CreateImage("Target", root, {1, 1, 1, 1}, {0, 0}, {100, 100});
    AddRecorder(target->GetGameObject(), "a");
    AddRecorder(target->GetGameObject(), "b");
    Click({400, 300});
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Down", "b.Down", "a.Potential", "b.Potential", "a.Up", "b.Up",
                                                "a.Click", "b.Click"}));
    // Outside: nothing.
    Click({100, 100});
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerDispatch, DragStartsPastTheThresholdAndStaysWithItsTarget) {
    Image* target = UiFactory::CreateImage("Target", root, {1, 1, 1, 1}, {0, 0}, {100, 100});
    Image* other = UiFactory::CreateImage("Other", root, {1, 1, 1, 1}, {200, 0}, {100, 100});
    auto* a = AddRecorder(target->GetGameObject(), "a");
    AddRecorder(other->GetGameObject(), "o");
    Down({400, 300});
    Move({405, 300});  // under the 10 px threshold
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Down", "a.Potential"}));
    Move({412, 300});
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.BeginDrag", "a.Drag"}));
    EXPECT_EQ(a->lastDelta, Vec2(7, 0));
    EXPECT_EQ(a->lastPress, Vec2(400, 300));
    Move({600, 300});  // over the other object: the drag stays with the first
    Up({600, 300});
    // Press and drag are the same object, so its Up comes at release; no click
    // because the release is over another object.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Drag", "a.Up", "a.EndDrag"}));
}

TEST_F(PointerDispatch, DragCancelsTheClickOfAPressedButtonUnderADragHandler) {
    // A button inside a list: the list takes the drag, the button gets its Up
    // when the drag begins and never clicks.
    Image* list = UiFactory::CreateImage("List", root, {0, 0, 0, 1}, {0, 0}, {300, 300});
    AddRecorder(list->GetGameObject(), "list");
    Button* button = UiFactory::CreateButton("Button", &list->GetTransform(), "Go", {0, 0}, {100, 40});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Drag({400, 300}, {400, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"list.Potential", "list.BeginDrag", "list.Drag", "list.Drag",
                                                "list.Drag", "list.Drag", "list.Drag", "list.EndDrag"}));
    EXPECT_FALSE(button->IsPressed());
    Click({400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatch, HandlersCanPassDragsToTheirParents) {
    Image* outer = UiFactory::CreateImage("Pager", root, {0, 0, 0, 1}, {0, 0}, {400, 400});
    Image* inner = UiFactory::CreateImage("List", &outer->GetTransform(), {1, 1, 1, 1}, {0, 0}, {200, 200});
    AddRecorder(outer->GetGameObject(), "pager");
    auto* list = AddRecorder(inner->GetGameObject(), "list");
    list->passToParents = true;
    Drag({400, 300}, {460, 300}, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"list.Down", "list.Potential", "list.BeginDrag", "pager.BeginDrag",
                                                "list.Drag", "pager.Drag", "list.Drag", "pager.Drag", "list.Up",
                                                "list.Click", "list.EndDrag", "pager.EndDrag"}));
    // The release is over the list that was pressed and that took the drag
    // itself, so it still counts as a click (only handing the drag to another
    // object cancels one).
}

TEST_F(PointerDispatch, AnEnabledBackdropMakesAPopUpModal) {
    Button* under = UiFactory::CreateButton("MenuButton", root, "Play", {0, 0}, {200, 60});
    int clicks = 0;
    under->onClick.AddListener([&] { ++clicks; });
    RectTransform* popup = UiFactory::CreateStretched("PopUp", root);
    Image* backdrop = popup->GetGameObject().AddComponent<Image>();
    backdrop->SetColor({0, 0, 0, 0.6f});
    Button* ok = UiFactory::CreateButton("Ok", &popup->GetTransform(), "OK", {0, -150}, {120, 50});
    int oks = 0;
    ok->onClick.AddListener([&] { ++oks; });

    Click({400, 300});
    EXPECT_EQ(clicks, 0);  // blocked, even though nothing handles the backdrop
    Click({400, 150});
    EXPECT_EQ(oks, 1);
    // A hidden image (disabled component) lets the pointer through...
    backdrop->SetEnabled(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 1);
    // ...and so does one that does not take hits, or one under a group that lets hits through.
    backdrop->SetEnabled(true);
    backdrop->SetRaycastTarget(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 2);
    backdrop->SetRaycastTarget(true);
    popup->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Click({400, 300});
    EXPECT_EQ(clicks, 3);
    // A hidden button image makes that button unclickable.
    popup->GetGameObject().SetActive(false);
    under->GetComponent<Image>()->SetEnabled(false);
    Click({400, 300});
    EXPECT_EQ(clicks, 3);
}

TEST_F(PointerDispatch, SortOrderAndDisabledCanvases) {
    Button* low = UiFactory::CreateButton("Low", root, "low", {0, 0}, {200, 60});
    Canvas* top = UiFactory::CreateCanvas("Quit", {800, 600}, 10);
    Button* high = UiFactory::CreateButton("High", &top->GetTransform(), "high", {0, 0}, {200, 60});
    int lows = 0, highs = 0;
    low->onClick.AddListener([&] { ++lows; });
    high->onClick.AddListener([&] { ++highs; });
    Click({400, 300});
    EXPECT_EQ(highs, 1);
    EXPECT_EQ(lows, 0);
    // Disabling the top canvas stops its hits and its drawing, not its components.
    auto* counter = high->GetGameObject().AddComponent<PointerRecorder>();
    (void)counter;
    top->SetEnabled(false);
    Click({400, 300});
    EXPECT_EQ(lows, 1);
    EXPECT_EQ(highs, 1);
    const auto roots = ui->RootCanvases();
    EXPECT_EQ(std::count(roots.begin(), roots.end(), top), 0);
    EXPECT_TRUE(high->IsActiveAndEnabled());
    top->SetEnabled(true);
    Click({400, 300});
    EXPECT_EQ(highs, 2);
}

/*
 * Checks where rectangles land on screen once anchors, pivots, canvas scaling and vertical
 * stacking have been applied. The tests change a transform or a setting, call Step so that layout
 * runs, then compare world corners or counters. Screen coordinates start at the lower left with y
 * upward, and the root fills the 800 x 600 screen, so expected corners can be worked out by hand.
 * The last test watches rebuild counters instead, to show that idle frames do no layout or
 * geometry work.
 */
#include "UiTestSupport.h"

#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/LayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

using namespace nova;
using namespace nova::test;

namespace {
// Corner 0 is the lower left and corner 2 the upper right; these two opposite corners are enough
// to fix an unrotated rectangle.
void ExpectCorners(const RectTransform& rt, Vec2 min, Vec2 max) {
    const auto c = rt.WorldCorners();
    EXPECT_NEAR(c[0].x, min.x, 0.01f);
    EXPECT_NEAR(c[0].y, min.y, 0.01f);
    EXPECT_NEAR(c[2].x, max.x, 0.01f);
    EXPECT_NEAR(c[2].y, max.y, 0.01f);
}
}  // namespace

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsPivotAndOffsetsPlaceTheRectangleOnScreen) {
    Step();
    struct Row {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 screenMin, screenMax;
    };
    // Worked example for the horizontally stretched row: the anchors span 0 to 800, and a size of
    // -20 leaves a width of 780, centred by the 0.5 pivot, so x runs from 10 to 790. The top pivot
    // sits at 600 - 10 = 590, and the height of 30 puts the bottom at 560.
    const Row rows[] = {
        // centred point anchors
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275}, {450, 325}},
        // lower-left corner, pivot at the corner, offset
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        // upper-right corner, pivot upper-right
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {755, 555}, {795, 595}},
        // stretched horizontally with insets, fixed height at the top
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 30}, {10, 560}, {790, 590}},
        // fully stretched
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {800, 600}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.screenMin.x << "," << r.screenMin.y);
        RectTransform* rt = UiFactory::CreateRect("R", root, r.anchorMin, r.anchorMax, r.position, r.size);
        rt->SetPivot(r.pivot);
        // The position is written again after the pivot, so the row's value is the one in force
        // when the step lays the rectangle out.
        rt->SetAnchoredPosition(r.position);
        Step();
        ExpectCorners(*rt, r.screenMin, r.screenMax);
        Vec2 local;
        ASSERT_TRUE(ui->ScreenPointToLocal(*rt, (r.screenMin + r.screenMax) * 0.5f, local));
        EXPECT_NEAR(local.x, rt->Rect().Center().x, 0.01f);
        EXPECT_NEAR(local.y, rt->Rect().Center().y, 0.01f);
    }
}

TEST_F(RectLayout, OffsetsAndSizeDeltaAgree) {
    RectTransform* rt = UiFactory::CreateRect("R", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    Step();
    ExpectCorners(*rt, {10, 20}, {770, 560});
    // The size delta is the upper offset minus the lower one: -30 - 10 = -40 and -40 - 20 = -60.
    // It is negative because the rectangle is smaller than the area its anchors span.
    EXPECT_EQ(rt->SizeDelta(), Vec2(-40, -60));
    EXPECT_EQ(rt->OffsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt->OffsetMax(), Vec2(-30, -40));
}

TEST_F(RectLayout, PositionWrittenToTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = UiFactory::CreateRect("R", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Step();
    Vec3 p = rt->GetTransform().LocalPosition();
    rt->GetTransform().SetLocalPosition({p.x + 25, p.y - 5, p.z});
    // Read before any step: the anchored position must already reflect the write to the transform.
    // The step after it then confirms that layout keeps the move, with a left edge at 400 + 25 -
    // 50 = 375.
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(25, -5));
    Step();
    ExpectCorners(*rt, {375, 245}, {475, 345});
}

TEST_F(RectLayout, ReferenceResolutionScalesFromPhoneToTablet) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->referenceResolution = {800, 600};
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform* rt = UiFactory::CreateRect("R", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    struct Row {
        int w, h;
        float scale;
    };
    // With a match of 0.5 the scale is the geometric mean of the width and height ratios. For 1600
    // x 600 these are 2 and 1, giving the square root of 2, where a plain average would give 1.5.
    for (const Row& r : {Row{800, 600, 1}, Row{1600, 1200, 2}, Row{400, 300, 0.5f}, Row{1600, 600, std::sqrt(2.0f)}}) {
        SCOPED_TRACE(r.w);
        ui->SetScreenSize(r.w, r.h);
        Step();
        EXPECT_NEAR(canvas->ScaleFactor(), r.scale, 1e-4f);
        const auto c = rt->WorldCorners();
        EXPECT_NEAR(c[2].x - c[0].x, 100 * r.scale, 0.01f);
        EXPECT_NEAR((c[0].x + c[2].x) / 2, r.w / 2.0f, 0.01f);
        // The canvas keeps the screen's shape in canvas units.
        EXPECT_NEAR(canvas->GetComponent<RectTransform>()->Rect().width, r.w / r.scale, 0.01f);
    }
}

TEST_F(RectLayout, VerticalLayoutStacksActiveChildrenAndFitsItsContent) {
    RectTransform* list = UiFactory::CreateRect("List", root, {0, 1}, {0, 1}, {0, 0}, {200, 0});
    list->SetPivot({0, 1});
    auto* group = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->paddingTop = 5;
    group->paddingLeft = 7;
    group->fitContent = true;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(UiFactory::CreateRect("Item", &list->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {100, 40}));
    items[1]->GetGameObject().SetActive(false);
    Step();
    // The inactive middle item takes neither height nor spacing, so the last item moves up into
    // the second slot: its top is 595 - 40 - 10 = 545.
    ExpectCorners(*items[0], {7, 600 - 5 - 40}, {107, 595});
    ExpectCorners(*items[2], {7, 600 - 5 - 40 - 10 - 40}, {107, 545});
    EXPECT_NEAR(list->Rect().height, 5 + 40 + 10 + 40, 0.01f);
    items[1]->GetGameObject().SetActive(true);
    Step();
    ExpectCorners(*items[2], {7, 600 - 5 - 3 * 40 - 2 * 10}, {107, 600 - 5 - 2 * 40 - 2 * 10});
    EXPECT_NEAR(list->Rect().height, 5 + 3 * 40 + 2 * 10, 0.01f);
}

TEST_F(RectLayout, NothingIsRebuiltWhileNothingChanges) {
    for (int i = 0; i < 50; ++i) UiFactory::CreateImage("I", root, {1, 0, 0, 1}, {i * 2.0f, 0}, {10, 10});
    auto* label = UiFactory::CreateText("T", root, "score", 20, {0, 100}, {200, 40});
    Step();
    // The baseline is taken after the first step, because building the new objects counts as a
    // rebuild of its own.
    const int rebuilds = canvas->RebuildCount();
    Step(10);
    EXPECT_EQ(canvas->RebuildCount(), rebuilds);
    EXPECT_EQ(ui->LastStats().graphicsPopulated, 0);
    label->SetText("score 10");
    Step();
    EXPECT_EQ(canvas->RebuildCount(), rebuilds + 1);
    EXPECT_EQ(ui->LastStats().graphicsPopulated, 1);  // only the text rebuilt its geometry
    // A transform change made behind the UI's back is seen too.
    label->GetTransform().SetLocalScale({2, 2, 2});
    Step();
    // Scaling the transform costs a canvas rebuild, but the text keeps its geometry, so the
    // populated count for this step is zero.
    EXPECT_EQ(canvas->RebuildCount(), rebuilds + 2);
    EXPECT_EQ(ui->LastStats().graphicsPopulated, 0);
}

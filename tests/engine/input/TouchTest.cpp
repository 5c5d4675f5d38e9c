/*
 * Checks the way from raw pointer positions to the touches and pointer events that a game reads.
 * The first test covers the conversion alone, with no engine. The others inject touches or mouse
 * events, step a frame and look at two views of the same input: Touches holds one entry per finger
 * with its state for the frame, while PointerEvents holds the single events in order. A finger
 * that ends is still listed for one frame, so tests step once more before they expect it to be
 * gone.
 */
#include "InputTestSupport.h"

#include "engine/input/ScreenGeometry.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

// The four sizes are the window in points, then the drawable in pixels. Mouse positions are scaled
// by the ratio of the two: (320, 90) in 640x360 gives x = 640 and y = (360 - 90) * 2 = 540.
// Touches are fractions of the drawable: (0.25, 0.75) of 1280x720 gives 320 and 0.25 * 720 = 180.
TEST(ScreenGeometry, ConvertsTopLeftOriginToBottomLeftPixels) {
    struct Case {
        const char* name;
        ScreenGeometry screen;
        bool mouse;
        float x, y;
        Vec2 expected;
    };
    const Case cases[] = {
        {"mouse, top-left corner", {800, 600, 800, 600}, true, 0, 0, {0, 600}},
        {"mouse, near the bottom", {800, 600, 800, 600}, true, 100, 590, {100, 10}},
        {"mouse on a high-DPI window (points to pixels)", {640, 360, 1280, 720}, true, 320, 90, {640, 540}},
        {"touch, normalised centre", {800, 600, 800, 600}, false, 0.5f, 0.5f, {400, 300}},
        {"touch, top right", {800, 600, 800, 600}, false, 1.0f, 0.0f, {800, 600}},
        {"touch, a quarter in and near the top", {800, 600, 800, 600}, false, 0.25f, 0.1f, {200, 540}},
        {"touch on a high-DPI window uses drawable pixels", {640, 360, 1280, 720}, false, 0.25f, 0.75f, {320, 180}},
    };
    for (const Case& c : cases) {
        // The two inputs use different units, so a mouse position passed to the touch conversion
        // would be scaled by the full drawable size.
        Vec2 got = c.mouse ? c.screen.MouseToPixels(c.x, c.y) : c.screen.NormalizedTouchToPixels(c.x, c.y);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.name;
    }
}

TEST_F(InputFixture, TouchPhasesAndDeltasFollowTheFinger) {
    input.InjectTouch(77, PointerEventPhase::Down, 100, 200);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    // The injected id 77 is not what the game sees: fingers get small ids of their own, starting
    // at 0.
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[0].position, Vec2(100, 200));

    // With no event for the finger the touch stays listed, and its delta goes back to zero instead
    // of repeating.
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(0, 0));

    // Two moves in one frame merge into one touch entry. The delta runs from (100, 200) to (130,
    // 180), so it is (30, -20) and not the last step of (20, -10).
    input.InjectTouch(77, PointerEventPhase::Move, 110, 190);
    input.InjectTouch(77, PointerEventPhase::Move, 130, 180);
    Frame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].position, Vec2(130, 180));
    EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(30, -20)) << "the delta covers the whole frame";
    EXPECT_EQ(input.Touches()[0].startPosition, Vec2(100, 200));

    input.InjectTouch(77, PointerEventPhase::Up, 130, 180);
    Frame();
    // The lifted finger is still counted in this frame, so that a game can see Ended.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFixture, FingerIdsAreTheLowestFreeAndReusedAfterRelease) {
    input.InjectTouch(5000, PointerEventPhase::Down, 10, 10);
    input.InjectTouch(6000, PointerEventPhase::Down, 20, 20);
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[1].fingerId, 1);

    // The first Frame reports the end of finger 5000 and the second drops it, which leaves the
    // other finger at index 0 with its id of 1.
    input.InjectTouch(5000, PointerEventPhase::Up, 10, 10);
    Frame();
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].fingerId, 1) << "the second finger keeps its id";

    input.InjectTouch(7000, PointerEventPhase::Down, 30, 30);
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    // The list position and the id are separate: the new finger comes last in the list, at index
    // 1, but has id 0. Code that follows a finger has to go by fingerId.
    EXPECT_EQ(input.Touches()[1].fingerId, 0) << "a new finger takes the freed id";
}

TEST_F(InputFixture, PointerEventsKeepEveryEventOfTheFrameInOrder) {
    input.InjectTouch(1, PointerEventPhase::Down, 50, 60);
    input.InjectTouch(1, PointerEventPhase::Move, 55, 65);
    // Pointer 1 is still down at this point, so this one gets id 1, even though the other is
    // lifted later in the same frame.
    input.InjectTouch(2, PointerEventPhase::Down, 400, 300);
    input.InjectTouch(1, PointerEventPhase::Up, 55, 65);
    input.InjectTouch(9, PointerEventPhase::Move, 1, 1);  // never went down: ignored
    // The position passed with the cancel is (0, 0), but the event reports (400, 300), where the
    // pointer went down.
    input.InjectTouch(2, PointerEventPhase::Cancel, 0, 0);
    Frame();
    const auto& ev = input.PointerEvents();
    // Six events went in and five come out, because the move of pointer 9 is dropped. The size is
    // asserted before the entries are indexed.
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].phase, PointerEventPhase::Down);
    EXPECT_EQ(ev[0].pointerId, 0);
    EXPECT_EQ(ev[1].phase, PointerEventPhase::Move);
    EXPECT_EQ(ev[1].position, Vec2(55, 65));
    EXPECT_EQ(ev[2].phase, PointerEventPhase::Down);
    EXPECT_EQ(ev[2].pointerId, 1);
    EXPECT_EQ(ev[3].phase, PointerEventPhase::Up);
    EXPECT_EQ(ev[3].pointerId, 0);
    EXPECT_EQ(ev[4].phase, PointerEventPhase::Cancel);
    EXPECT_EQ(ev[4].position, Vec2(400, 300)) << "a cancel keeps the last known position";
    Frame();
    EXPECT_TRUE(input.PointerEvents().empty()) << "pointer events last one frame";
}

TEST_F(InputFixture, LeftMouseButtonActsAsAFingerOnlyWhilePressed) {
    // A move without the button updates the mouse position but makes neither a touch nor a pointer
    // event.
    input.InjectMouseMove(300, 300);  // hovering is not a touch
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), Vec2(300, 300));
    EXPECT_TRUE(input.PointerEvents().empty());

    input.InjectMouseButton(true, 300, 300);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.Touches()[0].fromMouse);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);

    // With the button held the same kind of event drags the finger: from (300, 300) to (320, 310)
    // is a delta of (20, 10).
    input.InjectMouseMove(320, 310);
    Frame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(20, 10));

    input.InjectMouseButton(false, 320, 310);
    Frame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerEventPhase::Up);

    // With this off a press makes no touch, yet it still updates the mouse position.
    input.SetMouseAsTouch(false);
    input.InjectMouseButton(true, 10, 10);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), Vec2(10, 10));
}

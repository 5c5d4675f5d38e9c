/*
 * Feeds key, text and quit events through the injected queue and checks how they turn into held
 * keys, one-frame edges, back key presses and collected text. The back key cases form a table:
 * each lists the events before every frame and whether the press should fire after it. The later
 * tests share one system across several steps, so a key left down in one step is still down in the
 * next. While a text field is active it takes Escape for itself, and the key returns to its back
 * role once the field has ended.
 */
#include "InputTestSupport.h"

#include <SDL_keycode.h>

#include <string>
#include <vector>

using namespace nova;
using namespace nova::test;

namespace {

// One key event: down tells press from release, and repeat marks a press produced by holding the
// key.
struct KeyStep {
    bool down;
    bool repeat;
};

struct BackKeyCase {
    // GoogleTest finds this function through the argument's type and prints the case name in
    // failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    KeyCode key;
    // An empty inner list is still a frame: it is stepped with no events, which shows that a press
    // does not last into it.
    std::vector<std::vector<KeyStep>> frames;  // events injected before each frame
    std::vector<bool> fires;                  // BackKeyPressed after each frame
};

class BackKeyTest : public InputFixture, public ::testing::WithParamInterface<BackKeyCase> {};

}  // namespace

TEST_P(BackKeyTest, ArrivesOncePerPress) {
    const BackKeyCase& c = GetParam();
    // The loop indexes fires by frame number, so a table row with unequal lengths has to stop
    // here.
    ASSERT_EQ(c.frames.size(), c.fires.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        for (const KeyStep& s : c.frames[f]) input.InjectKey(c.key, s.down, s.repeat);
        Frame();
        EXPECT_EQ(input.BackKeyPressed(), c.fires[f]) << c.name << ", frame " << f;
    }
}

// Taking "held with key repeats" as an example: the first down fires in frame 0, the repeats in
// frames 1 and 2 do not, and neither does the release in frame 3. The names contain spaces and
// brackets, which GoogleTest does not accept in test names, so the generator builds "Case0",
// "Case1" and so on from the index.
INSTANTIATE_TEST_SUITE_P(
    Sequences, BackKeyTest,
    ::testing::Values(
        BackKeyCase{"escape tap", SDLK_ESCAPE, {{{true, false}}, {{false, false}}, {}}, {true, false, false}},
        BackKeyCase{"android back tap", SDLK_AC_BACK, {{{true, false}}, {}, {{false, false}}}, {true, false, false}},
        BackKeyCase{"held with key repeats",
                    SDLK_ESCAPE,
                    {{{true, false}}, {{true, true}}, {{true, true}, {true, true}}, {{false, false}}},
                    {true, false, false, false}},
        BackKeyCase{"second down without an up (lost release) does not re-fire",
                    SDLK_ESCAPE,
                    {{{true, false}}, {{true, false}}},
                    {true, false}},
        BackKeyCase{"press and release inside one frame still counts",
                    SDLK_ESCAPE,
                    {{{true, false}, {false, false}}, {}},
                    {true, false}},
        BackKeyCase{"two separate presses fire twice",
                    SDLK_ESCAPE,
                    {{{true, false}}, {{false, false}}, {{true, false}}, {{false, false}}},
                    {true, false, true, false}},
        BackKeyCase{"a repeat arriving without a press is not a press",
                    SDLK_ESCAPE,
                    {{{true, true}}},
                    {false}},
        BackKeyCase{"other keys are not the back key", SDLK_BACKSPACE, {{{true, false}}}, {false}}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(InputFixture, KeyHeldPressedAndReleasedEdgesLastOneFrame) {
    input.InjectKey(SDLK_SPACE, true);
    Frame();
    EXPECT_TRUE(input.GetKey(SDLK_SPACE));
    EXPECT_TRUE(input.GetKeyDown(SDLK_SPACE));
    EXPECT_FALSE(input.GetKeyUp(SDLK_SPACE));
    // A second frame without events separates state from edge: the key is still held, but
    // GetKeyDown has already gone back to false.
    Frame();
    EXPECT_TRUE(input.GetKey(SDLK_SPACE));
    EXPECT_FALSE(input.GetKeyDown(SDLK_SPACE));
    input.InjectKey(SDLK_SPACE, false);
    Frame();
    EXPECT_FALSE(input.GetKey(SDLK_SPACE));
    EXPECT_TRUE(input.GetKeyUp(SDLK_SPACE));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(SDLK_SPACE));
}

TEST_F(InputFixture, EventsInjectedInAFrameHookArriveInThatFrame) {
    bool inject = false;
    // The hook runs inside Step, so this passes only if hooks run before the input system works
    // through its queue. The flag is cleared after one use, so later frames would inject nothing.
    engine.AddFrameHook([&] {
        if (inject) input.InjectKey(SDLK_ESCAPE, true);
        inject = false;
    });
    inject = true;
    Frame();
    EXPECT_TRUE(input.BackKeyPressed());
}

TEST_F(InputFixture, TextInputCollectsTypingAndEnterOrEscapeEndIt) {
    input.InjectText("ignored before the field is active");
    Frame();
    EXPECT_EQ(input.Text().Text(), "");

    input.BeginTextInput();
    input.InjectText("Ad");
    // This one character takes two bytes in UTF-8, and both have to arrive in the collected text.
    input.InjectText("\xC4\xB1");  // Turkish dotless i
    input.InjectKey(SDLK_BACKSPACE, true);
    input.InjectKey(SDLK_BACKSPACE, true, true);  // a held backspace keeps deleting
    Frame();
    EXPECT_EQ(input.Text().Text(), "Ad\xC4\xB1");
    // Backspaces are counted beside the text and not applied to it: one press plus one repeat
    // gives 2, while "Ad" and the typed letter stay whole. The owner of the field has to apply the
    // count.
    EXPECT_EQ(input.Text().Backspaces(), 2);
    EXPECT_TRUE(input.Text().IsActive());

    input.InjectKey(SDLK_BACKSPACE, false);
    // Escape cancels: the field closes, its text is emptied and the press is not passed on as a
    // back key.
    input.InjectKey(SDLK_ESCAPE, true);
    Frame();
    EXPECT_TRUE(input.Text().Canceled());
    EXPECT_FALSE(input.Text().IsActive());
    EXPECT_FALSE(input.BackKeyPressed()) << "escape closes the keyboard, it does not open the quit dialog";
    EXPECT_EQ(input.Text().Text(), "");

    // Escape must come up here, or the press at the end of the test would be a second down without
    // an up and would not fire.
    input.InjectKey(SDLK_ESCAPE, false);
    input.BeginTextInput();
    input.InjectText("Ace");
    // Events are handled in the order they were injected, so Enter closes the field before "late"
    // is reached, although both fall in the same frame.
    input.InjectKey(SDLK_RETURN, true);
    input.InjectText("late");
    Frame();
    EXPECT_TRUE(input.Text().Done());
    EXPECT_EQ(input.Text().Text(), "Ace") << "typing after Enter is not part of the field";

    input.InjectKey(SDLK_RETURN, false);
    input.InjectKey(SDLK_ESCAPE, true);
    Frame();
    EXPECT_TRUE(input.BackKeyPressed()) << "with no field active escape is the back key again";
}

TEST_F(InputFixture, QuitRequestStaysUntilCleared) {
    EXPECT_FALSE(input.QuitRequested());
    input.InjectQuit();
    // Two frames are stepped to tell this from the key edges, which would have gone after the
    // second one.
    Frame();
    Frame();
    EXPECT_TRUE(input.QuitRequested());
    input.ClearQuitRequest();
    EXPECT_FALSE(input.QuitRequested());
}

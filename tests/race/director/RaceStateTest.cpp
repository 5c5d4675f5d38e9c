// Where a race stands: the transitions taken or refused from each state, and
// what every reader then sees.
#include "race/director/RaceState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nova {
namespace {

using Step = bool (RaceState::*)();

// What a reader of the race state sees at one moment. The rows of the table fill it by position
// and every field is a bool, so two fields in the wrong order would still compile; the order here,
// in Read and in each row must be the same.
struct Seen {
    bool flyOverOut, countdownDone, paused, finished, playerDead, leaving, running;
};

// Takes the readings through the public questions only, in the order of the fields. A new flag
// needs its place here, in Describe and in every row.
Seen Read(const RaceState& s) {
    return {s.FlyOverOut(), s.CountdownDone(), s.Paused(), s.Finished(), s.PlayerDead(), s.IsLeaving(), s.Running()};
}

// Turns the flags into text so that a failed comparison names the flags that differ. A running
// race reads "flyOverOut countdownDone running".
std::string Describe(const Seen& v) {
    std::string out;
    auto flag = [&](const char* name, bool on) {
        // The space goes in front of a name only when something is already there, so the text
        // never starts with one.
        if (on) out += std::string(out.empty() ? "" : " ") + name;
    };
    flag("flyOverOut", v.flyOverOut);
    flag("countdownDone", v.countdownDone);
    flag("paused", v.paused);
    flag("finished", v.finished);
    flag("playerDead", v.playerDead);
    flag("leaving", v.leaving);
    flag("running", v.running);
    return out.empty() ? "(nothing)" : out;
}

// Each case starts from a fresh state, takes its preparing steps, tries one more, and then checks
// both the answer and the flags.
TEST(RaceState, TransitionsTakenAndRefused) {
    const Step flyOver = &RaceState::FlyOverEnded, countedDown = &RaceState::CountedDown, pause = &RaceState::Pause,
               resume = &RaceState::Resume, finished = &RaceState::PlayerFinished, died = &RaceState::PlayerDied,
               respawned = &RaceState::PlayerRespawned, leaving = &RaceState::Leaving;
    struct Case {
        const char* name;
        // These steps must all be accepted in the order given; they are preparation and not what
        // the case judges.
        std::vector<Step> before;  // taken to reach the state under test
        Step step;
        // The answer expected from the step: true if the transition was made, false if it was
        // refused.
        bool taken;
        // For a refused step this is simply the state before it. A finish also sets playerDead,
        // which is why the two appear together in each finished row.
        Seen after;  // flyOverOut, countdownDone, paused, finished, playerDead, leaving, running
    };
    // In these rows running is true exactly when the countdown is done and the race is neither
    // paused, finished nor being left. The player's death alone does not end it, as other ships
    // race on.
    const Case cases[] = {
        {"the fly-over ends", {}, flyOver, true, {true, false, false, false, false, false, false}},
        {"the countdown ends: racing", {flyOver}, countedDown, true, {true, true, false, false, false, false, true}},
        {"the fly-over cannot end twice", {flyOver}, flyOver, false, {true, false, false, false, false, false, false}},
        {"pause during the countdown", {flyOver}, pause, true, {true, false, true, false, false, false, false}},
        {"the countdown ends under a pause: the race starts paused",
         {flyOver, pause},
         countedDown,
         true,
         {true, true, true, false, false, false, false}},
        {"resume after a pause in the countdown",
         {flyOver, pause, countedDown},
         resume,
         true,
         {true, true, false, false, false, false, true}},
        {"pause while racing", {flyOver, countedDown}, pause, true, {true, true, true, false, false, false, false}},
        {"pause twice", {flyOver, countedDown, pause}, pause, false, {true, true, true, false, false, false, false}},
        {"resume without a pause", {flyOver, countedDown}, resume, false, {true, true, false, false, false, false, true}},
        {"finish while paused: the pause stays",
         {flyOver, countedDown, pause},
         finished,
         true,
         {true, true, true, true, true, false, false}},
        {"...and lifts afterwards",
         {flyOver, countedDown, pause, finished},
         resume,
         true,
         {true, true, false, true, true, false, false}},
        {"a finished race is not paused", {flyOver, countedDown, finished}, pause, false,
         {true, true, false, true, true, false, false}},
        {"the player dies", {flyOver, countedDown}, died, true, {true, true, false, false, true, false, true}},
        {"and respawns", {flyOver, countedDown, died}, respawned, true, {true, true, false, false, false, false, true}},
        {"death at the line: died, then finished in the same step",
         {flyOver, countedDown, died},
         finished,
         true,
         {true, true, false, true, true, false, false}},
        {"death at the line: the wreck is not respawned",
         {flyOver, countedDown, died, finished},
         respawned,
         false,
         {true, true, false, true, true, false, false}},
        {"death at the line: finished, then hit in the same step",
         {flyOver, countedDown, finished},
         died,
         false,
         {true, true, false, true, true, false, false}},
        {"a finish counts once", {flyOver, countedDown, finished}, finished, false,
         {true, true, false, true, true, false, false}},
        {"leaving during a finish", {flyOver, countedDown, finished}, leaving, true,
         {true, true, false, true, true, true, false}},
        {"after leaving nothing else is taken: a pause",
         {flyOver, countedDown, finished, leaving},
         pause,
         false,
         {true, true, false, true, true, true, false}},
        {"after leaving nothing else is taken: a finish",
         {flyOver, countedDown, leaving},
         finished,
         false,
         {true, true, false, false, false, true, false}},
        {"leaving while paused keeps the race frozen",
         {flyOver, countedDown, pause, leaving},
         resume,
         false,
         {true, true, true, false, false, true, false}},
        {"leaving counts once", {leaving}, leaving, false, {false, false, false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceState s;
        // A refused preparing step ends the whole test, because the case would otherwise be judged
        // from the wrong state.
        for (Step before : c.before) ASSERT_TRUE((s.*before)()) << "reaching the state";
        EXPECT_EQ((s.*c.step)(), c.taken);
        // Checked for refused steps too: answering false is not enough, the flags must also be
        // untouched.
        EXPECT_EQ(Describe(Read(s)), Describe(c.after));
    }
}

TEST(RaceState, ReadThroughTheCurrentOneAndSeenByTheQuitDialog) {
    EXPECT_FALSE(RaceState::Current().CountdownDone()) << "outside a race nothing has started";
    {
        // The inner block ends this race's life before the last two checks, which depend on its
        // being gone.
        RaceState race;
        race.MakeCurrent();
        // The countdown is accepted here although the fly-over has not been ended.
        race.CountedDown();
        EXPECT_TRUE(RaceState::Current().Running());
        // Stops the test if the dialog has no race or another one, since the next lines call
        // through this pointer.
        ASSERT_EQ(QuitDialogState::race, &race);
        // Pausing through the dialog's pointer and reading through Current shows that both lead to
        // the same race.
        QuitDialogState::race->PauseRace();
        EXPECT_TRUE(RaceState::Current().Paused());
        EXPECT_TRUE(QuitDialogState::race->RaceIsPaused());
        QuitDialogState::race->ResumeRace();
        EXPECT_TRUE(RaceState::Current().Running());
    }
    EXPECT_FALSE(RaceState::Current().CountdownDone()) << "a race state that goes stops being the current one";
    // The pointer must be cleared when the race goes, or the dialog would keep the address of a
    // dead object.
    EXPECT_EQ(QuitDialogState::race, nullptr);
}

}  // namespace
}  // namespace nova

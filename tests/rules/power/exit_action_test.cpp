/*
 * These tests pin down what happens to the machine and the program after a recording, by calling
 * PlanExitAction with plain values and comparing the returned plan. The scheduled flag picks which
 * of two modes counts, and the mode then decides between nothing, closing, closing with a
 * hibernate change, or a shutdown countdown. A running media server can soften modes 2 and 3, but
 * not mode 4. One parameterized test runs the mode table with skipOnce off, and a separate test
 * covers skipOnce, which overrides the mode. The plan is only data, so no test here closes or
 * shuts down anything.
 */
#include "rules/power/exit_action.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// One row of the mode table: a label, the input, and the four plan fields expected from it. The
// rows are brace-initialized by position, so a new or moved member shifts the values in each row.
struct PlanCase {
  const char* what;
  ExitActionInput input;
  // Keep, Clear and Set are three separate outcomes. Mode 1 expects Clear, mode 2 expects Set, and
  // mode 3 expects Keep even when it only closes, so Keep must not be merged with Clear.
  HibernateChange hibernate;
  // True for modes 1 and 2, and for mode 3 while the server runs. No row expects close and
  // countdown together.
  bool close;
  // Mode 3 opens the countdown only without the running server: {false, false, 0, 3, false, false}
  // counts down, while the same row with the server running closes instead. Mode 4 counts down
  // even with server and veto both set.
  bool countdown;
  // Follows the scheduled flag, but only in rows that open a countdown. A scheduled recording with
  // mode 1 closes and still expects false here.
  bool countdownAfterScheduled;
};

// GoogleTest finds this overload through the namespace of PlanCase, so it has to stay beside the
// type. Without it, a failing row would be printed as raw bytes instead of its label.
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }

class PlanExitActionTest : public ::testing::TestWithParam<PlanCase> {};

// The two modes differ in the rows that test the choice between them. With scheduled true,
// modeSched 1 and modeNorm 4, the plan must close, as mode 1 does; reading modeNorm by mistake
// would open a countdown. Modes outside 0 to 4, such as -1 and 5, must act like mode 0.
TEST_P(PlanExitActionTest, ActsByTheModeOfTheRecordingsKind) {
  const PlanCase& c = GetParam();
  const ExitActionPlan plan = PlanExitAction(c.input);
  // No row sets skipOnce, so there is no flag to clear, whatever the mode does.
  EXPECT_FALSE(plan.clearSkipOnce);
  EXPECT_EQ(plan.hibernate, c.hibernate);
  EXPECT_EQ(plan.close, c.close);
  EXPECT_EQ(plan.openCountdown, c.countdown);
  EXPECT_EQ(plan.countdownAfterScheduled, c.countdownAfterScheduled);
}

// Fields: skipOnce, scheduled, modeSched, modeNorm, mediaMvpRunning, mediaServerVeto.
INSTANTIATE_TEST_SUITE_P(Modes, PlanExitActionTest,
                         ::testing::Values(PlanCase{"NoAction",
                                                    {false, false, 4, 0, false, false},
                                                    HibernateChange::Keep,
                                                    false,
                                                    false,
                                                    false},
                                           PlanCase{"CloseClearsHibernate",
                                                    {false, false, 0, 1, false, false},
                                                    HibernateChange::Clear,
                                                    true,
                                                    false,
                                                    false},
                                           PlanCase{"ScheduledTakesTheScheduledMode",
                                                    {false, true, 1, 4, false, false},
                                                    HibernateChange::Clear,
                                                    true,
                                                    false,
                                                    false},
                                           PlanCase{"SuspendToDisk",
                                                    {false, false, 0, 2, false, false},
                                                    HibernateChange::Set,
                                                    true,
                                                    false,
                                                    false},
                                           PlanCase{"SuspendToDiskServerWithoutVeto",
                                                    {false, false, 0, 2, true, false},
                                                    HibernateChange::Set,
                                                    true,
                                                    false,
                                                    false},
                                           PlanCase{"SuspendToDiskVetoWithoutServer",
                                                    {false, false, 0, 2, false, true},
                                                    HibernateChange::Set,
                                                    true,
                                                    false,
                                                    false},
                                           PlanCase{"SuspendToDiskVetoedClosesWithoutHibernating",
                                                    {false, true, 2, 0, true, true},
                                                    HibernateChange::Clear,
                                                    true,
                                                    false,
                                                    false},
                                           PlanCase{"ShutdownWithTheServerOnlyCloses",
                                                    {false, false, 0, 3, true, false},
                                                    HibernateChange::Keep,
                                                    true,
                                                    false,
                                                    false},
                                           PlanCase{"ShutdownOpensTheCountdown",
                                                    {false, false, 0, 3, false, false},
                                                    HibernateChange::Keep,
                                                    false,
                                                    true,
                                                    false},
                                           PlanCase{"ShutdownAfterAScheduledRecording",
                                                    {false, true, 3, 0, false, true},
                                                    HibernateChange::Keep,
                                                    false,
                                                    true,
                                                    true},
                                           PlanCase{"ForcedShutdownIgnoresServerAndVeto",
                                                    {false, true, 4, 3, true, true},
                                                    HibernateChange::Keep,
                                                    false,
                                                    true,
                                                    true},
                                           PlanCase{"NegativeMode",
                                                    {false, false, 0, -1, false, false},
                                                    HibernateChange::Keep,
                                                    false,
                                                    false,
                                                    false},
                                           PlanCase{"ModeBeyondTheList",
                                                    {false, true, 5, 1, false, false},
                                                    HibernateChange::Keep,
                                                    false,
                                                    false,
                                                    false}),
                         [](const ::testing::TestParamInfo<PlanCase>& info) {
                           // The label becomes part of the test's name, so it must be unique
                           // within the table and hold only letters, digits and underscores.
                           return info.param.what;
                         });

TEST(PlanExitAction, StopSkipsEvenAForcedShutdownAndClearsItsFlag) {
  // The strongest input is used on purpose: both modes are 4, so a countdown would open whichever
  // one was chosen if skipOnce were not looked at first.
  const ExitActionPlan plan = PlanExitAction({true, true, 4, 4, false, false});
  // The plan asks its caller to reset the flag; otherwise the skip would apply to the next
  // recording too.
  EXPECT_TRUE(plan.clearSkipOnce);
  EXPECT_EQ(plan.hibernate, HibernateChange::Keep);
  EXPECT_FALSE(plan.close);
  EXPECT_FALSE(plan.openCountdown);
}

}  // namespace
}  // namespace orvex

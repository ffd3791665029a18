/*
 * Checks what happens when a recording ends: by Stop, by countdown, by the tool itself, by a
 * failure or with the session. The start click waits inside the recording, and a queued action
 * brings about the end. The exit action from the settings closes the window through the event
 * loop, so the tests process events before they count the window's `unloaded` signals.
 * SkipExitActionOnce links Stop to that action: a stop by hand suppresses it for one recording.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "recorder_window_fixture.h"
#include "windows/app/main_window.h"
#include "windows/recording/record_now_frame.h"

namespace orvex {
namespace {

using platform::FakeProcesses;
using platform::FakeProgram;
using testing::ExitsAfter;
using testing::RecorderWindowTest;
using testing::Runs;

const QString kCannotExecute = QStringLiteral("Can't execute Orvex");

// How a recording started by hand ends, with "Close Program" after such recordings.
struct EndCase {
  const char* what;
  QPushButton* RecordNowFrame::*button;
  // Chooses the script for -stopr: either it ends the recording program, or it cannot be started
  // at all.
  bool stopCommandStarts;
  // Runs while the start click waits. It has to bring the recording to an end, or the click does
  // not return.
  std::function<void(frmmain&, FakeProcesses&)> duringRecording;
  QStringList messages;
  // Whether the exit action is expected to close the window.
  bool closes;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class RecordingEndTest : public RecorderWindowTest,
                         public ::testing::WithParamInterface<EndCase> {};

// ExitModeNorm=1 is "Close Program". The window must close after the countdown and after the
// tool's own end, but stay open after a stop by hand.
TEST_P(RecordingEndTest, TheExitActionRunsUnlessStopEndedTheRecording) {
  const EndCase& c = GetParam();
  Load("ExitModeNorm=1\r\n");
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  if (c.stopCommandStarts) {
    fakes.processes.Script(QStringLiteral("-stopr"), ExitsAfter([this] {
                             fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
                           }));
  } else {
    fakes.processes.Script(QStringLiteral("-stopr"), Runs(FakeProgram::Run::NotStartable));
  }
  // Created before the click, because a spy counts just the signals sent after it was made.
  QSignalSpy unloaded(main, &frmmain::unloaded);
  DuringRecording([&] { c.duringRecording(*main, fakes.processes); });

  (main->recordNow->*c.button)->click();
  ASSERT_FALSE(program->recording.recorder.Recording);
  // The recording is over but the window is still there: the close is queued and happens when
  // events are processed below.
  EXPECT_EQ(unloaded.count(), 0);
  QCoreApplication::processEvents();

  EXPECT_EQ(unloaded.count(), c.closes ? 1 : 0);
  // False in all the cases. A successful Stop has used the flag up, and a failed one must not
  // leave it set, or the exit action of this recording would be skipped.
  EXPECT_FALSE(program->power.SkipExitActionOnce);
  EXPECT_EQ(fakes.dialogs.MessageTexts(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RecordingEndTest,
    ::testing::Values(EndCase{"Stop",
                              &RecordNowFrame::cmdStartNoLimit,
                              true,
                              [](frmmain& main, FakeProcesses&) {
                                main.recordNow->cmdStop->click();
                              },
                              {},
                              false},
                      EndCase{"OneTouchCountdown",
                              &RecordNowFrame::cmdStartOTR,
                              true,
                              [](frmmain& main, FakeProcesses&) {
                                // With one second left, a single tick called by hand reaches zero.
                                // That runs the stop command, yet it does not count as a stop by
                                // the user, so the window closes.
                                main.recordNow->limit.edDuration->setText(QStringLiteral("1"));
                                main.tmrSecond_Timer();
                              },
                              {},
                              true},
                      EndCase{"StopThatCannotStartThenTheToolsOwnEnd",
                              &RecordNowFrame::cmdStart,
                              false,
                              [](frmmain& main, FakeProcesses& processes) {
                                // The stop fails with a message, then the tool ends by itself.
                                // This is an ordinary end, so the exit action runs.
                                main.recordNow->cmdStop->click();
                                processes.Find(QStringLiteral("-startr:"))->Finish();
                              },
                              {kCannotExecute},
                              true}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.what; });

// Two waits are nested here: the start click waits for the recording, and within it the Stop click
// waits for the stop command. A second press during the inner wait would run the command twice, so
// the button must be disabled.
TEST_F(RecorderWindowTest, StopIsDisabledWhileItsStopCommandRuns) {
  Load();
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  fakes.processes.Script(QStringLiteral("-stopr"), Runs(FakeProgram::Run::UntilFinished));
  bool enabledBefore = false;
  // Starts as true so that the test fails if the inner action does not run.
  bool enabledDuringStop = true;
  DuringRecording([&] {
    enabledBefore = main->recordNow->cmdStop->isEnabled();
    // Runs inside the stop command's wait.
    QTimer::singleShot(0, main, [&] {
      enabledDuringStop = main->recordNow->cmdStop->isEnabled();
      // Each program holds one wait: ending the stop command frees the Stop click, ending the
      // recording frees the start click.
      fakes.processes.Find(QStringLiteral("-stopr"))->Finish();
      fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
    });
    main->recordNow->cmdStop->click();
  });

  main->recordNow->cmdStartNoLimit->click();

  EXPECT_TRUE(enabledBefore);
  EXPECT_FALSE(enabledDuringStop);
  EXPECT_FALSE(main->recordNow->cmdStop->isEnabled());
  EXPECT_EQ(fakes.processes.commandLines.size(), 2);
}

TEST_F(RecorderWindowTest, AToolThatFailsIsLoggedAndShownWithoutWaitingForTheUser) {
  Load();
  // Two lines of error output, of which the log and the notice take the tool's own last line and
  // not the "[file @ 0x1]" line before it.
  FakeProgram failing;
  failing.exitCode = 1;
  failing.errorOutput = QStringLiteral(
      "[file @ 0x1] Error writing trailer: No space left on device\n"
      "OrvexRec: cannot write /rec/x.mpg: No space left on device\n");
  fakes.processes.Script(QStringLiteral("-startr:"), failing);

  main->recordNow->cmdStartNoLimit->click();

  // Without captured error output there would be no reason to put behind the exit code.
  ASSERT_TRUE(fakes.processes.Find(QStringLiteral("-startr:"))->options.captureErrorOutput);
  const QStringList log = LogTexts();
  ASSERT_GE(log.size(), 4);
  const QString failure = QStringLiteral(
      "Recording failed: the recording tool ended with exit code 1: OrvexRec: cannot write "
      "/rec/x.mpg: No space left on device");
  // The failure and the three end lines are the last four, so two entries from size - 4 are the
  // failure and "Recording ended".
  EXPECT_EQ(log.mid(log.size() - 4, 2), (QStringList{failure, QStringLiteral("Recording ended")}));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  // A notice and not a message box, because a box would hold up the end of the recording until
  // somebody answered it.
  ASSERT_EQ(fakes.dialogs.notices.size(), 1);
  EXPECT_EQ(fakes.dialogs.notices[0].text, failure);
}

// SIGTERM or the end of the session, with "Suspend to disk" after such recordings.
TEST_F(RecorderWindowTest, TheEndOfTheSessionStopsTheRecordingAndClosesWithoutTheExitAction) {
  Load("ExitModeNorm=2\r\n");
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  fakes.processes.Script(QStringLiteral("-stopr"), ExitsAfter([this] {
                           fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
                         }));
  // EndSession is called during the recording, but the window can go only after the start click
  // has returned; the events processed below complete the close.
  QSignalSpy unloaded(main, &frmmain::unloaded);
  DuringRecording([this] { main->EndSession(); });

  main->recordNow->cmdStartNoLimit->click();
  QCoreApplication::processEvents();

  EXPECT_EQ(unloaded.count(), 1);
  // ExitModeNorm=2 would set this after an ordinary end. Here the session is ending, so the
  // suspend is left out.
  EXPECT_FALSE(program->power.HibernateOnExit);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  EXPECT_TRUE(LogTexts().contains(QStringLiteral("Recording ended")));
  // The ordinary close wrote the settings.
  EXPECT_EQ(program->settings.ReadInt(Key::ExitModeNorm), 2);
  EXPECT_TRUE(FileLines(program->paths.SettingsFile).contains(QStringLiteral("Profile=0")));
}

}  // namespace
}  // namespace orvex

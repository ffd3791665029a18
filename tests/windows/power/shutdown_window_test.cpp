/*
 * Drives the shutdown countdown from the end of a recording to the power-off, with a fake clock
 * and a fake power service in place of the system's. RecordingEnds selects the modes and calls
 * ApplyExitAction, which opens the window and starts its timer; Seconds then plays the ticks by
 * hand, so no test waits in real time. The window's label, its timer and the shared fields in
 * program->power have to agree at every stage checked. The tests cover the ways out of the count
 * as well: Cancel, closing the window, a new recording, and a refusal by the system.
 */
#include "windows/power/shutdown_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/power/exit_actions.h"
#include "windows/recording/record_now_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {
namespace {

using testing::WindowsFixture;

// Both modes 3 and 4 lead to the countdown. At its end mode 4 asks for a forced power-off and mode
// 3 for a plain one.
class ShutdownWindowTest : public WindowsFixture {
 protected:
  void SetUp() override {
    LoadMain();
    shutdown = forms.shutdown();
    ASSERT_NE(shutdown, nullptr);
  }
  // A test may end with the recorder still marked as recording, so the whole recorder state is put
  // back here.
  void TearDown() override { program->recording.recorder = {}; }

  // The recording of the kind ends with the two modes selected.
  void RecordingEnds(bool scheduled, int modeSched, int modeNorm) {
    forms.main->schedule->cbExitModeSched->setCurrentIndex(modeSched);
    forms.main->recordNow->cbExitModeNorm->setCurrentIndex(modeNorm);
    // The flag is true only during ApplyExitAction and is reset before the events run. The window
    // must therefore remember the kind itself, in CountdownAfterScheduled, to read the right mode
    // box at zero.
    program->recording.recorder.Scheduled = scheduled;
    ApplyExitAction(*program);
    program->recording.recorder.Scheduled = false;
    QCoreApplication::processEvents();
  }

  // One second passes: the clock moves on and the countdown's timer fires, if it runs.
  void Seconds(int count) {
    // The clock moves on even when the timer is stopped, so a test can let time pass after a
    // cancel. The timer is looked at anew in each round because a tick may stop it.
    for (int second = 0; second < count; ++second) {
      fakes.clock.AdvanceSeconds(1);
      if (!shutdown->tmrShutdown->isActive()) continue;
      // The timeout signal is private to QTimer and cannot be emitted from here, so it is invoked
      // by its name.
      QMetaObject::invokeMethod(shutdown->tmrShutdown, "timeout");
    }
  }

  frmShutdown* shutdown = nullptr;
};

TEST_F(ShutdownWindowTest, OpensOnTopCountingFromThirty) {
  EXPECT_FALSE(shutdown->isVisible());
  EXPECT_FALSE(program->power.ShutdownCountdownActive);
  RecordingEnds(false, 0, 3);

  EXPECT_TRUE(shutdown->isVisible());
  EXPECT_TRUE(shutdown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(shutdown->windowTitle(), QStringLiteral("Shutting down"));
  // Wide enough for the whole title beside the window manager's buttons.
  QFont titleFont = shutdown->font();
  titleFont.setBold(true);
  // Six times the font's height is the room left for the buttons beside the title.
  EXPECT_GE(shutdown->width(), QFontMetrics(titleFont).horizontalAdvance("Shutting down") +
                                   6 * QFontMetrics(titleFont).height());
  EXPECT_EQ(shutdown->cmdCancel->text(), QStringLiteral("Cancel shutdown"));
  EXPECT_EQ(shutdown->lblShutdown->text(), QStringLiteral("30"));
  // One tick a second is what Seconds relies on when it fires the timer once for each second of
  // the clock.
  EXPECT_EQ(shutdown->tmrShutdown->interval(), 1000);
  EXPECT_TRUE(shutdown->tmrShutdown->isActive());
  EXPECT_TRUE(program->power.ShutdownCountdownActive);
  EXPECT_EQ(program->power.ShutdownSecondsLeft, 30);
  EXPECT_FALSE(shutdown->CountdownAfterScheduled);

  Seconds(1);
  EXPECT_EQ(shutdown->lblShutdown->text(), QStringLiteral("29"));
  EXPECT_EQ(program->power.ShutdownSecondsLeft, 29);
}

TEST_F(ShutdownWindowTest, AScheduledForcedShutdownPowersOffForcedOnceThirtySecondsLater) {
  QSignalSpy unloaded(forms.main, &frmmain::unloaded);
  const QDateTime ended = fakes.clock.Now();
  // The direct recordings' box stands at 3, the plain shutdown, so the forced power-off below can
  // only come from the scheduled recordings' box.
  RecordingEnds(true, 4, 3);
  EXPECT_TRUE(shutdown->CountdownAfterScheduled);

  // 29 ticks take the count from 30 to 1, and nothing has been asked of the system yet. The next
  // tick reaches zero and asks for the privilege first, then for the power-off.
  Seconds(29);
  EXPECT_EQ(shutdown->lblShutdown->text(), QStringLiteral("1"));
  EXPECT_TRUE(fakes.power.calls.isEmpty());

  Seconds(1);
  EXPECT_EQ(fakes.clock.Now(), ended.addSecs(30));
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "poweroff forced"}));
  EXPECT_EQ(shutdown->lblShutdown->text(), QStringLiteral("0"));
  EXPECT_EQ(program->power.ShutdownSecondsLeft, 0);

  // The system's shutdown closes the program; it does not close itself, nor ask again.
  Seconds(10);
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.power.calls.size(), 2);
  EXPECT_EQ(unloaded.count(), 0);
  EXPECT_TRUE(shutdown->isVisible());
  EXPECT_TRUE(program->power.ShutdownCountdownActive);
}

TEST_F(ShutdownWindowTest, TheModeIsReadAgainAtZero) {
  // The modes in sched and norm start the countdown, and those in schedAtZero and normAtZero are
  // selected before the first tick. In the last row the direct recordings' box goes from 4 to 0
  // while the other one goes to 4, so a forced power-off there would mean that the wrong box was
  // read.
  const struct {
    const char* what;
    bool scheduled;
    int sched;
    int norm;
    int schedAtZero;
    int normAtZero;
    const char* powerOff;
  } kCases[] = {
      {"NormalShutdownPlain", false, 0, 3, 0, 3, "poweroff"},
      {"NormalForced", false, 0, 4, 0, 4, "poweroff forced"},
      {"ForcedChangedToShutdown", true, 4, 0, 3, 0, "poweroff"},
      {"ShutdownChangedToForced", false, 0, 3, 0, 4, "poweroff forced"},
      // Only a forced mode makes the power-off forced; any other is the plain one.
      {"ChangedToNoAction", false, 0, 4, 4, 0, "poweroff"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    fakes.power.calls.clear();
    RecordingEnds(c.scheduled, c.sched, c.norm);
    forms.main->schedule->cbExitModeSched->setCurrentIndex(c.schedAtZero);
    forms.main->recordNow->cbExitModeNorm->setCurrentIndex(c.normAtZero);
    Seconds(30);
    EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", QLatin1String(c.powerOff)}));
    // Ends the countdown, which stays active after the power-off request. Otherwise the next row
    // would join the old count instead of starting at 30.
    shutdown->cmdCancel->click();
  }
}

TEST_F(ShutdownWindowTest, CancelKeepsThePcOnAndTheProgramRunning) {
  QSignalSpy unloaded(forms.main, &frmmain::unloaded);
  RecordingEnds(false, 0, 4);
  Seconds(12);

  shutdown->cmdCancel->click();
  EXPECT_FALSE(shutdown->isVisible());
  EXPECT_FALSE(shutdown->tmrShutdown->isActive());
  EXPECT_FALSE(program->power.ShutdownCountdownActive);
  // 18 seconds were left at the cancel, so 60 more go well past the moment of the power-off.
  Seconds(60);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fakes.power.calls.isEmpty());
  EXPECT_EQ(unloaded.count(), 0);
  EXPECT_TRUE(forms.main->isVisible());

  // The next recording's end counts from 30 again.
  RecordingEnds(false, 0, 4);
  EXPECT_EQ(shutdown->lblShutdown->text(), QStringLiteral("30"));
  EXPECT_TRUE(program->power.ShutdownCountdownActive);
}

TEST_F(ShutdownWindowTest, ARecordingStartedDuringTheCountIsNeverCutShort) {
  RecordingEnds(false, 0, 4);
  Seconds(10);
  program->recording.recorder.Recording = true;
  // 10 and 25 ticks make 35, which is past zero. The countdown has to give up by itself, without a
  // click on Cancel.
  Seconds(25);

  EXPECT_TRUE(fakes.power.calls.isEmpty());
  EXPECT_FALSE(shutdown->isVisible());
  EXPECT_FALSE(program->power.ShutdownCountdownActive);
}

TEST_F(ShutdownWindowTest, ClosingTheWindowCancelsAsWell) {
  RecordingEnds(false, 0, 3);
  Seconds(3);
  // Closing the window has to stop the timer and clear the active flag just as the button does, or
  // the power-off would still come from a hidden window.
  shutdown->close();
  EXPECT_FALSE(shutdown->isVisible());
  EXPECT_FALSE(shutdown->tmrShutdown->isActive());
  EXPECT_FALSE(program->power.ShutdownCountdownActive);
  Seconds(30);
  EXPECT_TRUE(fakes.power.calls.isEmpty());
}

TEST_F(ShutdownWindowTest, ARefusedPowerOffSaysWhyAndLeavesTheWindowOpenWithItsCancel) {
  // The fake still notes the calls when it refuses, so the request appears in the list below
  // together with the reason in the journal.
  fakes.power.refusal = QStringLiteral("Interactive authentication required.");
  RecordingEnds(false, 0, 3);
  Seconds(30);
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "poweroff"}));
  const QString refused = QStringLiteral("Power-off refused: Interactive authentication required.");
  // A journal line begins with its time stamp, so only its end is compared.
  EXPECT_TRUE(FileLines(program->paths.LogFile).last().endsWith(refused));
  // A notice, not a message box: the countdown window and the program go on.
  ASSERT_EQ(fakes.dialogs.notices.size(), 1);
  EXPECT_EQ(fakes.dialogs.notices[0].text, refused);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_TRUE(shutdown->isVisible());
  EXPECT_TRUE(program->power.ShutdownCountdownActive);
  EXPECT_TRUE(shutdown->cmdCancel->isEnabled());
  shutdown->cmdCancel->click();
  EXPECT_FALSE(program->power.ShutdownCountdownActive);
}

TEST_F(ShutdownWindowTest, ASecondRequestWhileCountingCountsOn) {
  RecordingEnds(false, 0, 3);
  Seconds(10);
  // The second request keeps the 20 seconds left but takes over the kind of recording. The
  // power-off after 20 more ticks is therefore forced, by mode 4 of the scheduled recordings' box.
  RecordingEnds(true, 4, 3);
  EXPECT_EQ(program->power.ShutdownSecondsLeft, 20);
  EXPECT_TRUE(shutdown->CountdownAfterScheduled);
  Seconds(20);
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "poweroff forced"}));
}

TEST_F(ShutdownWindowTest, ClosingTheMainWindowLeavesTheCountdownRunning) {
  QSignalSpy ended(shutdown, &frmShutdown::countdownEnded);
  RecordingEnds(false, 0, 3);
  ASSERT_TRUE(CloseMain());
  EXPECT_TRUE(shutdown->isVisible());
  EXPECT_TRUE(shutdown->tmrShutdown->isActive());
  EXPECT_TRUE(program->power.ShutdownCountdownActive);
  Seconds(30);
  // Counts the entries equal to the plain request, so a forced one would not be found here.
  EXPECT_EQ(fakes.power.calls.count(QStringLiteral("poweroff")), 1);
  // Reaching zero does not emit countdownEnded. The signal comes when the countdown is given up,
  // here through Cancel.
  EXPECT_EQ(ended.count(), 0);
  // The system refused: the window waits for its Cancel, which ends the countdown.
  shutdown->cmdCancel->click();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(shutdown->isVisible());
}

TEST_F(ShutdownWindowTest, ShutdownWhileTheMediaServerRunsOnlyCloses) {
  QSignalSpy unloaded(forms.main, &frmmain::unloaded);
  program->power.MediaMvpRunning = true;
  RecordingEnds(false, 0, 3);
  EXPECT_FALSE(shutdown->isVisible());
  // RecordingEnds has already let the events run, so the posted close is done by now.
  EXPECT_EQ(unloaded.count(), 1);
  EXPECT_FALSE(program->power.HibernateOnExit);
  Seconds(30);
  EXPECT_TRUE(fakes.power.calls.isEmpty());
}

}  // namespace
}  // namespace orvex

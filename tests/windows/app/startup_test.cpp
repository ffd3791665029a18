/*
 * Runs the whole program through RunProgram against the fixture's fakes, then reads what the run
 * left behind: log lines, folders, settings, message boxes, notices and recorded power calls.
 * RunProgram does not return until the program has ended, so whatever a test wants done in between
 * is queued on a timer beforehand and runs inside the event loop. Clock, files and fake answers
 * must be in place before that call, because the log stamps and the start-up steps depend on them.
 * The countdown tests add a close of the main window and check which events still end the program.
 */
#include "windows/app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "support/program_fixture.h"
#include "windows/app/main_window.h"
#include "windows/power/shutdown_window.h"
#include "windows/recording/record_now_frame.h"

namespace orvex {
namespace {

using testing::ProgramFixture;

class StartupTest : public ProgramFixture {
 protected:
  // Runs the program and asks it from outside to close as soon as its loop runs.
  int RunAndClose() {
    // Queued before the blocking call below, because nothing after RunProgram executes until the
    // program has ended. A zero timer fires only from a running event loop.
    QTimer::singleShot(0, [this] { emit fakes.closeRequests.closeRequested(); });
    return RunProgram(*program, {});
  }
};

TEST_F(StartupTest, AFreshRunLeavesTheInfoFolderAndTheTwoClosingLines) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 0, 5)));
  EXPECT_EQ(RunAndClose(), 0);
  EXPECT_TRUE(QDir(program->paths.InfoFolder).exists());
  // The whole list is compared, so an additional log line fails the test as well. With no task
  // file present, nothing follows "Recording:" in the closing line.
  EXPECT_EQ(FileLines(program->paths.LogFile),
            (QStringList{QStringLiteral("2005-12-24 19:00:05: "),
                         QStringLiteral("2005-12-24 19:00:05: Program closed. Next scheduled "
                                        "Recording:   ")}));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_TRUE(fakes.power.calls.isEmpty());
  EXPECT_NE(program->app.StartRecMessageId, 0u);
}

TEST_F(StartupTest, AnExistingInfoFolderIsNoProblem) {
  QDir().mkpath(program->paths.InfoFolder);
  EXPECT_EQ(RunAndClose(), 0);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  // The same two lines as after a fresh run: finding the folder already there adds nothing to the
  // log.
  EXPECT_EQ(FileLines(program->paths.LogFile).size(), 2);
}

TEST_F(StartupTest, AFailedMessageRegistrationEndsAtOnceWithNothingLogged) {
  fakes.windowMessages.fail = true;
  // No close request is queued here. RunProgram has to return by itself, and it does so with exit
  // code 0 although the start was given up.
  EXPECT_EQ(RunProgram(*program, {}), 0);
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{QStringLiteral("The Message WM_ORVEXSTARTREC could not be registered.")});
  EXPECT_FALSE(QFile::exists(program->paths.LogFile));
  EXPECT_FALSE(QDir(program->paths.InfoFolder).exists());
}

TEST_F(StartupTest, HibernationComesAfterTheWakeAlarmAndBeforeTheClosingLines) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(23, 0)));
  ASSERT_TRUE(QDir().mkpath(program->paths.TaskFolder()));
  // The start time is part of the file name: 051225_073000 is 25 December 2005, 07:30:00. The
  // wake-up expected below is 07:27:00, a margin of three minutes.
  WriteFile(program->paths.TaskFolder() + QStringLiteral("051225_073000~News~Morning.job"),
            "[Job]\n");
  // The placeholder makes the emptiness check below fail if the alarm hook is not called at all.
  QStringList powerCallsAtWakeUp{QStringLiteral("not asked")};
  // Copies the power calls made up to the moment the alarm is set. An empty copy shows that the
  // alarm came before both the privilege request and the hibernation.
  fakes.wakeAlarm.whileCalled = [&] { powerCallsAtWakeUp = fakes.power.calls; };
  // The alarm ends the hibernation, the margin before the task.
  fakes.power.whileAsleep = [this] {
    fakes.clock.Set(QDateTime(QDate(2005, 12, 25), QTime(7, 27)));
  };
  QTimer::singleShot(0, [this] {
    program->power.HibernateOnExit = true;
    emit fakes.closeRequests.closeRequested();
  });
  RunProgram(*program, {});
  EXPECT_EQ(fakes.wakeAlarm.calls, QStringList{QStringLiteral("set 2005-12-25 07:27:00")});
  EXPECT_TRUE(powerCallsAtWakeUp.isEmpty()) << powerCallsAtWakeUp.join(u',').toStdString();
  EXPECT_EQ(fakes.power.calls,
            (QStringList{QStringLiteral("privilege"), QStringLiteral("hibernate")}));
  const QStringList lines = FileLines(program->paths.LogFile);
  // One wake-up line and the two closing lines, which puts "Program closed." at index 2.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("2005-12-24 23:00:00: Wake-up set for 25.12.2005 07:27"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2005-12-25 07:27:00: Program closed.")));
  EXPECT_TRUE(fakes.dialogs.notices.isEmpty());
}

TEST_F(StartupTest, ARefusedHibernationIsLoggedWithTheSystemsReasonAndShownInANotice) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(23, 0)));
  fakes.power.refusal = QStringLiteral("Interactive authentication required.");
  QTimer::singleShot(0, [this] {
    program->power.HibernateOnExit = true;
    emit fakes.closeRequests.closeRequested();
  });
  EXPECT_EQ(RunProgram(*program, {}), 0);
  const QStringList lines = FileLines(program->paths.LogFile);
  // Wake-up result, refusal, then the two closing lines: a refused hibernation does not stop the
  // program from closing normally. The clock is not moved in this test, so the last line still
  // says 23:00:00.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("2005-12-24 23:00:00: No wake-up: no recording is scheduled"));
  EXPECT_EQ(lines[1], QStringLiteral("2005-12-24 23:00:00: Hibernation refused: Interactive "
                                     "authentication required."));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("2005-12-24 23:00:00: Program closed.")));
  // The refusal goes out as a notice. The list of message boxes, checked separately below, has to
  // stay empty.
  ASSERT_EQ(fakes.dialogs.notices.size(), 1);
  EXPECT_EQ(fakes.dialogs.notices[0].text,
            QStringLiteral("Hibernation refused: Interactive authentication required."));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(StartupTest, TheMainTimerRunsOnlyAfterStartUp) {
  bool timerActiveInLoop = false;
  QTimer::singleShot(0, [&] {
    auto* main = qobject_cast<frmmain*>(QApplication::activeWindow());
    // The active window can be null or another window, so the top-level widgets are searched too
    // and a main window found there takes precedence.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<frmmain*>(widget)) main = window;
    }
    // Read inside the loop, because after RunProgram the state during the run is gone. A missing
    // main window gives false and fails the check instead of crashing.
    timerActiveInLoop = main != nullptr && main->tmrMain->isActive();
    emit fakes.closeRequests.closeRequested();
  });
  RunProgram(*program, {});
  EXPECT_TRUE(timerActiveInLoop);
}

TEST_F(StartupTest, ThePasswordIsProtectedAtExit) {
  WriteFile(program->paths.SettingsFile, "[Scheduling]\r\nPass=clear text\r\n");
  RunAndClose();
  QFile file(program->paths.SettingsFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The raw bytes must no longer hold the password, while ReadPassword below must still return it.
  // Simply deleting the entry would pass the first check but not the second.
  EXPECT_FALSE(file.readAll().contains("clear text"));
  EXPECT_EQ(program->settings.ReadPassword(), QStringLiteral("clear text"));
}

// Finds a window of the running program by its type among Qt's top-level widgets. Returns null as
// long as no such window has been created, so callers check the result.
template <typename Window>
Window* LoadedWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<Window*>(widget)) return window;
  }
  return nullptr;
}

class CountdownAfterCloseTest : public StartupTest {
 protected:
  // A recording has ended with "Shutdown (forced)" and its countdown runs; then the main window
  // is closed. `next` runs a moment later, if the program still runs then.
  void CloseTheMainWindowDuringTheCountdown(const std::function<void(frmShutdown&)>& next) {
    QTimer::singleShot(0, [this, next] {
      frmmain* main = LoadedWindow<frmmain>();
      ASSERT_TRUE(main != nullptr);
      // Index 4 is the forced shutdown: the tests below expect "poweroff forced" among the power
      // calls and ExitModeNorm=4 in the settings file.
      main->recordNow->cbExitModeNorm->setCurrentIndex(4);
      // The countdown window is made when the exit action asks for it.
      emit program->events.ShutdownCountdownRequested(false);
      frmShutdown* shutdown = LoadedWindow<frmShutdown>();
      ASSERT_TRUE(shutdown != nullptr && shutdown->isVisible());
      main->close();
      mainClosed = !main->isVisible();
      // The delay gives the loop time to end if closing the main window were to end it. With the
      // countdown window as context, the call is dropped when that window is destroyed, and
      // countdownShownAfterClose stays false.
      QTimer::singleShot(10, shutdown, [this, shutdown, next] {
        countdownShownAfterClose = shutdown->isVisible() && shutdown->tmrShutdown->isActive();
        next(*shutdown);
      });
    });
    RunProgram(*program, {});
  }

  // Both flags start as false, so a step that is not reached shows up as a failed expectation
  // after the run.
  bool mainClosed = false;
  bool countdownShownAfterClose = false;
};

TEST_F(CountdownAfterCloseTest, ClosingTheMainWindowLeavesTheCountdownToItsPowerOff) {
  CloseTheMainWindowDuringTheCountdown([this](frmShutdown& shutdown) {
    // Thirty timeouts are delivered by hand, so the test does not wait thirty real seconds. They
    // go through the meta-object because QTimer's timeout is a private signal that cannot be
    // emitted from outside.
    for (int second = 0; second < 30; ++second) {
      QMetaObject::invokeMethod(shutdown.tmrShutdown, "timeout");
    }
    // The system's shutdown ends the program.
    emit fakes.closeRequests.closeRequested();
  });
  EXPECT_TRUE(mainClosed);
  EXPECT_TRUE(countdownShownAfterClose);
  EXPECT_EQ(fakes.power.calls.count(QStringLiteral("poweroff forced")), 1)
      << fakes.power.calls.join('|').toStdString();
  // The main window's closing wrote the settings.
  EXPECT_TRUE(FileLines(program->paths.SettingsFile).contains(QStringLiteral("ExitModeNorm=4")));
  // The wake-up's line before the power-off, then the two closing lines.
  const QStringList log = FileLines(program->paths.LogFile);
  ASSERT_EQ(log.size(), 3) << log.join('|').toStdString();
  EXPECT_TRUE(log[0].endsWith(QStringLiteral("No wake-up: no recording is scheduled")));
}

TEST_F(StartupTest, AnOutsideRequestToEndEndsTheCountdownToo) {
  bool stillRunning = false;
  QTimer::singleShot(0, [&] {
    emit program->events.ShutdownCountdownRequested(false);
    emit fakes.closeRequests.closeRequested();
    // Fires only if the loop is still running 50 ms later and the countdown window still exists,
    // so a request that merely hid the window would be noticed.
    QTimer::singleShot(50, LoadedWindow<frmShutdown>(), [&] { stillRunning = true; });
  });
  RunProgram(*program, {});
  EXPECT_FALSE(stillRunning);
  // Just the two closing lines. The wake-up line that precedes a power-off is absent, because the
  // countdown did not get that far.
  EXPECT_EQ(FileLines(program->paths.LogFile).size(), 2);
  EXPECT_TRUE(fakes.power.calls.isEmpty()) << fakes.power.calls.join('|').toStdString();
}

TEST_F(CountdownAfterCloseTest, OnlyCancelStopsItAndThenTheProgramEnds) {
  CloseTheMainWindowDuringTheCountdown([](frmShutdown& shutdown) {
    // Ten of the thirty timeouts, so the countdown is cancelled with twenty left.
    for (int second = 0; second < 10; ++second) {
      QMetaObject::invokeMethod(shutdown.tmrShutdown, "timeout");
    }
    // No close request follows. Cancel itself has to end the program, otherwise RunProgram would
    // not return.
    shutdown.cmdCancel->click();
  });
  EXPECT_TRUE(countdownShownAfterClose);
  EXPECT_FALSE(fakes.power.calls.contains(QStringLiteral("poweroff forced")));
  EXPECT_FALSE(fakes.power.calls.contains(QStringLiteral("poweroff")));
  EXPECT_EQ(FileLines(program->paths.LogFile).size(), 2);
}

}  // namespace
}  // namespace orvex

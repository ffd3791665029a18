/*
 * Sends power messages to the main window's hook and checks the answer, the note in SuspendPending
 * and what the main timer makes of it. A suspend request is refused at once and noted; a later
 * tick of the main timer, with no recording running, sets HibernateOnExit and closes the window.
 * With the veto setting on and the media server running, the request is refused with a message and
 * the note is dropped. The hook and the hold on sleep begin with the load and end with the close,
 * and the last test follows that order through a whole program run.
 */
#include "windows/power/suspend_requests.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "platform/power_requests.h"
#include "support/program_fixture.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/app/startup.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/recorder_window_fixture.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using platform::kBroadcastQueryDeny;
using platform::kPbtApmQuerySuspend;
using platform::kPwrFail;
using platform::kPwrOk;
using platform::kPwrSuspendRequest;
using platform::kWmPower;
using platform::kWmPowerBroadcast;
using testing::RecorderWindowTest;
using testing::Runs;

// These are the entries that the fake notes for a hold: the word hold, the holder's name, and
// after the colon the reason, which the fake also offers as heldReason.
const QString kHoldIdle =
    QStringLiteral("hold Orvex Start: Serves suspend requests after a recording");
const QString kHoldRecording = QStringLiteral("hold Orvex Start: Recording TV");
const QString kVetoed = QStringLiteral("Suspend rejected, because MediaMVP is running.");

// Query passes a message in as the system would and returns the answer, which goes through the
// window's procedure while the hook is in place.
class SuspendRequestTest : public RecorderWindowTest {
 protected:
  std::intptr_t Query(std::uint32_t message, std::uintptr_t wParam) {
    return fakes.powerRequests.Send(message, wParam);
  }
};

TEST_F(SuspendRequestTest, TheLoadHooksAndHoldsSleepOffTheCloseLetsGo) {
  EXPECT_FALSE(fakes.powerRequests.IsHooked());
  Load();
  EXPECT_TRUE(fakes.powerRequests.IsHooked());
  // The saved procedure is set only while the hook is in place. The close has to empty it, as the
  // check further down shows.
  EXPECT_TRUE(main->SavedWindowProc);
  EXPECT_EQ(fakes.powerRequests.calls, QStringList{kHoldIdle});

  ASSERT_TRUE(CloseMain());
  EXPECT_FALSE(fakes.powerRequests.IsHooked());
  EXPECT_FALSE(main->SavedWindowProc);
  EXPECT_EQ(fakes.powerRequests.calls, (QStringList{kHoldIdle, "release"}));
  // Unhooked, the system's own procedure grants again and nothing is noted.
  EXPECT_EQ(Query(kWmPower, kPwrSuspendRequest), kPwrOk);
  EXPECT_FALSE(program->power.SuspendPending);
}

TEST_F(SuspendRequestTest, AQueryDuringARecordingIsRefusedAtOnceAndServedAfterIt) {
  Load();
  // The recording program runs until the test finishes it, so the query surely arrives in the
  // middle of a recording.
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  QSignalSpy unloaded(main, &frmmain::unloaded);
  std::intptr_t answer = 0;
  QString reasonWhileRecording;
  bool pendingAtOnce = false;
  // The block runs inside the click below, while the recording is going on. It has to finish the
  // program itself, or the click would not return.
  DuringRecording([&] {
    reasonWhileRecording = fakes.powerRequests.heldReason;
    answer = Query(kWmPowerBroadcast, kPbtApmQuerySuspend);
    pendingAtOnce = program->power.SuspendPending;
    // The main timer leaves it for after the recording.
    main->tmrMain_Timer();
    QApplication::processEvents();
    fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
  });

  main->recordNow->cmdStartNoLimit->click();

  EXPECT_EQ(answer, kBroadcastQueryDeny);
  EXPECT_TRUE(pendingAtOnce);
  EXPECT_EQ(reasonWhileRecording, QStringLiteral("Recording TV"));
  // The recording's hold takes the place of the idle one and the idle one comes back afterwards.
  // No release stands between them, so sleep is held off without a gap.
  EXPECT_EQ(fakes.powerRequests.calls, (QStringList{kHoldIdle, kHoldRecording, kHoldIdle}));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  QApplication::processEvents();
  EXPECT_EQ(unloaded.count(), 0);
  EXPECT_FALSE(program->power.HibernateOnExit);

  // The first tick after the recording serves the note: the hibernate request is set at once,
  // while the close is posted and needs the event loop.
  main->tmrMain_Timer();
  EXPECT_TRUE(program->power.HibernateOnExit);
  QApplication::processEvents();
  EXPECT_EQ(unloaded.count(), 1);
  EXPECT_FALSE(fakes.powerRequests.IsHooked());
}

TEST_F(SuspendRequestTest, WithTheVetoTheQueryIsRefusedWithTheMessageAndNothingElse) {
  Load("MediaMVPNotSuspend=1\r\n");
  ASSERT_TRUE(forms.settings()->chkMediaMVPNotSuspend->isChecked());
  QSignalSpy unloaded(main, &frmmain::unloaded);
  program->power.MediaMvpRunning = true;
  // Set beforehand to show that the veto also drops a request noted earlier. If it stayed, the
  // next tick would hibernate the PC after all.
  program->power.SuspendPending = true;

  EXPECT_EQ(Query(kWmPower, kPwrSuspendRequest), kPwrFail);
  EXPECT_FALSE(program->power.SuspendPending);
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kVetoed});

  // The main timer would see the server anew; keep it running there.
  fakes.processes.runningPrograms = {QStringLiteral("mvpmedia.exe")};
  main->tmrMain_Timer();
  QApplication::processEvents();
  EXPECT_EQ(unloaded.count(), 0);
  EXPECT_FALSE(program->power.HibernateOnExit);
  EXPECT_TRUE(fakes.power.calls.isEmpty());
}

TEST_F(SuspendRequestTest, TheVetoNeedsTheSettingAsWellAsTheServer) {
  Load();
  // Only the server runs and the veto is not switched on, so the request is noted as usual and no
  // message appears.
  program->power.MediaMvpRunning = true;
  EXPECT_EQ(Query(kWmPower, kPwrSuspendRequest), kPwrFail);
  EXPECT_TRUE(program->power.SuspendPending);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(SuspendRequestTest, TheWindowMayCloseWhileTheVetoMessageIsOpen) {
  Load("MediaMVPNotSuspend=1\r\n");
  program->power.MediaMvpRunning = true;
  // Closing the window from within the message takes the hook away while the query is still being
  // answered. The handler must still return its refusal after that.
  fakes.dialogs.onMessage = [this](const platform::MessageBoxRequest&) { main->close(); };
  EXPECT_EQ(Query(kWmPower, kPwrSuspendRequest), kPwrFail);
  EXPECT_FALSE(fakes.powerRequests.IsHooked());
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kVetoed});
}

TEST_F(SuspendRequestTest, OtherMessagesGoOnToTheSavedProcedure) {
  Load();
  int savedCalls = 0;
  main->SavedWindowProc = [&](std::uint32_t message, std::uintptr_t wParam) -> std::intptr_t {
    ++savedCalls;
    // The result is built from both arguments, so the checks below show that the message and its
    // parameter arrive unchanged and that the answer comes back as it is.
    return static_cast<std::intptr_t>(message * 10 + wParam);
  };
  // The message alone does not make a suspend request. With another parameter, even kWmPower goes
  // to the saved procedure and leaves no note.
  EXPECT_EQ(Query(kWmPower, 0), static_cast<std::intptr_t>(kWmPower * 10));
  EXPECT_EQ(Query(kWmPowerBroadcast, 1), static_cast<std::intptr_t>(kWmPowerBroadcast * 10 + 1));
  EXPECT_EQ(Query(0x0010, 0), 0x0010 * 10);
  EXPECT_EQ(savedCalls, 3);
  EXPECT_FALSE(program->power.SuspendPending);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

// The whole run: the refused suspend ends the program and hibernates the PC, after the hold on
// sleep is gone, so that the program's own inhibitor does not stand in the way.
class SuspendRunTest : public testing::ProgramFixture {};

TEST_F(SuspendRunTest, ARefusedSuspendEndsInHibernationAfterTheHoldIsReleased) {
  // Starts as true so that the check at the end fails if the hibernation never takes place.
  bool hookedWhileHibernating = true;
  fakes.power.whileAsleep = [&] { hookedWhileHibernating = fakes.powerRequests.IsHooked(); };
  std::intptr_t answer = 0;
  // Waits for the event loop that RunProgram starts, as there is no main window before that. The
  // window is then looked up among the top-level widgets, and its timer handler is called directly
  // instead of waiting for a tick.
  QTimer::singleShot(0, [&] {
    answer = fakes.powerRequests.Send(kWmPower, kPwrSuspendRequest);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* main = qobject_cast<frmmain*>(widget)) main->tmrMain_Timer();
    }
  });
  RunProgram(*program, {});
  EXPECT_EQ(answer, kPwrFail);
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "hibernate"}));
  EXPECT_FALSE(hookedWhileHibernating);
  EXPECT_EQ(fakes.powerRequests.calls, (QStringList{kHoldIdle, "release"}));
}

}  // namespace
}  // namespace orvex

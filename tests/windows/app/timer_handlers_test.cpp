/*
 * Calls the main window's timer handlers directly, so that one call stands for one tick and no
 * test has to wait for real seconds to pass. Recording() puts the recorder into the state of one
 * kind of recording and starts the seconds timer; the test then ticks and reads back the limit
 * fields, RemainingSeconds, the timers and the fake processes. tmrSecond_Timer is tested for the
 * countdown, tmrMain_Timer for the LED, the media server, the panel's start request and a pending
 * suspend. The limit fields and the clock must be set before a tick, because the tick works from
 * them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/recording/record_now_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex::testing {
namespace {

// Limited, OneTouch and Scheduled each set the recorder flag of the same name in Recording().
// Unlimited sets none of the three, only Recording.
enum class Kind { Unlimited, Limited, OneTouch, Scheduled };

class TimerTest : public WindowsFixture {
 protected:
  void SetUp() override {
    LoadMain();
    main = forms.main;
  }
  // Clears the recorder so that the fixture is taken down without a recording marked as running.
  void TearDown() override { program->recording.recorder = {}; }

  // What the recorder has set up when a recording of the kind runs.
  void Recording(Kind kind) {
    // The four flags are all assigned, so a second call with another kind leaves nothing of the
    // first behind. The tests that loop over several kinds rely on this.
    RecorderState& recorder = program->recording.recorder;
    recorder.Recording = true;
    recorder.Limited = kind == Kind::Limited;
    recorder.OneTouch = kind == Kind::OneTouch;
    recorder.Scheduled = kind == Kind::Scheduled;
    // Started so that a test can see whether the handler switches it off. The ticks themselves are
    // direct calls.
    main->tmrSecond->start();
  }

  // Looks for the stop command among the command lines the fake processes recorded. The leading
  // space makes "-stopr" match only as an argument of its own at the end of the line.
  bool StopCommandStarted() const {
    for (const QString& line : fakes.processes.commandLines) {
      if (line.endsWith(QStringLiteral(" -stopr"))) return true;
    }
    return false;
  }

  frmmain* main = nullptr;
};

TEST_F(TimerTest, TimersRunAsTheWindowNeedsThem) {
  EXPECT_EQ(main->tmrMain->interval(), 1000);
  EXPECT_FALSE(main->tmrMain->isActive());
  EXPECT_FALSE(main->tmrSecond->isActive());
  EXPECT_EQ(main->tmr100->interval(), 100);
  EXPECT_TRUE(main->tmr100->isActive());
  EXPECT_TRUE(main->tmrMBM->isActive());
  // Loading the window leaves the main timer off, unlike the 100 ms timer. It runs only between
  // EnableMainTimer and DisableMainTimer.
  program->EnableMainTimer();
  EXPECT_TRUE(main->tmrMain->isActive());
  program->DisableMainTimer();
  EXPECT_FALSE(main->tmrMain->isActive());
}

TEST_F(TimerTest, OneTouchRecordingIsStoppedWhenTheCountdownGoesFromOneToZero) {
  main->recordNow->limit.optDuration->setChecked(true);
  main->recordNow->limit.edDuration->setText(QStringLiteral("2"));
  Recording(Kind::OneTouch);
  // The first tick goes from 2 to 1 and must leave the timer on and the recorder alone. Only the
  // second tick, from 1 to 0, stops the timer and sends the stop command.
  main->tmrSecond_Timer();
  EXPECT_EQ(program->recording.RemainingSeconds, 1);
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("1"));
  EXPECT_TRUE(main->tmrSecond->isActive());
  EXPECT_FALSE(StopCommandStarted());

  main->tmrSecond_Timer();
  EXPECT_EQ(program->recording.RemainingSeconds, 0);
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("0"));
  EXPECT_EQ(main->recordNow->limit.edDurationM->text(), QStringLiteral("0.00"));
  EXPECT_FALSE(main->tmrSecond->isActive());
  EXPECT_TRUE(StopCommandStarted());
}

TEST_F(TimerTest, LimitedAndScheduledRecordingsOnlyCountDown) {
  // A scheduled recording counts in the schedule frame's fields and a limited one in those of the
  // record-now frame, so the fields to watch are picked by kind.
  for (const Kind kind : {Kind::Limited, Kind::Scheduled}) {
    main->schedule->limit.optDuration->setChecked(true);
    main->recordNow->limit.optDuration->setChecked(true);
    QLineEdit* seconds = kind == Kind::Scheduled ? main->schedule->limit.edDuration
                                                 : main->recordNow->limit.edDuration;
    QLineEdit* minutes = kind == Kind::Scheduled ? main->schedule->limit.edDurationM
                                                 : main->recordNow->limit.edDurationM;
    seconds->setText(QStringLiteral("1"));
    Recording(kind);
    main->tmrSecond_Timer();
    EXPECT_EQ(program->recording.RemainingSeconds, 0);
    EXPECT_EQ(seconds->text(), QStringLiteral("0"));
    EXPECT_EQ(minutes->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(main->tmrSecond->isActive());
  }
  // Checked once after both kinds: reaching zero ended the countdown, but no stop command was
  // sent, in contrast to the one-touch recording.
  EXPECT_FALSE(StopCommandStarted());
}

TEST_F(TimerTest, MinutesShowTheRemainingSecondsWithTwoDecimals) {
  main->recordNow->limit.optDuration->setChecked(true);
  main->recordNow->limit.edDuration->setText(QStringLiteral("91"));
  Recording(Kind::Limited);
  // 91 seconds become 90, and 90 / 60 is shown as 1.50, in the minutes field and in the caption of
  // the start button alike.
  main->tmrSecond_Timer();
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("90"));
  EXPECT_EQ(main->recordNow->limit.edDurationM->text(), QStringLiteral("1.50"));
  EXPECT_EQ(main->recordNow->cmdStart->text(), QStringLiteral("&Record 1.50 minutes"));
}

TEST_F(TimerTest, StopTimeModeCountsTheSecondsToTheStop) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 0, 0)));
  main->recordNow->limit.optStopAt->setChecked(true);
  main->recordNow->limit.edRecEndHour->setText(QStringLiteral("19"));
  main->recordNow->limit.edRecEndMin->setText(QStringLiteral("01"));
  main->recordNow->limit.edRecEndSec->setText(QStringLiteral("30"));
  Recording(Kind::Limited);
  // From 19:00:00 to 19:01:30 there are 90 seconds. The tick takes one off, leaving 89, and 89 /
  // 60 = 1.483 is shown as 1.48.
  main->tmrSecond_Timer();
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("89"));
  EXPECT_EQ(main->recordNow->limit.edDurationM->text(), QStringLiteral("1.48"));
}

TEST_F(TimerTest, ScheduledStopTimeModeCountsDownFromNowToTheStop) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 0, 0)));
  main->schedule->limit.optStopAt->setChecked(true);
  main->schedule->edHour->setText(QStringLiteral("19"));
  main->schedule->edMin->setText(QStringLiteral("00"));
  main->schedule->limit.edRecEndHour->setText(QStringLiteral("19"));
  main->schedule->limit.edRecEndMin->setText(QStringLiteral("01"));
  main->schedule->limit.edRecEndSec->setText(QStringLiteral("30"));
  Recording(Kind::Scheduled);
  main->tmrSecond_Timer();
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("89"));
  // The rest is worked out again from the clock at each tick: 19:01:30 minus 19:00:01 is 89, less
  // one is 88, and 88 / 60 = 1.467 is shown as 1.47.
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 0, 1)));
  main->tmrSecond_Timer();
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("88"));
  EXPECT_EQ(program->recording.RemainingSeconds, 88);
  EXPECT_EQ(main->schedule->limit.edDurationM->text(), QStringLiteral("1.47"));
  // The clock jumps 88 seconds for a single tick. One second is left to the stop, less one is 0,
  // so the countdown ends here. Merely decrementing the field would have given 87.
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 1, 29)));
  main->tmrSecond_Timer();
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("0"));
  EXPECT_FALSE(main->tmrSecond->isActive());
  // The task's own start and stop are untouched.
  EXPECT_EQ(main->schedule->edHour->text(), QStringLiteral("19"));
  EXPECT_EQ(main->schedule->limit.edRecEndMin->text(), QStringLiteral("01"));
}

TEST_F(TimerTest, SwitchingOnARunningMainTimerKeepsItsPhase) {
  program->EnableMainTimer();
  ASSERT_TRUE(main->tmrMain->isActive());
  // After 300 ms of the 1000 ms interval about 700 ms remain. The limit of 900 tells this apart
  // from a restarted timer and leaves room for a slow machine.
  QTest::qWait(300);
  program->EnableMainTimer();
  EXPECT_TRUE(main->tmrMain->isActive());
  // Restarted, it would have its whole second ahead again.
  EXPECT_LT(main->tmrMain->remainingTime(), 900);
  // Switching off and on again, by contrast, does begin a new full second.
  program->DisableMainTimer();
  program->EnableMainTimer();
  EXPECT_GT(main->tmrMain->remainingTime(), 900);
  program->DisableMainTimer();
}

TEST_F(TimerTest, CountdownStandsStillWithoutAPositiveNumberOrALimit) {
  // The first four cases have no positive number in the field. The last two have a valid 100, but
  // one recording is unlimited and in the other case nothing is recorded.
  const struct {
    const char* seconds;
    Kind kind;
    bool recording;
  } kCases[] = {{"abc", Kind::OneTouch, true},  {"", Kind::OneTouch, true},
                {"0", Kind::OneTouch, true},    {"-5", Kind::Limited, true},
                {"100", Kind::Unlimited, true}, {"100", Kind::Limited, false}};
  main->recordNow->limit.optDuration->setChecked(true);
  for (const auto& c : kCases) {
    main->recordNow->limit.edDuration->setText(QLatin1String(c.seconds));
    // A value that does not fit any of the cases, so it survives only if the tick leaves the
    // minutes field unwritten.
    main->recordNow->limit.edDurationM->setText(QStringLiteral("7"));
    Recording(c.kind);
    // Recording() has just set this flag to true; the last case needs it false while the seconds
    // timer runs.
    program->recording.recorder.Recording = c.recording;
    main->tmrSecond_Timer();
    EXPECT_EQ(main->recordNow->limit.edDuration->text(), QLatin1String(c.seconds)) << c.seconds;
    EXPECT_EQ(main->recordNow->limit.edDurationM->text(), QStringLiteral("7")) << c.seconds;
    EXPECT_TRUE(main->tmrSecond->isActive()) << c.seconds;
  }
  EXPECT_FALSE(StopCommandStarted());
}

TEST_F(TimerTest, LedBlinksWhileRecording) {
  Recording(Kind::Unlimited);
  main->tmrMain_Timer();
  EXPECT_EQ(program->panel.LedBlinkPhase, 1);
  main->tmrMain_Timer();
  EXPECT_EQ(program->panel.LedBlinkPhase, 0);
  program->recording.recorder.Recording = false;
  // The phase is 0 before this tick. Another flip would make it 1, so 0 shows that the blinking
  // has ended with the recording.
  main->tmrMain_Timer();
  EXPECT_EQ(program->panel.LedBlinkPhase, 0);
}

TEST_F(TimerTest, MediaServerLabelFollowsTheServer) {
  main->frontPanel->lblMVP->show();
  // Label and flag both claim a running server while the fake process list is empty, so the tick
  // has to look for itself and correct both.
  program->power.MediaMvpRunning = true;
  main->tmrMain_Timer();
  EXPECT_FALSE(main->frontPanel->lblMVP->isVisible());
  EXPECT_FALSE(program->power.MediaMvpRunning);
}

// Idle and without the veto nothing reads the answer: the label follows every tenth tick. A
// recording (its exit action) or the veto (a suspend request) needs it at every tick.
TEST_F(TimerTest, TheMediaServerIsLookedForAsOftenAsItsAnswerIsUsed) {
  // This first tick looks for the server before it is listed. The nine ticks of the loop do not
  // look again, and the one after them, the tenth since the last look, finds it.
  main->tmrMain_Timer();
  fakes.processes.runningPrograms = {QStringLiteral("mvpmedia.exe")};
  for (int tick = 1; tick < 10; ++tick) main->tmrMain_Timer();
  EXPECT_FALSE(program->power.MediaMvpRunning);
  main->tmrMain_Timer();
  EXPECT_TRUE(program->power.MediaMvpRunning);
  // isHidden tells the label's own state. isVisible would also require its parents to be on
  // screen.
  EXPECT_FALSE(main->frontPanel->lblMVP->isHidden());

  // The last look was one tick ago, so the next regular one is far off. That the server's end is
  // noticed at once is due to the recording.
  fakes.processes.runningPrograms.clear();
  Recording(Kind::Unlimited);
  main->tmrMain_Timer();
  EXPECT_FALSE(program->power.MediaMvpRunning);
  program->recording.recorder.Recording = false;

  // Nothing is being recorded any more, and the tenth tick is still not due. Only the veto can
  // make this tick look.
  forms.settings()->chkMediaMVPNotSuspend->setChecked(true);
  fakes.processes.runningPrograms = {QStringLiteral("mvpmedia.exe")};
  main->tmrMain_Timer();
  EXPECT_TRUE(program->power.MediaMvpRunning);
}

TEST_F(TimerTest, PanelStartRequestWaitsForTheRecordingToEnd) {
  program->panel.lcd.LcdInUse = true;
  program->panel.PanelStartRequest = true;
  Recording(Kind::Limited);
  // The request must survive a tick during the recording, or the start asked for at the panel
  // would be lost.
  main->tmrMain_Timer();
  EXPECT_TRUE(program->panel.PanelStartRequest);

  program->recording.recorder = {};
  main->tmrMain_Timer();
  EXPECT_FALSE(program->panel.PanelStartRequest);
  // Without a recording tool the start stops at its first check.
  EXPECT_EQ(fakes.dialogs.MessageTexts().size(), 1);
}

TEST_F(TimerTest, PanelStartRequestNeedsTheLcd) {
  program->panel.PanelStartRequest = true;
  main->tmrMain_Timer();
  // The request is neither carried out nor discarded; it stays pending.
  EXPECT_TRUE(program->panel.PanelStartRequest);
}

TEST_F(TimerTest, PendingSuspendClosesAndHibernatesAfterTheRecording) {
  QSignalSpy unloaded(main, &frmmain::unloaded);
  program->power.SuspendPending = true;
  Recording(Kind::Limited);
  main->tmrMain_Timer();
  // Delivers a close that might have been queued, so that the count of zero below means that none
  // was requested.
  QApplication::processEvents();
  EXPECT_FALSE(program->power.HibernateOnExit);
  EXPECT_EQ(unloaded.count(), 0);

  program->recording.recorder = {};
  main->tmrMain_Timer();
  // The tick sets the flag at once but only queues the closing: unloaded is not emitted until the
  // events are processed, after the handler has returned.
  EXPECT_TRUE(program->power.HibernateOnExit);
  EXPECT_EQ(unloaded.count(), 0);
  QApplication::processEvents();
  EXPECT_EQ(unloaded.count(), 1);
}

}  // namespace
}  // namespace orvex::testing

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "core/numbers.h"
#include "platform/clock.h"
#include "program/program.h"
#include "windows/app/main_window.h"
#include "windows/extras/sensor_readout_handlers.h"
#include "windows/panel/front_panel.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/power/exit_actions.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/missed_recordings_handlers.h"
#include "windows/scheduling/schedule_frame.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace orvex {

namespace {
// While no answer of the media-server check is used, the label alone follows the server, this
// many ticks apart.
constexpr int kMediaMvpLabelTicks = 10;
}  // namespace

void frmmain::ConnectTimerHandlers() {
  connect(tmrMain, &QTimer::timeout, this, &frmmain::tmrMain_Timer);
  connect(tmrSecond, &QTimer::timeout, this, &frmmain::tmrSecond_Timer);
  connect(tmr100, &QTimer::timeout, this, &frmmain::tmr100_Timer);
  connect(tmrMBM, &QTimer::timeout, this, &frmmain::tmrMBM_Timer);
}

void frmmain::tmrMain_Timer() {
  // The answer is read by the exit action when a recording ends and by the refusal of a suspend
  // request under the veto; only then must it be at most a tick old.
  const RecorderState& running = program_.recording.recorder;
  const bool answerUsed =
      running.Recording || running.StartInProgress || program_.options.MediaServerVeto();
  if (answerUsed || mediaMvpTicks_ == 0) {
    const bool mediaMvpRunning = IsMediaMvpRunning(program_);
    frontPanel->lblMVP->setVisible(mediaMvpRunning);
    program_.power.MediaMvpRunning = mediaMvpRunning;
  }
  mediaMvpTicks_ = (mediaMvpTicks_ + 1) % kMediaMvpLabelTicks;

  ReadTaskJobs(program_);
  // One reading of the local time serves the tick; the files read for a changed job list may
  // take long enough for the clock to be read again.
  QDateTime now = program_.services.clock.Now();
  FindNextRecordings(program_, now);
  if (missedRecordings_->CheckJobList()) now = program_.services.clock.Now();
  ShowStatusScreen(program_, now);

  // A start still in its checks or its questions counts as a recording: it must not be joined
  // by a second one nor lose its window.
  const RecorderState& recorder = program_.recording.recorder;
  if (recorder.Recording) {
    if (program_.panel.LedBlinkPhase == 1) {
      program_.panel.LedBlinkPhase = 0;
      LedOff(program_);
    } else {
      program_.panel.LedBlinkPhase = 1;
      LedOn(program_);
    }
  } else if (!recorder.StartInProgress && program_.panel.lcd.LcdInUse &&
             program_.panel.PanelStartRequest) {
    // The recording runs inside this call; later ticks see it running and start nothing.
    program_.panel.PanelStartRequest = false;
    // Qt fires no timer again while its own slot runs; restarted, it ticks on during the recording.
    tmrMain->start();
    recordNow->cmdStart_Click();
  }

  if (!recorder.Recording && !recorder.StartInProgress && program_.power.SuspendPending) {
    program_.power.HibernateOnExit = true;
    // Posted, as the system's close message would be: the close runs after this tick.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

void frmmain::tmrSecond_Timer() {
  const RecorderState& recorder = program_.recording.recorder;
  QLineEdit* secondsField = nullptr;
  QLineEdit* minutesField = nullptr;
  if (recorder.Scheduled) {
    // The stop time is fixed, so what is left runs from now to it, not from the task's start.
    if (schedule->limit.optDuration->isChecked()) {
      schedule->StopFromDuration();
    } else {
      schedule->DurationFromNowToStop();
    }
    secondsField = schedule->limit.edDuration;
    minutesField = schedule->limit.edDurationM;
  } else {
    if (recordNow->limit.optDuration->isChecked()) {
      recordNow->StopFromDuration();
    } else {
      recordNow->DurationFromStop();
    }
    secondsField = recordNow->limit.edDuration;
    minutesField = recordNow->limit.edDurationM;
  }
  program_.recording.RemainingSeconds = IntegerValue(secondsField->text());

  if (IntegerValue(secondsField->text()) <= 0) return;
  if (!recorder.Limited && !recorder.OneTouch && !recorder.Scheduled) return;
  if (!recorder.Recording) return;

  const int before = program_.recording.RemainingSeconds--;
  if (before == 1) {
    tmrSecond->stop();
    // Limited and scheduled recordings end by the limit the tool was given.
    if (recorder.OneTouch) recordNow->StopRecording();
  }

  secondsField->setText(QString::number(program_.recording.RemainingSeconds));
  minutesField->setText(FormatTwoDecimals(program_.recording.RemainingSeconds / 60.0));
}

void frmmain::tmr100_Timer() {
  PollPanelButtons(program_, *frontPanel->lblButton, *whatToRecord->cbChannel,
                   [this] { recordNow->StepDuration(); });
}

void frmmain::tmrMBM_Timer() { ReadSensorTick(program_); }

}  // namespace orvex

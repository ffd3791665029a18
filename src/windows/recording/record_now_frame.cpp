/*
 * Carries a recording started by hand from the button press to its last log line. A start button
 * sets the recording kind, then RunOrvex_Init gathers the request from the two frames, checks it
 * and passes the joined parameters to RunOrvex, which starts the tool and waits for its end.
 * Window events go on during that wait, so Stop, the one-touch steps and EndSession run nested
 * inside it and reach it through RecorderState and the session members. LogRecordingEnd reports
 * the result. The kind flags must stay set until RunOrvex_Init returns; the click handlers then go
 * back to Unlimited.
 */
#include "windows/recording/record_now_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/named_mutex.h"
#include "platform/processes.h"
#include "program/program.h"
#include "rules/recording/catalogue.h"
#include "rules/recording/command_line.h"
#include "rules/recording/direct_duration_steps.h"
#include "rules/recording/preset_name.h"
#include "widgets/emphasis.h"
#include "widgets/up_down.h"
#include "windows/common/form_pieces.h"
#include "windows/recording/field_events.h"
#include "windows/recording/what_to_record_frame.h"

namespace orvex {

namespace {
// Instances detect one another through this name, so they must all use the same one.
const QString kRecordingMutexName = QStringLiteral("OrvexStartRec");
const QString kCannotExecute = QStringLiteral("Can't execute Orvex");
const QString kAnotherInstance =
    QStringLiteral("Another instance of OrvexStart is already recording.");
// How long the end of the session waits for a stopped recording to end.
constexpr int kSessionEndWaitMs = 10'000;

// OneTouch is asked first and wins if Limited is set as well, the same precedence
// UpdateRecordingControls gives the indicators.
RecordingMode ModeOf(const RecorderState& recorder) {
  if (recorder.OneTouch) return RecordingMode::OneTouch;
  if (recorder.Limited) return RecordingMode::Limited;
  return RecordingMode::Unlimited;
}

// StartInProgress for the whole of RunOrvex_Init, whichever way it returns.
class StartInProgressScope {
 public:
  // Remembers the earlier value instead of assuming false, so a scope opened inside another leaves
  // the flag set for the outer one.
  explicit StartInProgressScope(RecorderState& recorder)
      : recorder_(recorder), outer_(recorder.StartInProgress) {
    recorder_.StartInProgress = true;
  }
  ~StartInProgressScope() { recorder_.StartInProgress = outer_; }
  StartInProgressScope(const StartInProgressScope&) = delete;
  StartInProgressScope& operator=(const StartInProgressScope&) = delete;

 private:
  RecorderState& recorder_;
  bool outer_;
};

QLabel* IndicatorLabel(const char* name, const QString& text) {
  auto* label = Named(new QLabel(QStringLiteral("\u25CF ") + text), name);
  Emphasise(*label, QColor(0xc0, 0x00, 0x00));
  return label;
}

// The ampersand makes R the button's shortcut. The minutes come as text, so the caption repeats
// what the field holds: "45" gives "Record 45 minutes".
QString RecordCaption(const QString& minutes) {
  return QStringLiteral("&Record ") + minutes + QStringLiteral(" minutes");
}
}  // namespace

RecordNowFrame::RecordNowFrame(Program& program, WhatToRecordFrame& what)
    : QGroupBox(tr("Record now")),
      limit("Direct", {"lbl25", "lbl26", "lbl27", "lbl28"}),
      program_(program),
      what_(what) {
  setObjectName(QStringLiteral("fr11"));
  cmdStartOTR = Named(new QPushButton(tr("&One-Touch")), "cmdStartOTR");
  // Has no caption yet; ConnectTimeFields supplies it from the minutes spinner.
  cmdStart = Named(new QPushButton, "cmdStart");
  cmdStartNoLimit = Named(new QPushButton(tr("Record &without limit")), "cmdStartNoLimit");
  cmdStop = Named(new QPushButton(tr("&Stop")), "cmdStop");
  cbExitModeNorm = Named(new QComboBox, "cbExitModeNorm");
  lblIndOTR = IndicatorLabel("lblIndOTR", tr("One-touch recording"));
  lblIndRecLim = IndicatorLabel("lblIndRecLim", tr("Recording with limit"));
  lblIndRec = IndicatorLabel("lblIndRec", tr("Recording without limit"));
  LayOut();

  ConnectTimeFields();
  connect(cmdStart, &QPushButton::clicked, this, &RecordNowFrame::cmdStart_Click);
  connect(cmdStartNoLimit, &QPushButton::clicked, this, &RecordNowFrame::cmdStartNoLimit_Click);
  connect(cmdStartOTR, &QPushButton::clicked, this, &RecordNowFrame::cmdStartOTR_Click);
  connect(cmdStop, &QPushButton::clicked, this, &RecordNowFrame::cmdStop_Click);
  // Binds a function, not a value, so the selection can be read at the time it is needed. The
  // function uses this frame and must not be called after the frame is gone.
  program_.options.ExitModeNorm.Bind([this] { return cbExitModeNorm->currentIndex(); });
}

// Its limit, what follows it, the four buttons and what is running.
void RecordNowFrame::LayOut() {
  auto* layout = new QGridLayout(this);
  limit.AddRows(*layout, 0);
  layout->addWidget(Caption("lbl29", tr("After recording:")), 2, 0);
  layout->addLayout(Row({cbExitModeNorm}), 2, 1);
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdStart, 0, 0);
  buttons->addWidget(cmdStartNoLimit, 0, 1);
  buttons->addWidget(cmdStartOTR, 1, 0);
  buttons->addWidget(cmdStop, 1, 1);
  layout->addLayout(buttons, 3, 0, 1, 2);
  auto* indicators = new QHBoxLayout;
  indicators->addWidget(lblIndOTR);
  indicators->addWidget(lblIndRecLim);
  indicators->addWidget(lblIndRec);
  indicators->addStretch(1);
  layout->addLayout(indicators, 4, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // Row 5 is empty and takes the spare height, which keeps the rows above it together.
  layout->setRowStretch(5, 1);
}

void RecordNowFrame::ConnectTimeFields() {
  limit.Connect([this] { StopFromDuration(); }, [this] { DurationFromStop(); });
  OnChange(limit.edDurationM,
           [this] { cmdStart->setText(RecordCaption(limit.edDurationM->text())); });
  connect(limit.udnDurationM, &UpDown::MouseUp, this, [this] {
    // The seconds are written when the mouse button is released, while the caption already follows
    // each Change. 60LL makes the product 64-bit, so it cannot overflow an int; 90 minutes give
    // 5400.
    limit.edDuration->setText(QString::number(60LL * limit.udnDurationM->value()));
  });
  connect(limit.udnDurationM, &UpDown::Change, this, [this] {
    cmdStart->setText(RecordCaption(QString::number(limit.udnDurationM->value())));
  });
  cmdStart->setText(RecordCaption(QString::number(limit.udnDurationM->value())));
}

void RecordNowFrame::DurationFromStop() {
  const std::optional<QTime> stop = TimeOfDay(limit.StopFields());
  // Fields that give no valid time leave the duration as it was.
  if (!stop) return;
  const QTime now = WholeSeconds(program_.services.clock.Now().time());
  limit.ShowDurationSeconds(SecondsUntilNext(now, *stop));
}

// Adds to the full date and time and then keeps the time alone, so passing midnight needs no
// special case: 23:50:00 plus 1800 seconds shows 00:20:00.
void RecordNowFrame::StopFromDuration() {
  limit.ShowStop(
      program_.services.clock.Now().addSecs(IntegerValue(limit.edDuration->text())).time());
}

// The new length counts from RecStart, not from the moment of the press: for a start at 20:00:00
// and a step to 30 minutes, the field gets 1800 and the planned end is worked out from 20:00:00.
void RecordNowFrame::StepDuration() {
  const double minutes = NumberValue(limit.edDurationM->text());
  limit.edDurationM->setText(QString::number(NextDirectDurationMinutes(minutes)));
  limit.edDuration->setText(QString::number(IntegerValue(limit.edDurationM->text()) * 60));
  RecorderState& recorder = program_.recording.recorder;
  recorder.RecEnd = RecordingEnd(recorder.RecStart, IntegerValue(limit.edDuration->text()));
}

// The kind is set first because RunOrvex_Init reads it for the request. That call returns after
// the recording has ended or was refused, and only then may the kind change back.
void RecordNowFrame::cmdStart_Click() {
  RecorderState& recorder = program_.recording.recorder;
  SetRecordingKind(recorder, RecordingKind::Limited);
  RunOrvex_Init();
  SetRecordingKind(recorder, RecordingKind::Unlimited);
}

void RecordNowFrame::cmdStartNoLimit_Click() {
  SetRecordingKind(program_.recording.recorder, RecordingKind::Unlimited);
  RunOrvex_Init();
  SetRecordingKind(program_.recording.recorder, RecordingKind::Unlimited);
}

void RecordNowFrame::cmdStartOTR_Click() {
  RecorderState& recorder = program_.recording.recorder;
  // While recording the button is enabled only for a one-touch recording, whose length it steps.
  if (recorder.Recording) {
    StepDuration();
    return;
  }
  // Cleared before RunOrvex_Init copies the field into the request. Later presses lengthen the
  // recording through StepDuration, starting from these zero minutes.
  limit.edDuration->setText(QStringLiteral("0"));
  limit.udnDurationM->ShowValue(0);
  SetRecordingKind(recorder, RecordingKind::OneTouch);
  RunOrvex_Init();
  SetRecordingKind(recorder, RecordingKind::Unlimited);
}

void RecordNowFrame::cmdStop_Click() {
  // Set before the call, because StopRecording takes it back when the stop command cannot be
  // started; setting it afterwards would undo that.
  program_.power.SkipExitActionOnce = true;
  StopRecording();
}

// Expects the recording kind to be set already. A failed check returns early after its message
// box, with no tool started and no "Recording ended" in the log.
void RecordNowFrame::RunOrvex_Init() {
  const StartInProgressScope starting(program_.recording.recorder);
  const platform::Services& services = program_.services;
  const Options& options = program_.options;

  RecordingRequest request;
  request.Mode = ModeOf(program_.recording.recorder);
  request.SourceIndex = what_.cbSource->currentIndex();
  request.Channel = what_.cbChannel->currentText();
  request.Profile = what_.cbProfile->currentText();
  request.LimitSecs = limit.edDuration->text();
  request.AddParams = what_.edAddPar->text();
  request.ProgName = what_.edFilename->text();
  request.MultipleCards = options.MultipleCards();
  request.BoardIndex = what_.cbBoardMan->currentIndex();
  request.FileNameFormat = options.FileNameFormat();

  // The parameters are joined once every check has passed; the checks come in this order.
  if (request.SourceIndex == 0) {
    if (const std::optional<QString> problem = PresetNameProblem(request.Channel)) {
      services.dialogs.MessageBox(window(), PresetNotPassableText(request.Channel, *problem));
      return;
    }
  }
  // Comes before the profile check, which searches this same file.
  const QString iniFile = RecToolIni(program_.options.RecordingTool());
  if (!platform::files::Exists(iniFile)) {
    services.dialogs.MessageBox(
        window(), iniFile + QStringLiteral(" not found. Please, check the settings."));
    return;
  }

  if (!IsDefaultProfile(request.Profile)) {
    bool profileFound = false;
    {
      // The inner block ends the pause before the message box below can open, so the main timer is
      // not held up while the user reads it.
      const MainTimerPause pause(program_);
      profileFound = FileHasProfileSection(iniFile, request.Profile);
    }
    if (!profileFound) {
      services.dialogs.MessageBox(window(), QString(kProfileNotAvailableMessage));
      return;
    }
  }

  RecorderState& recorder = program_.recording.recorder;
  // Start and end are both in place before recordingTimesSet goes out, since its receivers show
  // them.
  recorder.RecStart = services.clock.Now().time();
  recorder.RecEnd = RecordingEnd(recorder.RecStart, IntegerValue(limit.edDuration->text()));

  emit recordingTimesSet();

  request.RecordFile =
      RecordFilePath(RecordingFolder(options.RecordingsFolder()), request, services.clock.Now());
  program_.recording.RecordFile = request.RecordFile;
  if (platform::files::Exists(request.RecordFile)) {
    if (services.dialogs.MessageBox(window(), OverwriteQuestion(platform::MessageIcon::Question)) !=
        platform::MessageAnswer::Yes)
      return;
    // The program may have begun to quit while the question was open.
    if (program_.app.AppQuitting) return;
  }
  request.ToolParams = BuildToolParams(request);

  {
    // This pause covers the log entry alone. It must be over before RunOrvex, whose wait lasts as
    // long as the recording and relies on timers running.
    const MainTimerPause pause(program_);
    program_.log.WriteLog((request.Mode == RecordingMode::OneTouch
                               ? QStringLiteral("One Touch Recording: ")
                               : QStringLiteral("Direct Recording: ")) +
                          request.ToolParams);
  }

  // RunOrvex returns when the recording is over, so the next scheduled recording is read as it
  // stands then, not as it stood at the start.
  LogRecordingEnd(RunOrvex(request.ToolParams));
  program_.log.WriteLog(QStringLiteral("Next scheduled Recording: ") +
                        NextRecordingText(program_.scheduling.nextRecording[0]));
  program_.log.WriteLog(QString());
}

std::optional<RecordingToolEnd> RecordNowFrame::RunOrvex(const QString& toolParams) {
  // A recording started now would only be stopped again by the close.
  if (program_.app.CloseRequested) return std::nullopt;
  if (!CheckRecordingMutex()) return RecordingToolEnd{0, {}, kAnotherInstance};

  platform::Processes& processes = program_.services.processes;
  platform::StartOptions options;
  // The tool's reason for a failure is its last line there; nothing else shows it to the user.
  options.captureErrorOutput = true;
  std::unique_ptr<platform::Process> process =
      processes.Start(program_.options.RecordingTool() + QLatin1Char(' ') + toolParams, options);
  if (!process) {
    program_.services.dialogs.MessageBox(window(), kCannotExecute);
    // This path leaves before the release that follows the wait, so the mutex has to be given back
    // here or later starts would be refused.
    ReleaseRecordingMutex();
    return RecordingToolEnd{0, {}, kCannotExecute};
  }

  RecorderState& recorder = program_.recording.recorder;
  // Set once the tool is really running, and before UpdateRecordingControls, which reads it to
  // enable Stop and show an indicator.
  recorder.Recording = true;
  UpdateRecordingControls();
  emit recordingStarted();
  if (what_.chkMinimize->isChecked()) window()->showMinimized();

  // Timers, the Stop button and the one-touch steps all run inside this wait. At the end of the
  // session it lasts until the stopped tool has ended, or the time for that has run out.
  processes.WaitForProcess(*process,
                           [this] { return sessionEnding_ && sessionEndDeadline_.hasExpired(); });
  // Exit code and error output must be read before the reset below destroys the process object.
  const RecordingToolEnd toolEnd{process->ExitCode(), process->ErrorOutput(), {}};
  process.reset();

  if (what_.chkMinimize->isChecked()) window()->showNormal();
  // The mutex is released, Recording cleared and the controls updated before recordingEnded is
  // emitted, so whatever runs on that signal finds the recorder idle.
  ReleaseRecordingMutex();
  recorder.Recording = false;
  UpdateRecordingControls();
  // The caller's kind flags are still set, so the exit action can tell a scheduled recording.
  emit recordingEnded();
  // Posted, so the close comes once the caller has logged the end.
  if (sessionEnding_) emit program_.events.CloseRequested();
  // A tool given up on at the end of the session is still running.
  if (toolEnd.exitCode == platform::Process::kStillActive) return std::nullopt;
  // A tool still running took the return above, as kStillActive would otherwise reach
  // LogRecordingEnd as an exit code and be reported as a failure.
  return toolEnd;
}

// A refusal is tested first because RunOrvex gives it exit code 0, which would otherwise pass for
// a normal end. Exit code 3, for example, is logged and shown as a warning. The closing line is
// written in every case, also when toolEnd is empty.
void RecordNowFrame::LogRecordingEnd(const std::optional<RecordingToolEnd>& toolEnd) {
  // The user has seen the refusal's message box already; the journal keeps it too.
  if (toolEnd && !toolEnd->refusal.isEmpty()) {
    program_.log.WriteLog(RecordingRefusedText(toolEnd->refusal));
  } else if (toolEnd && toolEnd->exitCode != 0) {
    const QString failure = RecordingFailedText(toolEnd->exitCode, toolEnd->errorOutput);
    program_.log.WriteLog(failure);
    platform::MessageBoxRequest notice;
    notice.text = failure;
    notice.icon = platform::MessageIcon::Warning;
    program_.services.dialogs.ShowNotice(window(), notice);
  }
  program_.log.WriteLog(QStringLiteral("Recording ended"));
}

void RecordNowFrame::EndSession() {
  if (!program_.recording.recorder.Recording) {
    window()->close();
    return;
  }
  // A repeated request changes nothing; otherwise it would push the deadline back and send a
  // second stop command.
  if (sessionEnding_) return;
  sessionEnding_ = true;
  // A default QDeadlineTimer already counts as expired, which is why the wait in RunOrvex tests
  // sessionEnding_ as well. The 10 seconds start before the stop command, so the time that command
  // takes is included.
  sessionEndDeadline_.setRemainingTime(kSessionEndWaitMs);
  program_.power.SkipExitActionOnce = true;
  StopRecording();
}

// Asks the tool to stop by running it a second time with its stop switch. The wait here is for
// that command, not for the recording, whose end RunOrvex handles once this nested call has
// returned.
void RecordNowFrame::StopRecording() {
  platform::Processes& processes = program_.services.processes;
  std::unique_ptr<platform::Process> stop =
      processes.Start(program_.options.RecordingTool() + QStringLiteral(" -stopr"));
  if (!stop) {
    // The recording goes on; its own end is to run the exit action after all.
    program_.power.SkipExitActionOnce = false;
    program_.services.dialogs.MessageBox(window(), kCannotExecute);
    return;
  }
  // One stop command at a time: a second press would wait nested inside this one.
  cmdStop->setEnabled(false);
  processes.WaitForProcess(*stop);
  // Follows Recording instead of simply enabling, so the button stays off when nothing is being
  // recorded.
  cmdStop->setEnabled(program_.recording.recorder.Recording);
}

bool RecordNowFrame::CheckRecordingMutex() {
  // With several capture boards several instances may record at once.
  if (program_.options.MultipleCards()) return true;

  platform::NamedMutexResult mutex = program_.services.namedMutexes.Create(kRecordingMutexName);
  program_.recording.recorder.RecordingMutex = std::move(mutex.handle);
  if (mutex.alreadyExisted) {
    program_.services.dialogs.MessageBox(window(), kAnotherInstance);
    // The handle is dropped at once, since keeping it could hold the name in use after the other
    // instance has finished.
    program_.recording.recorder.RecordingMutex.reset();
    return false;
  }
  return true;
}

// Also called when MultipleCards is on and no mutex was taken; resetting an empty handle does
// nothing.
void RecordNowFrame::ReleaseRecordingMutex() { program_.recording.recorder.RecordingMutex.reset(); }

// Derives all states from RecorderState, so it has to be called again after each change of
// Recording.
void RecordNowFrame::UpdateRecordingControls() {
  const RecorderState& state = program_.recording.recorder;
  const bool recording = state.Recording;
  cmdStart->setEnabled(!recording);
  cmdStartNoLimit->setEnabled(!recording);
  // Stays enabled during a one-touch recording, where a press adds to its length.
  cmdStartOTR->setEnabled(!recording || state.OneTouch);
  cmdStop->setEnabled(recording);
  // The three conditions exclude one another, so at most one indicator shows: with OneTouch and
  // Limited both set it is lblIndOTR. A scheduled recording shows none of them.
  lblIndOTR->setVisible(recording && state.OneTouch && !state.Scheduled);
  lblIndRecLim->setVisible(recording && state.Limited && !state.OneTouch && !state.Scheduled);
  lblIndRec->setVisible(recording && !state.Limited && !state.OneTouch && !state.Scheduled);
  emit recordingControlsUpdated(recording);
}

}  // namespace orvex

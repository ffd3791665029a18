#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/named_mutex.h"
#include "platform/processes.h"
#include "program/program.h"
#include "rules/recording/catalogue.h"
#include "rules/recording/command_line.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"
#include "windows/panel/front_panel.h"
#include "windows/power/exit_actions.h"
#include "windows/power/suspend_requests.h"
#include "windows/recording/direct_duration.h"

namespace orvex {

namespace {
const QString kRecordingMutexName = QStringLiteral("OrvexStartRec");
const QString kCannotExecute = QStringLiteral("Can't execute Orvex");
// How long the end of the session waits for a stopped recording to end.
constexpr int kSessionEndWaitMs = 10'000;

RecordingMode ModeOf(const RecorderState& recorder) {
  if (recorder.OneTouch) return RecordingMode::OneTouch;
  if (recorder.Limited) return RecordingMode::Limited;
  return RecordingMode::Unlimited;
}

// StartInProgress for the whole of RunOrvex_Init, whichever way it returns.
class StartInProgressScope {
 public:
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
}  // namespace

void frmmain::ConnectRecorderHandlers() {
  connect(cmdStart, &QPushButton::clicked, this, &frmmain::cmdStart_Click);
  connect(cmdStartNoLimit, &QPushButton::clicked, this, &frmmain::cmdStartNoLimit_Click);
  connect(cmdStartOTR, &QPushButton::clicked, this, &frmmain::cmdStartOTR_Click);
  connect(cmdStop, &QPushButton::clicked, this, &frmmain::cmdStop_Click);
}

void frmmain::cmdStart_Click() {
  RecorderState& recorder = program_.recorder;
  SetRecordingKind(recorder, RecordingKind::Limited);
  RunOrvex_Init();
  SetRecordingKind(recorder, RecordingKind::Unlimited);
}

void frmmain::cmdStartNoLimit_Click() {
  SetRecordingKind(program_.recorder, RecordingKind::Unlimited);
  RunOrvex_Init();
  SetRecordingKind(program_.recorder, RecordingKind::Unlimited);
}

void frmmain::cmdStartOTR_Click() {
  RecorderState& recorder = program_.recorder;
  // While recording the button is enabled only for a one-touch recording, whose length it steps.
  if (recorder.Recording) {
    StepDirectDuration(program_, *this);
    return;
  }
  edDurationDirect->setText(QStringLiteral("0"));
  udnDurationMDirect->ShowValue(0);
  SetRecordingKind(recorder, RecordingKind::OneTouch);
  RunOrvex_Init();
  SetRecordingKind(recorder, RecordingKind::Unlimited);
}

void frmmain::cmdStop_Click() {
  program_.SkipExitActionOnce = true;
  StopRecording();
}

void frmmain::RunOrvex_Init() {
  const StartInProgressScope starting(program_.recorder);
  const platform::Services& services = program_.services;
  const Options& options = program_.options;

  RecordingRequest request;
  request.Mode = ModeOf(program_.recorder);
  request.SourceIndex = cbSource->currentIndex();
  request.Channel = cbChannel->currentText();
  request.Profile = cbProfile->currentText();
  request.LimitSecs = edDurationDirect->text();
  request.AddParams = edAddPar->text();
  request.ProgName = edFilename->text();
  request.MultipleCards = options.MultipleCards();
  request.BoardIndex = cbBoardMan->currentIndex();
  request.FileNameFormat = options.FileNameFormat();

  // The parameters are joined once every check has passed; the checks come in this order.
  const QString iniFile = RecToolIni(program_.options.RecordingTool());
  if (!platform::files::Exists(iniFile)) {
    services.dialogs.MessageBox(
        this, iniFile + QStringLiteral(" not found. Please, check the settings."));
    return;
  }

  if (!IsDefaultProfile(request.Profile)) {
    bool profileFound = false;
    {
      const MainTimerPause pause(program_);
      profileFound = FileHasProfileSection(iniFile, request.Profile);
    }
    if (!profileFound) {
      services.dialogs.MessageBox(
          this,
          QStringLiteral("The selected profile is not available in Orvex.ini or VARovaru.ini"));
      return;
    }
  }

  RecorderState& recorder = program_.recorder;
  recorder.RecStart = services.clock.Now().time();
  recorder.RecEnd = RecordingEnd(recorder.RecStart, IntegerValue(edDurationDirect->text()));

  ShowStatusScreen(program_);

  request.RecordFile =
      RecordFilePath(RecordingFolder(options.RecordingsFolder()), request, services.clock.Now());
  program_.RecordFile = request.RecordFile;
  if (platform::files::Exists(request.RecordFile)) {
    if (services.dialogs.MessageBox(this, OverwriteQuestion(platform::MessageIcon::Question)) !=
        platform::MessageAnswer::Yes)
      return;
    // The program may have begun to quit while the question was open.
    if (program_.AppQuitting) return;
  }
  request.ToolParams = BuildToolParams(request);

  {
    const MainTimerPause pause(program_);
    program_.log.WriteLog((request.Mode == RecordingMode::OneTouch
                               ? QStringLiteral("One Touch Recording: ")
                               : QStringLiteral("Direct Recording: ")) +
                          request.ToolParams);
  }

  LogRecordingEnd(RunOrvex(request.ToolParams));
  program_.log.WriteLog(QStringLiteral("Next scheduled Recording: ") +
                        NextRecordingText(program_.nextRecording[0]));
  program_.log.WriteLog(QString());
}

std::optional<int> frmmain::RunOrvex(const QString& toolParams) {
  if (!CheckRecordingMutex()) return std::nullopt;

  platform::Processes& processes = program_.services.processes;
  std::unique_ptr<platform::Process> process =
      processes.Start(program_.options.RecordingTool() + QLatin1Char(' ') + toolParams);
  if (!process) {
    program_.services.dialogs.MessageBox(this, kCannotExecute);
    ReleaseRecordingMutex();
    return std::nullopt;
  }

  RecorderState& recorder = program_.recorder;
  recorder.Recording = true;
  UpdateRecordingControls();
  RecordingStateChanged(program_);
  if (chkMinimize->isChecked()) showMinimized();
  LedOff(program_);

  // Timers, the Stop button and the one-touch steps all run inside this wait. At the end of the
  // session it lasts until the stopped tool has ended, or the time for that has run out.
  processes.WaitForProcess(*process,
                           [this] { return sessionEnding_ && sessionEndDeadline_.hasExpired(); });
  const int exitCode = process->ExitCode();
  process.reset();

  if (chkMinimize->isChecked()) showNormal();
  ReleaseRecordingMutex();
  LedOff(program_);
  recorder.Recording = false;
  UpdateRecordingControls();
  RecordingStateChanged(program_);
  // The caller's kind flags are still set, so the exit action can tell a scheduled recording.
  ApplyExitAction(program_);
  // Posted, so the close comes once the caller has logged the end.
  if (sessionEnding_) emit program_.events.CloseRequested();
  // A tool given up on at the end of the session is still running.
  if (exitCode == platform::Process::kStillActive) return std::nullopt;
  return exitCode;
}

void frmmain::LogRecordingEnd(std::optional<int> exitCode) {
  if (exitCode && *exitCode != 0) {
    const QString failure = RecordingFailedText(*exitCode);
    program_.log.WriteLog(failure);
    platform::MessageBoxRequest notice;
    notice.text = failure;
    notice.icon = platform::MessageIcon::Warning;
    program_.services.dialogs.ShowNotice(this, notice);
  }
  program_.log.WriteLog(QStringLiteral("Recording ended"));
}

void frmmain::EndSession() {
  if (!program_.recorder.Recording) {
    close();
    return;
  }
  if (sessionEnding_) return;
  sessionEnding_ = true;
  sessionEndDeadline_.setRemainingTime(kSessionEndWaitMs);
  program_.SkipExitActionOnce = true;
  StopRecording();
}

void frmmain::StopRecording() {
  platform::Processes& processes = program_.services.processes;
  std::unique_ptr<platform::Process> stop =
      processes.Start(program_.options.RecordingTool() + QStringLiteral(" -stopr"));
  if (!stop) {
    // The recording goes on; its own end is to run the exit action after all.
    program_.SkipExitActionOnce = false;
    program_.services.dialogs.MessageBox(this, kCannotExecute);
    return;
  }
  // One stop command at a time: a second press would wait nested inside this one.
  cmdStop->setEnabled(false);
  processes.WaitForProcess(*stop);
  cmdStop->setEnabled(program_.recorder.Recording);
}

bool frmmain::CheckRecordingMutex() {
  // With several capture boards several instances may record at once.
  if (program_.options.MultipleCards()) return true;

  platform::NamedMutexResult mutex = program_.services.namedMutexes.Create(kRecordingMutexName);
  program_.recorder.RecordingMutex = std::move(mutex.handle);
  if (mutex.alreadyExisted) {
    program_.services.dialogs.MessageBox(
        this, QStringLiteral("Another instance of OrvexStart is already recording."));
    program_.recorder.RecordingMutex.reset();
    return false;
  }
  return true;
}

void frmmain::ReleaseRecordingMutex() { program_.recorder.RecordingMutex.reset(); }

void frmmain::UpdateRecordingControls() {
  const RecorderState& state = program_.recorder;
  const bool recording = state.Recording;
  cmdStart->setEnabled(!recording);
  cmdStartNoLimit->setEnabled(!recording);
  cmdStartOTR->setEnabled(!recording || state.OneTouch);
  cmdStop->setEnabled(recording);
  lblIndOTR->setVisible(recording && state.OneTouch && !state.Scheduled);
  lblIndRecLim->setVisible(recording && state.Limited && !state.OneTouch && !state.Scheduled);
  lblIndRec->setVisible(recording && !state.Limited && !state.OneTouch && !state.Scheduled);
  if (!recording) {
    tmrSecond->stop();
  } else if (!tmrSecond->isActive()) {
    tmrSecond->start();
  }
}

}  // namespace orvex

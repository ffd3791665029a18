#include "windows/scheduling/scheduled_launch_handlers.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "program/program.h"
#include "rules/recording/command_line.h"
#include "rules/scheduling/scheduled_launch.h"
#include "rules/scheduling/task_info_file.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"

namespace orvex {

namespace files = platform::files;

namespace {

void ShowTask(frmmain& window, const ScheduledTask& task) {
  window.cbProfile->setCurrentIndex(task.profileIndex);
  window.cbSource->setCurrentIndex(task.sourceIndex);
  window.cbChannel->setEnabled(task.channelEnabled);
  window.cbChannel->setCurrentIndex(task.channelIndex);
  window.edFilename->setText(task.progName);
  window.edAddPar->setText(task.addParams);
  window.edDuration->setText(task.duration);
  window.udnDurationM->setValue(task.durationMinutes);
}

}  // namespace

void RunScheduledLaunch(Program& program, frmmain& window) {
  const QString infoPath = ScheduledInfoPath(program.CommandLine);
  if (infoPath.isEmpty()) return;
  std::optional<QByteArray> content;
  {
    const MainTimerPause pause(program);
    content = files::ReadAll(infoPath, kTaskInfoMaxBytes);
  }
  // A file that cannot be read (a pipe, a device, one far too large for an info file) fails as
  // a missing one does: nothing is logged, recorded or deleted.
  if (!content) {
    program.services.dialogs.MessageBox(&window, ScheduledFileMissingMessage(infoPath));
    return;
  }
  program.log.WriteLog(QStringLiteral("Scheduled recording: ") + infoPath);

  ScheduledTask task;
  {
    const MainTimerPause pause(program);
    task = ReadScheduledTask(*content);
    ShowTask(window, task);
    window.StopFromDuration();
  }
  program.log.WriteLog(QStringLiteral("Command Line: ") + task.toolParams);

  RecorderState& recorder = program.recorder;
  SetRecordingKind(recorder, RecordingKind::Scheduled);
  recorder.RecStart = task.recStart;
  recorder.RecEnd = RecordingEnd(task.recStart, task.limitSeconds);
  // A file cut short has lost the recording's limit, and the tool would record without end.
  std::optional<int> exitCode;
  if (task.complete) {
    exitCode = window.RunOrvex(task.toolParams);
  } else {
    program.services.dialogs.MessageBox(&window, ScheduledFileIncompleteMessage(infoPath));
  }
  SetRecordingKind(recorder, RecordingKind::Unlimited);

  files::Remove(infoPath);
  window.LogRecordingEnd(exitCode);
  program.log.WriteLog(QString());
}

}  // namespace orvex

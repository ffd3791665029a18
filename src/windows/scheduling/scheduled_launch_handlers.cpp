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
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {

namespace files = platform::files;

namespace {

void ShowTask(WhatToRecordFrame& what, ScheduleFrame& schedule, const ScheduledTask& task) {
  what.cbProfile->setCurrentIndex(task.profileIndex);
  what.cbSource->setCurrentIndex(task.sourceIndex);
  what.cbChannel->setEnabled(task.channelEnabled);
  what.cbChannel->setCurrentIndex(task.channelIndex);
  what.edFilename->setText(task.progName);
  what.edAddPar->setText(task.addParams);
  schedule.limit.edDuration->setText(task.duration);
  schedule.limit.udnDurationM->setValue(task.durationMinutes);
}

}  // namespace

void RunScheduledLaunch(Program& program, WhatToRecordFrame& what, ScheduleFrame& schedule,
                        RecordNowFrame& now) {
  QWidget* window = now.window();
  const QString infoPath = ScheduledInfoPath(program.app.CommandLine);
  if (infoPath.isEmpty()) return;
  std::optional<QByteArray> content;
  // The launch deletes its file at the end: only an info file of the program's own folder, a
  // regular file and no link, is taken. Anything else fails as a missing file does.
  if (IsOwnInfoFilePath(infoPath, program.paths.InfoFolder)) {
    const MainTimerPause pause(program);
    content = files::ReadAll(infoPath, kTaskInfoMaxBytes, nullptr, files::Links::Refuse);
  }
  // A file that cannot be read (a pipe, a device, one far too large for an info file) fails as
  // a missing one does: nothing is logged, recorded or deleted.
  if (!content) {
    program.services.dialogs.MessageBox(window, ScheduledFileMissingMessage(infoPath));
    return;
  }
  program.log.WriteLog(QStringLiteral("Scheduled recording: ") + infoPath);

  ScheduledTask task;
  {
    const MainTimerPause pause(program);
    task = ReadScheduledTask(*content);
    ShowTask(what, schedule, task);
    schedule.StopFromDuration();
  }
  program.log.WriteLog(QStringLiteral("Command Line: ") + task.toolParams);

  RecorderState& recorder = program.recording.recorder;
  SetRecordingKind(recorder, RecordingKind::Scheduled);
  recorder.RecStart = task.recStart;
  recorder.RecEnd = RecordingEnd(task.recStart, task.limitSeconds);
  // A file cut short has lost the recording's limit, and the tool would record without end.
  std::optional<RecordingToolEnd> toolEnd;
  if (task.complete) {
    toolEnd = now.RunOrvex(task.toolParams);
  } else {
    program.services.dialogs.MessageBox(window, ScheduledFileIncompleteMessage(infoPath));
  }
  SetRecordingKind(recorder, RecordingKind::Unlimited);

  files::Remove(infoPath);
  now.LogRecordingEnd(toolEnd);
  program.log.WriteLog(QString());
}

}  // namespace orvex

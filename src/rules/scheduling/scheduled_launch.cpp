/*
 * Handles a start by the scheduler: takes the info file's path from the arguments, checks that it
 * lies in the program's own folder, and reads the recording's values from the content. It reads
 * lines through InfoLineText directly, so texts are not cut to the record widths as ParseTaskInfo
 * cuts them.
 */
#include "rules/scheduling/scheduled_launch.h"

#include "core/app_paths.h"
#include "core/numbers.h"
#include "core/text_lines.h"
#include "rules/recording/time_fields.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

QString ScheduledInfoPath(const QString& arguments) {
  // The character after the switch is the separator and is skipped whatever it is.
  if (arguments.startsWith(QLatin1String("/sched"))) return arguments.mid(7);
  // The switches are 16 characters long, and the separator makes 17; the shorter form above has 6
  // and 1.
  if (arguments.startsWith(QLatin1String("/override /sched"))) return arguments.mid(17);
  return {};
}

bool IsOwnInfoFilePath(const QString& path, const QString& infoFolder) {
  if (infoFolder.isEmpty()) return false;
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  // Joining the bare name to the folder again must give the same path, so a path through "..", a
  // subfolder or another folder is refused even when its last part is a plain name.
  return IsPlainFileName(name) && name.endsWith(QLatin1String(".inf"), Qt::CaseInsensitive) &&
         JoinPath(infoFolder, name) == path;
}

QString ScheduledFileMissingMessage(const QString& infoPath) {
  return infoPath + QLatin1String(" not found. Scheduled recording failed.");
}

QString ScheduledFileIncompleteMessage(const QString& infoPath) {
  return QLatin1String("The task's info file is incomplete: ") + infoPath;
}

ScheduledTask ReadScheduledTask(const QByteArray& infoFileContent) {
  const QStringList lines = TextFileLines(infoFileContent);
  const auto line = [&](InfoLine which) { return InfoLineText(lines, which); };
  ScheduledTask task;
  task.complete = HasInfoLine(lines, InfoLine::kLimitSecs);
  task.toolParams = line(InfoLine::kToolParams);
  task.profileIndex = IntegerValue(line(InfoLine::kProfileIndex));
  task.sourceIndex = IntegerValue(line(InfoLine::kSourceIndex));
  task.channelEnabled = task.sourceIndex == 0;
  task.channelIndex = IntegerValue(line(InfoLine::kChannelIndex));
  task.progName = line(InfoLine::kProgName);
  task.addParams = line(InfoLine::kAddParams);
  task.recStart = QTime::fromString(line(InfoLine::kStartTime).trimmed() + QLatin1String(":00"),
                                    QStringLiteral("H:mm:ss"));
  task.duration = line(InfoLine::kLimitSecs);
  task.limitSeconds = IntegerValue(task.duration);
  // QTime wraps at midnight: a start at 23:30 with 3600 seconds ends at 00:30, which is earlier
  // than recStart. An unreadable start time leaves both times invalid.
  task.recEnd = task.recStart.addSecs(task.limitSeconds);
  task.durationMinutes = MinutesOfSeconds(task.limitSeconds);
  return task;
}

}  // namespace orvex

#include "rules/scheduling/task_info_file.h"

#include "core/app_paths.h"
#include "core/fixed_text.h"
#include "core/numbers.h"

namespace orvex {

QStringList TaskInfoLines(const TaskRecord& task) {
  const auto number = [](std::int32_t value) { return QString::number(value); };
  return {
      task.ToolParams,
      number(task.ProfileIndex),
      number(task.SourceIndex),
      number(task.ChannelIndex),
      task.ProgName,
      task.AddBefore,
      task.AddAfter,
      task.AddParams,
      task.ProgYear,
      task.ProgMonth,
      task.ProgDay,
      task.ProgHour,
      task.ProgMinute,
      task.StartTime,
      task.LimitSecs,
      task.TaskKey,
      task.JobName,
      task.ProfileName,
      QString(kUnusedInfoLine),
      task.StartDate,
      task.StartTime,
      task.EndDate,
      task.EndTime,
      number(task.Origin),
      task.ProgSecs,
      number(task.BoardIndex),
  };
}

QByteArray TaskInfoFileContent(const QStringList& lines) {
  QByteArray content;
  for (const QString& line : lines) {
    content += line.toUtf8();
    content += "\r\n";
  }
  return content;
}

std::optional<TaskInfo> ParseTaskInfo(const QByteArray& content) {
  const QStringList lines = TextFileLines(content);
  if (lines.size() < kTaskInfoRequiredLines) return std::nullopt;
  const auto has = [&](int lineNumber) { return lines.size() >= lineNumber; };
  const auto text = [&](int lineNumber, qsizetype width) {
    return has(lineNumber) ? CutToWidth(lines[lineNumber - 1], width) : QString();
  };
  const auto integer = [&](int lineNumber) {
    return has(lineNumber) ? IntegerValue(lines[lineNumber - 1]) : 0;
  };

  TaskInfo info;
  TaskRecord& r = info.record;
  r.ToolParams = text(1, TaskRecord::kTextWidth);
  r.ProfileIndex = integer(2);
  r.SourceIndex = integer(3);
  r.ChannelIndex = integer(4);
  r.ProgName = text(5, TaskRecord::kTextWidth);
  r.AddBefore = text(6, TaskRecord::kMinutesWidth);
  r.AddAfter = text(7, TaskRecord::kMinutesWidth);
  r.AddParams = text(8, TaskRecord::kTextWidth);
  r.ProgYear = text(9, TaskRecord::kYearWidth);
  r.ProgMonth = text(10, TaskRecord::kTwoDigitWidth);
  r.ProgDay = text(11, TaskRecord::kTwoDigitWidth);
  r.ProgHour = text(12, TaskRecord::kTwoDigitWidth);
  r.ProgMinute = text(13, TaskRecord::kTwoDigitWidth);
  r.StartTime = text(14, TaskRecord::kShortWidth);
  r.LimitSecs = text(15, TaskRecord::kShortWidth);
  if (has(16)) {
    info.infoListEntry = lines[15];
    r.TaskKey = text(16, TaskRecord::kTextWidth);
    r.JobName = text(17, TaskRecord::kPathWidth);
    // The job file is deleted with the task by this name: one that leaves the task folder
    // ("../../x") is refused here, and the task has no job.
    if (!IsPlainFileName(r.JobName.trimmed())) r.JobName.clear();
    r.ProfileName = text(18, TaskRecord::kProfileWidth);
  }
  // Line 19 is a placeholder and carries nothing.
  if (has(20)) {
    r.StartDate = text(20, TaskRecord::kShortWidth);
    if (has(21)) r.StartTime = text(21, TaskRecord::kShortWidth);
    r.EndDate = text(22, TaskRecord::kShortWidth);
    r.EndTime = text(23, TaskRecord::kShortWidth);
  }
  r.Origin = integer(24);
  r.ProgSecs = text(25, TaskRecord::kShortWidth);
  r.BoardIndex = integer(26);
  return info;
}

}  // namespace orvex

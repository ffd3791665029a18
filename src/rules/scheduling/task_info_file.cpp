/*
 * Converts between a task record and the lines of its info file. For writing, TaskInfoLines puts
 * each value at its numbered place and TaskInfoFileContent joins the lines into bytes; for
 * reading, ParseTaskInfo splits the bytes and fills a record. Both directions address lines
 * through InfoLine, so the enum's order is the file format: a value inserted in the middle would
 * make existing files read wrongly.
 */
#include "rules/scheduling/task_info_file.h"

#include "core/app_paths.h"
#include "core/fixed_text.h"
#include "core/numbers.h"

namespace orvex {

// InfoLine counts from 1, so the number of a line is also the smallest list size that contains it:
// kLimitSecs needs 15 lines and sits at index 14.
bool HasInfoLine(const QStringList& lines, InfoLine line) {
  return lines.size() >= static_cast<int>(line);
}

// QStringList::value gives an empty text for an index past the end, where operator[] would not be
// allowed.
QString InfoLineText(const QStringList& lines, InfoLine line) {
  return lines.value(static_cast<int>(line) - 1);
}

QStringList TaskInfoLines(const TaskRecord& task) {
  // The list has its full size from the start, so the values can be set in any order and a line
  // left out would stay empty without moving the others.
  QStringList lines(kTaskInfoLineCount);
  const auto set = [&](InfoLine line, const QString& text) {
    lines[static_cast<int>(line) - 1] = text;
  };
  const auto number = [](std::int32_t value) { return QString::number(value); };
  set(InfoLine::kToolParams, task.ToolParams);
  set(InfoLine::kProfileIndex, number(task.ProfileIndex));
  set(InfoLine::kSourceIndex, number(task.SourceIndex));
  set(InfoLine::kChannelIndex, number(task.ChannelIndex));
  set(InfoLine::kProgName, task.ProgName);
  set(InfoLine::kAddBefore, task.AddBefore);
  set(InfoLine::kAddAfter, task.AddAfter);
  set(InfoLine::kAddParams, task.AddParams);
  set(InfoLine::kProgYear, task.ProgYear);
  set(InfoLine::kProgMonth, task.ProgMonth);
  set(InfoLine::kProgDay, task.ProgDay);
  set(InfoLine::kProgHour, task.ProgHour);
  set(InfoLine::kProgMinute, task.ProgMinute);
  set(InfoLine::kStartTime, task.StartTime);
  set(InfoLine::kLimitSecs, task.LimitSecs);
  set(InfoLine::kTaskKey, task.TaskKey);
  set(InfoLine::kJobName, task.JobName);
  set(InfoLine::kProfileName, task.ProfileName);
  set(InfoLine::kUnused, QString(kUnusedInfoLine));
  set(InfoLine::kStartDate, task.StartDate);
  set(InfoLine::kStartTimeAgain, task.StartTime);
  set(InfoLine::kEndDate, task.EndDate);
  set(InfoLine::kEndTime, task.EndTime);
  set(InfoLine::kOrigin, number(task.Origin));
  set(InfoLine::kProgSecs, task.ProgSecs);
  set(InfoLine::kBoardIndex, number(task.BoardIndex));
  return lines;
}

QByteArray TaskInfoFileContent(const QStringList& lines) {
  QByteArray content;
  for (const QString& line : lines) {
    // Nothing is escaped, so a value must not hold a line break: it would push each later value
    // onto a wrong line number.
    content += line.toUtf8();
    content += "\r\n";
  }
  return content;
}

std::optional<TaskInfo> ParseTaskInfo(const QByteArray& content) {
  const QStringList lines = TextFileLines(content);
  if (!HasInfoLine(lines, InfoLine::kLimitSecs)) return std::nullopt;
  const auto has = [&](InfoLine line) { return HasInfoLine(lines, line); };
  // Cuts each text to its record width, so an overlong line in a file cannot give a longer value
  // than the record is meant to hold.
  const auto text = [&](InfoLine line, qsizetype width) {
    return CutToWidth(InfoLineText(lines, line), width);
  };
  const auto integer = [&](InfoLine line) { return IntegerValue(InfoLineText(lines, line)); };

  TaskInfo info;
  TaskRecord& r = info.record;
  r.ToolParams = text(InfoLine::kToolParams, TaskRecord::kTextWidth);
  r.ProfileIndex = integer(InfoLine::kProfileIndex);
  r.SourceIndex = integer(InfoLine::kSourceIndex);
  r.ChannelIndex = integer(InfoLine::kChannelIndex);
  r.ProgName = text(InfoLine::kProgName, TaskRecord::kTextWidth);
  r.AddBefore = text(InfoLine::kAddBefore, TaskRecord::kMinutesWidth);
  r.AddAfter = text(InfoLine::kAddAfter, TaskRecord::kMinutesWidth);
  r.AddParams = text(InfoLine::kAddParams, TaskRecord::kTextWidth);
  r.ProgYear = text(InfoLine::kProgYear, TaskRecord::kYearWidth);
  r.ProgMonth = text(InfoLine::kProgMonth, TaskRecord::kTwoDigitWidth);
  r.ProgDay = text(InfoLine::kProgDay, TaskRecord::kTwoDigitWidth);
  r.ProgHour = text(InfoLine::kProgHour, TaskRecord::kTwoDigitWidth);
  r.ProgMinute = text(InfoLine::kProgMinute, TaskRecord::kTwoDigitWidth);
  r.StartTime = text(InfoLine::kStartTime, TaskRecord::kShortWidth);
  r.LimitSecs = text(InfoLine::kLimitSecs, TaskRecord::kShortWidth);
  if (has(InfoLine::kTaskKey)) {
    // The list entry keeps the whole line, while TaskKey holds the same line cut to its width; for
    // a long line the two differ.
    info.infoListEntry = InfoLineText(lines, InfoLine::kTaskKey);
    r.TaskKey = text(InfoLine::kTaskKey, TaskRecord::kTextWidth);
    r.JobName = text(InfoLine::kJobName, TaskRecord::kPathWidth);
    // The job file is deleted with the task by this name: one that leaves the task folder
    // ("../../x") is refused here, and the task has no job.
    if (!IsPlainFileName(r.JobName.trimmed())) r.JobName.clear();
    r.ProfileName = text(InfoLine::kProfileName, TaskRecord::kProfileWidth);
  }
  if (has(InfoLine::kStartDate)) {
    r.StartDate = text(InfoLine::kStartDate, TaskRecord::kShortWidth);
    if (has(InfoLine::kStartTimeAgain))
      r.StartTime = text(InfoLine::kStartTimeAgain, TaskRecord::kShortWidth);
    r.EndDate = text(InfoLine::kEndDate, TaskRecord::kShortWidth);
    r.EndTime = text(InfoLine::kEndTime, TaskRecord::kShortWidth);
  }
  // The last three need no test: past the end the numbers read as 0 and the text as empty.
  r.Origin = integer(InfoLine::kOrigin);
  r.ProgSecs = text(InfoLine::kProgSecs, TaskRecord::kShortWidth);
  r.BoardIndex = integer(InfoLine::kBoardIndex);
  return info;
}

}  // namespace orvex

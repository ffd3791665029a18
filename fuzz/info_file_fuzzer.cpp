// The task info file: a record written and parsed again comes back with every field cut to its
// width (a job name that leaves the task folder comes back empty); any content parses to fields
// no wider than theirs, and the scheduled start agrees with the inventory on whether a file is
// complete and on its parameters.
#include "core/app_paths.h"
#include "core/fixed_text.h"
#include "fuzz_support.h"
#include "rules/scheduling/scheduled_launch.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {
namespace {

// A field as the program fills one: a line break would end it, so none is written.
QString FieldText(fuzz::Fields& in) {
  QString text = in.Text();
  text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  return text;
}

std::int32_t FieldNumber(fuzz::Fields& in) {
  const QByteArray bytes = in.Bytes();
  std::uint32_t value = 0;
  for (const char byte : bytes) value = value * 257 + static_cast<std::uint8_t>(byte);
  return static_cast<std::int32_t>(value);
}

TaskRecord RecordFrom(fuzz::Fields& in) {
  TaskRecord r;
  // The parameters start with their source option, as the program builds them.
  r.ToolParams = QStringLiteral("-p") + FieldText(in);
  r.ProfileIndex = FieldNumber(in);
  r.SourceIndex = FieldNumber(in);
  r.ChannelIndex = FieldNumber(in);
  r.ProgName = FieldText(in);
  r.AddBefore = FieldText(in);
  r.AddAfter = FieldText(in);
  r.AddParams = FieldText(in);
  r.ProgYear = FieldText(in);
  r.ProgMonth = FieldText(in);
  r.ProgDay = FieldText(in);
  r.ProgHour = FieldText(in);
  r.ProgMinute = FieldText(in);
  r.StartTime = FieldText(in);
  r.LimitSecs = FieldText(in);
  r.TaskKey = FieldText(in);
  r.JobName = FieldText(in);
  r.ProfileName = FieldText(in);
  r.StartDate = FieldText(in);
  r.EndDate = FieldText(in);
  r.EndTime = FieldText(in);
  r.Origin = FieldNumber(in);
  r.ProgSecs = FieldText(in);
  r.BoardIndex = FieldNumber(in);
  return r;
}

void CheckRoundTrip(const TaskRecord& r) {
  const std::optional<TaskInfo> info = ParseTaskInfo(TaskInfoFileContent(TaskInfoLines(r)));
  FUZZ_CHECK(info.has_value(), QStringLiteral("a written info file does not parse"));
  const TaskRecord& p = info->record;
  const auto same = [](const QString& parsed, const QString& written, qsizetype width) {
    return parsed == CutToWidth(written, width);
  };
  FUZZ_CHECK(same(p.ToolParams, r.ToolParams, TaskRecord::kTextWidth), p.ToolParams);
  FUZZ_CHECK(p.ProfileIndex == r.ProfileIndex, QString::number(p.ProfileIndex));
  FUZZ_CHECK(p.SourceIndex == r.SourceIndex, QString::number(p.SourceIndex));
  FUZZ_CHECK(p.ChannelIndex == r.ChannelIndex, QString::number(p.ChannelIndex));
  FUZZ_CHECK(same(p.ProgName, r.ProgName, TaskRecord::kTextWidth), p.ProgName);
  FUZZ_CHECK(same(p.AddBefore, r.AddBefore, TaskRecord::kMinutesWidth), p.AddBefore);
  FUZZ_CHECK(same(p.AddAfter, r.AddAfter, TaskRecord::kMinutesWidth), p.AddAfter);
  FUZZ_CHECK(same(p.AddParams, r.AddParams, TaskRecord::kTextWidth), p.AddParams);
  FUZZ_CHECK(same(p.ProgYear, r.ProgYear, TaskRecord::kYearWidth), p.ProgYear);
  FUZZ_CHECK(same(p.ProgMonth, r.ProgMonth, TaskRecord::kTwoDigitWidth), p.ProgMonth);
  FUZZ_CHECK(same(p.ProgDay, r.ProgDay, TaskRecord::kTwoDigitWidth), p.ProgDay);
  FUZZ_CHECK(same(p.ProgHour, r.ProgHour, TaskRecord::kTwoDigitWidth), p.ProgHour);
  FUZZ_CHECK(same(p.ProgMinute, r.ProgMinute, TaskRecord::kTwoDigitWidth), p.ProgMinute);
  FUZZ_CHECK(same(p.StartTime, r.StartTime, TaskRecord::kShortWidth), p.StartTime);
  FUZZ_CHECK(same(p.LimitSecs, r.LimitSecs, TaskRecord::kShortWidth), p.LimitSecs);
  FUZZ_CHECK(same(p.TaskKey, r.TaskKey, TaskRecord::kTextWidth), p.TaskKey);
  FUZZ_CHECK(info->infoListEntry == r.TaskKey, p.TaskKey);
  // A job name that leaves the task folder is refused where it is read.
  const QString jobName = CutToWidth(r.JobName, TaskRecord::kPathWidth);
  FUZZ_CHECK(p.JobName == (IsPlainFileName(jobName.trimmed()) ? jobName : QString()), p.JobName);
  FUZZ_CHECK(same(p.ProfileName, r.ProfileName, TaskRecord::kProfileWidth), p.ProfileName);
  FUZZ_CHECK(same(p.StartDate, r.StartDate, TaskRecord::kShortWidth), p.StartDate);
  FUZZ_CHECK(same(p.EndDate, r.EndDate, TaskRecord::kShortWidth), p.EndDate);
  FUZZ_CHECK(same(p.EndTime, r.EndTime, TaskRecord::kShortWidth), p.EndTime);
  FUZZ_CHECK(p.Origin == r.Origin, QString::number(p.Origin));
  FUZZ_CHECK(same(p.ProgSecs, r.ProgSecs, TaskRecord::kShortWidth), p.ProgSecs);
  FUZZ_CHECK(p.BoardIndex == r.BoardIndex, QString::number(p.BoardIndex));
}

void CheckAnyContent(const QByteArray& content) {
  const std::optional<TaskInfo> info = ParseTaskInfo(content);
  const ScheduledTask task = ReadScheduledTask(content);
  FUZZ_CHECK(task.complete == info.has_value(), QStringLiteral("complete or not"));
  if (!info) return;
  const TaskRecord& p = info->record;
  FUZZ_CHECK(p.ToolParams.size() <= TaskRecord::kTextWidth, p.ToolParams);
  FUZZ_CHECK(p.ProgName.size() <= TaskRecord::kTextWidth, p.ProgName);
  FUZZ_CHECK(p.AddBefore.size() <= TaskRecord::kMinutesWidth, p.AddBefore);
  FUZZ_CHECK(p.AddAfter.size() <= TaskRecord::kMinutesWidth, p.AddAfter);
  FUZZ_CHECK(p.ProgYear.size() <= TaskRecord::kYearWidth, p.ProgYear);
  FUZZ_CHECK(p.ProgMinute.size() <= TaskRecord::kTwoDigitWidth, p.ProgMinute);
  FUZZ_CHECK(p.StartTime.size() <= TaskRecord::kShortWidth, p.StartTime);
  FUZZ_CHECK(p.LimitSecs.size() <= TaskRecord::kShortWidth, p.LimitSecs);
  FUZZ_CHECK(p.JobName.size() <= TaskRecord::kPathWidth, p.JobName);
  FUZZ_CHECK(p.ProfileName.size() <= TaskRecord::kProfileWidth, p.ProfileName);
  FUZZ_CHECK(p.EndTime.size() <= TaskRecord::kShortWidth, p.EndTime);
  FUZZ_CHECK(p.ProgSecs.size() <= TaskRecord::kShortWidth, p.ProgSecs);
  // The recording takes line 1 whole; the table keeps its first 255 characters.
  FUZZ_CHECK(CutToWidth(task.toolParams, TaskRecord::kTextWidth) == p.ToolParams, p.ToolParams);
  FUZZ_CHECK(task.profileIndex == p.ProfileIndex && task.sourceIndex == p.SourceIndex &&
                 task.channelIndex == p.ChannelIndex,
             QStringLiteral("indexes differ"));
  FUZZ_CHECK(task.channelEnabled == (task.sourceIndex == 0), QStringLiteral("channel box"));
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex;
  if (size > 0 && data[0] == 'R') {
    fuzz::Fields in(data + 1, size - 1);
    CheckRoundTrip(RecordFrom(in));
  } else {
    CheckAnyContent(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  }
  return 0;
}

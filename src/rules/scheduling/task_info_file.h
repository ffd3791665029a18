#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/text_lines.h"
#include "rules/scheduling/task_record.h"

namespace orvex {

// A task info file: one value per line, CR LF after every line, no quoting. Its lines by the
// numbers the file counts them with; the writer, both readers and their tests name them so.
enum class InfoLine : int {
  kToolParams = 1,
  kProfileIndex,
  kSourceIndex,
  kChannelIndex,
  kProgName,
  kAddBefore,
  kAddAfter,
  kAddParams,
  kProgYear,
  kProgMonth,
  kProgDay,
  kProgHour,
  kProgMinute,
  kStartTime,
  kLimitSecs,
  kTaskKey,
  kJobName,
  kProfileName,
  kUnused,  // "(unused)", skipped by readers
  kStartDate,
  kStartTimeAgain,  // the same value as kStartTime
  kEndDate,
  kEndTime,
  kOrigin,
  kProgSecs,
  kBoardIndex,
};
inline constexpr int kTaskInfoLineCount = static_cast<int>(InfoLine::kBoardIndex);
// Readers need at least these; later lines take their defaults when a file ends early.
inline constexpr int kTaskInfoRequiredLines = static_cast<int>(InfoLine::kLimitSecs);

// Whether a file of these lines reaches the line, and the line's text (empty past the end).
bool HasInfoLine(const QStringList& lines, InfoLine line);
QString InfoLineText(const QStringList& lines, InfoLine line);
inline constexpr QLatin1StringView kUnusedInfoLine{"(unused)"};
// Far above what 26 lines of the program's fields take; a larger file is no info file.
inline constexpr std::int64_t kTaskInfoMaxBytes = 1024 * 1024;

// The 26 lines of a task's info file, from a record holding the values to write.
QStringList TaskInfoLines(const TaskRecord& task);
// The file content of those lines.
QByteArray TaskInfoFileContent(const QStringList& lines);

struct TaskInfo {
  TaskRecord record;  // InfoPath is the caller's to set
  // Line 16, for the info list; nothing when the file ends before it.
  std::optional<QString> infoListEntry;
};

// Nothing for a file that ends before line 15. Lines after the file's end take their defaults:
// empty texts and 0, so a short file never shows another task's values.
std::optional<TaskInfo> ParseTaskInfo(const QByteArray& content);

}  // namespace orvex

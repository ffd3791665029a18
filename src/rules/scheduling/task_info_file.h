#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/text_lines.h"
#include "rules/scheduling/task_record.h"

namespace orvex {

// A task info file: one value per line, CR LF after every line, no quoting.
inline constexpr int kTaskInfoLineCount = 26;
// Readers need at least these; later lines take their defaults when a file ends early.
inline constexpr int kTaskInfoRequiredLines = 15;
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

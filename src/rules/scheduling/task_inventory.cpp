#include "rules/scheduling/task_inventory.h"

#include <algorithm>

#include "core/app_paths.h"
#include "core/task_stamp.h"
#include "platform/files.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

namespace files = platform::files;

namespace {

// "20" + yyMMdd + HHmmss of a job name: the 14 digits that compare in time order.
QString Candidate(const QString& jobName) {
  return QLatin1String("20") + jobName.left(6) + jobName.mid(7, 6);
}

// dd.MM. HH:mm from the stamp that starts the name.
QString WhenText(const QString& jobName) {
  return jobName.mid(4, 2) + QLatin1Char('.') + jobName.mid(2, 2) + QLatin1String(". ") +
         jobName.mid(7, 2) + QLatin1Char(':') + jobName.mid(9, 2);
}

NextRecordingEntry EntryOf(const QString& jobName) {
  const qsizetype firstTilde = jobName.indexOf(QLatin1Char('~'));
  if (firstTilde < 0) return {};
  NextRecordingEntry entry;
  entry.When = WhenText(jobName);
  const qsizetype secondTilde = jobName.indexOf(QLatin1Char('~'), firstTilde + 1);
  const qsizetype textEnd = [&] {
    const qsizetype from = secondTilde < 0 ? firstTilde + 1 : secondTilde + 1;
    const qsizetype extension = jobName.indexOf(QLatin1String(".job"), from, Qt::CaseInsensitive);
    return extension < 0 ? jobName.size() : extension;
  }();
  if (secondTilde < 0) {
    entry.Channel = jobName.mid(firstTilde + 1, textEnd - firstTilde - 1);
  } else {
    entry.Channel = jobName.mid(firstTilde + 1, secondTilde - firstTilde - 1);
    entry.Programme = jobName.mid(secondTilde + 1, textEnd - secondTilde - 1);
  }
  return entry;
}

}  // namespace

QStringList ReadTaskInfos(const QString& infoFolder, TaskTable& table,
                          const AroundFileRead& aroundFileRead) {
  QStringList infoList;
  int slot = 0;
  for (const QString& name : files::ListFiles(infoFolder, QStringLiteral(".inf"))) {
    if (slot >= TaskTable::kSlots) break;
    if (!IsTaskFileName(name)) continue;
    const QString path = JoinPath(infoFolder, name);
    std::optional<TaskInfo> info;
    const auto readFile = [&] {
      // A link in the folder is no task of ours: its target's lines would show as one.
      const auto content = files::ReadAll(path, kTaskInfoMaxBytes, nullptr, files::Links::Refuse);
      if (content) info = ParseTaskInfo(*content);
    };
    if (aroundFileRead) {
      aroundFileRead(readFile);
    } else {
      readFile();
    }
    if (!info) continue;
    // The path is not cut to a width: a cut path would name another file.
    info->record.InfoPath = path;
    if (info->infoListEntry) infoList << *info->infoListEntry;
    table.records[slot] = std::move(info->record);
    ++slot;
  }
  table.slotsRead = slot;
  return infoList;
}

QStringList ReadTaskJobs(const QString& taskFolder) {
  QStringList jobs;
  for (const QString& name : files::ListFiles(taskFolder, QStringLiteral(".job"))) {
    if (IsTaskFileName(name)) jobs << name;
  }
  return jobs;
}

NextRecording FindNextRecordings(const QStringList& jobList, const QDateTime& now) {
  NextRecording next;
  if (jobList.isEmpty()) return next;

  QStringList names;
  names.reserve(jobList.size());
  for (const QString& job : jobList) names << job.trimmed();
  std::sort(names.begin(), names.end());

  // 12 digits compare below every 14-digit candidate that starts with them, so a job of the
  // current minute is still ahead; after that the comparison is between whole candidates.
  QString reference = now.toString(QStringLiteral("yyyyMMddHHmm"));

  // Jobs that never fired (the PC was off) stay in the folder, so a long list is mostly past:
  // the copy starts at the first upcoming name and takes past ones only to fill up.
  if (names.size() > kNextRecordingScratchNames) {
    const auto firstUpcoming =
        std::partition_point(names.cbegin(), names.cend(),
                             [&](const QString& name) { return !(Candidate(name) > reference); });
    const qsizetype from = std::min<qsizetype>(firstUpcoming - names.cbegin(),
                                               names.size() - kNextRecordingScratchNames);
    names = names.mid(from, kNextRecordingScratchNames);
  }

  QStringList candidates;
  candidates.reserve(names.size());
  for (const QString& name : names) candidates << Candidate(name);
  for (NextRecordingEntry& entry : next) {
    const auto found =
        std::find_if(candidates.cbegin(), candidates.cend(),
                     [&](const QString& candidate) { return candidate > reference; });
    if (found == candidates.cend()) {
      reference = candidates.last();
      continue;
    }
    entry = EntryOf(names[found - candidates.cbegin()]);
    reference = *found;
  }
  return next;
}

std::optional<int> FindTaskOfJob(const TaskTable& table, const QString& taskFolder,
                                 const QString& jobPath) {
  for (int slot = 0; slot < table.slotsRead; ++slot) {
    if (taskFolder + table.records[slot].JobName.trimmed() == jobPath) return slot;
  }
  return std::nullopt;
}

}  // namespace orvex

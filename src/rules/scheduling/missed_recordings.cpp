/*
 * Finds tasks whose recording time has passed while their info file still exists, and words them
 * for the log and the notice. The time comes from the stamp at the front of the job name, the
 * length from the info file, and both meet in IsMissed. The current time is passed in, so the
 * results depend on the arguments and the files on disk.
 */
#include "rules/scheduling/missed_recordings.h"

#include <algorithm>

#include "core/app_paths.h"
#include "core/numbers.h"
#include "core/task_stamp.h"
#include "platform/files.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

namespace files = platform::files;

namespace {

constexpr int kStampLength = 13;

QString InfoFileName(const QString& jobName) {
  return jobName.endsWith(QLatin1String(".job"), Qt::CaseInsensitive)
             ? jobName.chopped(4) + QStringLiteral(".inf")
             : jobName + QStringLiteral(".inf");
}

// An unreadable, oversized, linked or too short file counts as length 0, so its task is missed as
// soon as the grace period after the start is over.
int LengthSeconds(const QString& infoPath) {
  const std::optional<QByteArray> content =
      files::ReadAll(infoPath, kTaskInfoMaxBytes, nullptr, files::Links::Refuse);
  if (!content) return 0;
  const std::optional<TaskInfo> info = ParseTaskInfo(*content);
  return info ? IntegerValue(info->record.LimitSecs) : 0;
}

}  // namespace

std::optional<QDateTime> JobStart(const QString& jobName) {
  if (!IsTaskFileName(jobName)) return std::nullopt;
  // Six date digits, one separator that is skipped, six time digits: 051224 and 201000 become
  // 20051224201000.
  const QString stamp = jobName.left(kStampLength);
  const QDateTime start = QDateTime::fromString(QLatin1String("20") + stamp.left(6) + stamp.mid(7),
                                                QStringLiteral("yyyyMMddHHmmss"));
  if (!start.isValid()) return std::nullopt;
  return start;
}

bool IsMissed(const QDateTime& start, int lengthSeconds, const QDateTime& now) {
  const qint64 length = std::max(lengthSeconds, 0);
  // With a start at 20:00:00 and 3600 seconds the limit is 21:02:00; at exactly that time the task
  // is not yet missed.
  return start.addSecs(length + kMissedAfterSeconds) < now;
}

QList<MissedRecording> FindMissedRecordings(const QStringList& jobList, const QString& taskFolder,
                                            const QString& infoFolder, const QDateTime& now) {
  QStringList names;
  for (const QString& job : jobList) names << job.trimmed();
  // The names begin with the stamp, so sorting them as text puts them in time order.
  std::sort(names.begin(), names.end());

  QList<MissedRecording> missed;
  for (const QString& name : names) {
    const std::optional<QDateTime> start = JobStart(name);
    // Only a task that has started can have been missed; its info file is read only then.
    if (!start || !IsMissed(*start, 0, now)) continue;
    const QString infoPath = JoinPath(infoFolder, InfoFileName(name));
    if (!files::Exists(infoPath)) continue;
    // The second test uses the real length. Lengths below 0 count as 0, so the first test never
    // drops a task that this one would accept.
    if (!IsMissed(*start, LengthSeconds(infoPath), now)) continue;
    missed << MissedRecording{name, JoinPath(taskFolder, name), infoPath};
  }
  return missed;
}

QString MissedRecordingLogLine(const QString& jobName) {
  return QStringLiteral("Missed recording: ") + jobName;
}

QString MissedRecordingText(const QString& jobName) {
  const std::optional<QDateTime> start = JobStart(jobName);
  // InfoFileName leaves a four-character ending whether or not the name had ".job", so cutting
  // four characters is right for both.
  const QStringList parts = InfoFileName(jobName).chopped(4).split(QLatin1Char('~'));
  QString text = start ? start->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : parts.value(0);
  for (const QString& part : parts.mid(1)) text += QStringLiteral("  ") + part;
  return text;
}

}  // namespace orvex

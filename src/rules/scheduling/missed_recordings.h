#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvex {

// The recording start that a job name's stamp gives (years 2000 to 2099); nothing when the
// stamp names no time.
std::optional<QDateTime> JobStart(const QString& jobName);

// The instance that records a task deletes its info file a moment after the recording tool has
// ended, which can be a little after the start plus the length; a task counts as missed only
// this long after that.
inline constexpr int kMissedAfterSeconds = 120;

// Whether a task of that start and length (seconds) has been missed at `now`.
bool IsMissed(const QDateTime& start, int lengthSeconds, const QDateTime& now);

// A task whose job never ran: the PC was off or asleep at its time.
struct MissedRecording {
  QString jobName;  // the bare job file name
  QString jobPath;
  QString infoPath;
};

// The missed tasks of the job list, in time order: jobs whose info file is still in the info
// folder after their start plus their length (the info file's line 15; 0 when it cannot be
// read). A job without its info file has run, as the run deletes it, or cannot run at all.
QList<MissedRecording> FindMissedRecordings(const QStringList& jobList, const QString& taskFolder,
                                            const QString& infoFolder, const QDateTime& now);

// The log line of a missed task.
QString MissedRecordingLogLine(const QString& jobName);

// How the notice shows a missed task: "24.12.2005 20:10  Sport  Match".
QString MissedRecordingText(const QString& jobName);

}  // namespace orvex

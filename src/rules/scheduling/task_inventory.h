#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "rules/scheduling/next_recording.h"
#include "rules/scheduling/task_record.h"

namespace orvex {

// Runs the reading of one info file. The program passes one that pauses the main timer around
// it, so that no timer tick runs while a file is open.
using AroundFileRead = std::function<void(const std::function<void()>& readFile)>;

// Reads the info files of the folder ("*.inf" with a task name) into the table, from slot 0 in
// listing order, and returns the info list: line 16 of every file that has one, in reading
// order. At most TaskTable::kSlots files are read. A file that cannot be opened or ends before
// line 15 is skipped and takes no slot. Slots above the ones filled keep their contents.
QStringList ReadTaskInfos(const QString& infoFolder, TaskTable& table,
                          const AroundFileRead& aroundFileRead = {});

// The job list: the bare names of the "*.job" files with a task name, in listing order.
QStringList ReadTaskJobs(const QString& taskFolder);

// The sorted copy of the job list holds at most this many names: the upcoming ones first, so
// that past jobs left in the folder never push a future one out.
inline constexpr int kNextRecordingScratchNames = 1025;

// The next four recordings after `now` by the stamps of the job names. A job starting in the
// current minute still counts; jobs sharing a stamp count once.
NextRecording FindNextRecordings(const QStringList& jobList, const QDateTime& now);

// The slot of the last reading whose job is the job file at `jobPath` (the task folder, which
// ends in a separator, plus the trimmed job name); nothing when no slot names it.
std::optional<int> FindTaskOfJob(const TaskTable& table, const QString& taskFolder,
                                 const QString& jobPath);

}  // namespace orvex

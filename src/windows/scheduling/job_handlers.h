#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "rules/scheduling/add_job.h"

QT_FORWARD_DECLARE_CLASS(QObject)

namespace orvex {

class Program;
struct JobRequest;

// Where a task stands in its series: occurrence N of M; {0, 0} for a single task.
struct SeriesPlace {
  int occurrence = 0;
  int occurrences = 0;
};

// A job that passed every check and the overwrite question, or the check that refused it.
// Neither: the user kept the existing recording file.
struct PlannedJob {
  std::optional<MadeJob> job;
  std::optional<JobFailure> failure;
};

// Everything of AddJob that can refuse the request, before anything is written or started: the
// checks (a refusal is shown with its message followed by refusalNote) and the overwrite
// question.
PlannedJob PlanJob(Program& program, QObject* owner, const JobRequest& request, int origin,
                   bool withAdditionalTime, SeriesPlace place = {},
                   const QString& refusalNote = QString());

// Writes the planned job's info file and registers the job through jt.exe; false, with its
// message shown, when that failed.
bool MakeJob(Program& program, QObject* owner, const MadeJob& job);

// Makes one task from the filled request: checks it, writes its info file and registers its
// job through jt.exe. Its messages belong to the owner, the window the task was made in. Origin
// kOriginMainWindow is a task made in the main window, kOriginFavourites one from the favourites
// list. A failed check shows its message and leaves nothing behind; the result names the check that
// refused the request before anything was written or started.
std::optional<JobFailure> AddJob(Program& program, QObject* owner, const JobRequest& request,
                                 int origin, bool withAdditionalTime, SeriesPlace place = {});

}  // namespace orvex

#pragma once

#include <QDateTime>

namespace orvex {

class Program;

// The task inventory: the job list, the info list, the task table and the next recordings are
// the program's; the list windows show the lists as they change.

// Lists this program's job files of the task folder into the job list: read again when the
// folder has reported a change since the last reading (every time where no watch can be had).
void ReadTaskJobs(Program& program);
// The same at once, after the program changed the task folder itself.
void RereadTaskJobs(Program& program);
// The next four recordings from the job list and the clock; worked out again only when the list
// changes or the clock passes the start of a listed job.
void FindNextRecordings(Program& program);
// The same at a time the caller has read from the clock.
void FindNextRecordings(Program& program, const QDateTime& now);
// Reads the info files into the task table and their task keys into the info list; the main
// timer is paused while each file is open.
void ReadTaskInfos(Program& program);

}  // namespace orvex

#pragma once

namespace orvex {

class Program;
struct Forms;

// The task inventory on the windows: the job list is frmtasks' lbTasks, the info list frmInf's
// lbInf, the task table and the next recordings the program's.

// Lists this program's job files of the task folder into lbTasks: read again when the folder
// has reported a change since the last reading, or lbTasks was changed by someone else.
void ReadTaskJobs(Program& program, Forms& forms);
// The next four recordings from the job list last read into lbTasks and the clock; worked out
// again only when the list changes or the clock passes the start of a listed job.
void FindNextRecordings(Program& program, Forms& forms);
// Reads the info files into the task table and their task keys into lbInf; the main timer is
// paused while each file is open.
void ReadTaskInfos(Program& program, Forms& forms);

}  // namespace orvex

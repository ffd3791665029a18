#pragma once

namespace orvex {

class Program;
struct Forms;

// The task inventory on the windows: the job list is frmtasks' lbTasks, the info list frmInf's
// lbInf, the task table and the next recordings the program's.

// Lists this program's job files of the task folder into lbTasks.
void ReadTaskJobs(Program& program, Forms& forms);
// The next four recordings from lbTasks and the clock.
void FindNextRecordings(Program& program, Forms& forms);
// Reads the info files into the task table and their task keys into lbInf; the main timer is
// paused while each file is open.
void ReadTaskInfos(Program& program, Forms& forms);

}  // namespace orvex

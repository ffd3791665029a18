#pragma once

namespace orvex {

class Program;
class RecordNowFrame;
class ScheduleFrame;
class WhatToRecordFrame;

// The end of the main window's load for a "/sched" start: loads the task of the info file
// the arguments name into the main window's frames, records it to its end, deletes the info
// file and logs the run. Does nothing for any other start.
void RunScheduledLaunch(Program& program, WhatToRecordFrame& what, ScheduleFrame& schedule,
                        RecordNowFrame& now);

}  // namespace orvex

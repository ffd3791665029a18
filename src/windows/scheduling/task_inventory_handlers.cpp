#include "windows/scheduling/task_inventory_handlers.h"

#include "platform/clock.h"
#include "program/program.h"
#include "rules/scheduling/task_inventory.h"

namespace orvex {

// The main timer rereads the job list every second: an unchanged list is left as it is, so the
// list window keeps the user's selection and scroll position and no second is spent rebuilding it.
void ReadTaskJobs(Program& program) {
  QStringList jobs = ReadTaskJobs(program.paths.TaskFolder());
  if (jobs == program.jobList) return;
  program.jobList = std::move(jobs);
  emit program.events.JobListChanged();
}

void FindNextRecordings(Program& program) {
  program.nextRecording = FindNextRecordings(program.jobList, program.services.clock.Now());
}

void ReadTaskInfos(Program& program) {
  program.infoList =
      ReadTaskInfos(program.paths.InfoFolder, program.tasks, [&](const auto& readFile) {
        const MainTimerPause pause(program);
        readFile();
      });
  emit program.events.InfoListChanged();
}

}  // namespace orvex

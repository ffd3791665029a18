#include "windows/scheduling/task_inventory_handlers.h"

#include "platform/clock.h"
#include "program/program.h"
#include "rules/scheduling/task_inventory.h"

namespace orvex {

// The main timer asks every second. The folder is listed only when the system has reported a
// change in it (or no watch can be had), and the job list changes only when the folder's list
// differs, so that the list window keeps the user's selection and scroll position.
void ReadTaskJobs(Program& program) {
  JobInventory& inventory = program.scheduling.jobInventory;
  if (!inventory.watch.TakeChange()) return;
  QStringList jobs = ReadTaskJobs(program.paths.TaskFolder());
  if (jobs == program.scheduling.jobList) return;
  program.scheduling.jobList = std::move(jobs);
  ++inventory.revision;
  emit program.events.JobListChanged();
}

void RereadTaskJobs(Program& program) {
  program.scheduling.jobInventory.watch.MarkChanged();
  ReadTaskJobs(program);
}

void FindNextRecordings(Program& program) {
  FindNextRecordings(program, program.services.clock.Now());
}

void FindNextRecordings(Program& program, const QDateTime& now) {
  JobInventory& inventory = program.scheduling.jobInventory;
  program.scheduling.nextRecording =
      inventory.next.Update(program.scheduling.jobList, inventory.revision, now);
}

void ReadTaskInfos(Program& program) {
  program.scheduling.infoList =
      ReadTaskInfos(program.paths.InfoFolder, program.scheduling.tasks, [&](const auto& readFile) {
        const MainTimerPause pause(program);
        readFile();
      });
  emit program.events.InfoListChanged();
}

}  // namespace orvex

/*
 * Finds scheduled recordings that were missed, logs them and offers them for removal in a notice
 * window. CheckJobList does its work when the job inventory has a new revision; Remove deletes the
 * chosen files, renews the inventory and runs the check again.
 */
#include "windows/scheduling/missed_recordings_handlers.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "program/program.h"
#include "rules/scheduling/scheduled_launch.h"
#include "windows/scheduling/missed_recordings_window.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace orvex {

namespace files = platform::files;

MissedRecordings::MissedRecordings(Program& program, QWidget* owner)
    : program_(program), notice_(new frmMissed(owner)) {
  // The function captures this object, which must therefore exist as long as the notice can emit
  // removeChosen.
  QObject::connect(notice_, &frmMissed::removeChosen, notice_,
                   [this](const QList<MissedRecording>& tasks) { Remove(tasks); });
}

bool MissedRecordings::CheckJobList() {
  const std::uint64_t revision = program_.scheduling.jobInventory.revision;
  if (lookedAt_ == revision) return false;
  lookedAt_ = revision;
  const QStringList& jobList = program_.scheduling.jobList;

  const QList<MissedRecording> missed =
      FindMissedRecordings(jobList, program_.paths.TaskFolder(), program_.paths.InfoFolder,
                           program_.services.clock.Now());
  QList<MissedRecording> toOffer;
  // The two sets keep a job that stays in the list from being logged or offered again at each new
  // revision.
  for (const MissedRecording& task : missed) {
    if (!logged_.contains(task.jobName)) {
      logged_.insert(task.jobName);
      program_.log.WriteLog(MissedRecordingLogLine(task.jobName));
    }
    if (!offered_.contains(task.jobName)) {
      offered_.insert(task.jobName);
      toOffer << task;
    }
  }
  // When the command line names a scheduled info file, no notice is shown, though the tasks
  // already count as offered.
  if (!toOffer.isEmpty() && ScheduledInfoPath(program_.app.CommandLine).isEmpty()) {
    notice_->AddMissed(toOffer);
  }
  return true;
}

void MissedRecordings::Remove(const QList<MissedRecording>& tasks) {
  {
    const MainTimerPause pause(program_);
    for (const MissedRecording& task : tasks) {
      files::Remove(task.jobPath);
      files::Remove(task.infoPath);
    }
  }
  // The job list is reread first, since the later steps and the closing CheckJobList are to work
  // without the deleted jobs.
  RereadTaskJobs(program_);
  FindNextRecordings(program_);
  ReadTaskInfos(program_);
  emit program_.events.FavouritesRebuildRequested();
  CheckJobList();
}

}  // namespace orvex

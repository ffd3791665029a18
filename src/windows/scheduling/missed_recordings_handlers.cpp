#include "windows/scheduling/missed_recordings_handlers.h"

#include <QListWidget>

#include "platform/clock.h"
#include "platform/files.h"
#include "program/program.h"
#include "rules/scheduling/scheduled_launch.h"
#include "windows/app/forms.h"
#include "windows/guide/favourites_list.h"
#include "windows/scheduling/missed_recordings_window.h"
#include "windows/scheduling/task_inventory_handlers.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {

namespace files = platform::files;

namespace {

QStringList ListTexts(const QListWidget& list) {
  QStringList texts;
  texts.reserve(list.count());
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
  return texts;
}

}  // namespace

MissedRecordings::MissedRecordings(Program& program, Forms& forms, QWidget* owner)
    : program_(program), forms_(forms), notice_(new frmMissed(owner)) {
  QObject::connect(notice_, &frmMissed::removeChosen, notice_,
                   [this](const QList<MissedRecording>& tasks) { Remove(tasks); });
}

void MissedRecordings::CheckJobList() {
  const QStringList jobList = ListTexts(*forms_.tasks->lbTasks);
  if (lastJobList_ == jobList) return;
  lastJobList_ = jobList;

  const QList<MissedRecording> missed =
      FindMissedRecordings(jobList, program_.paths.TaskFolder(), program_.paths.InfoFolder,
                           program_.services.clock.Now());
  QList<MissedRecording> toOffer;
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
  if (toOffer.isEmpty() || !ScheduledInfoPath(program_.CommandLine).isEmpty()) return;
  notice_->AddMissed(toOffer);
}

void MissedRecordings::Remove(const QList<MissedRecording>& tasks) {
  {
    const MainTimerPause pause(program_);
    for (const MissedRecording& task : tasks) {
      files::Remove(task.jobPath);
      files::Remove(task.infoPath);
    }
  }
  ReadTaskJobs(program_, forms_);
  FindNextRecordings(program_, forms_);
  ReadTaskInfos(program_, forms_);
  FillFavList(program_, forms_);
  CheckJobList();
}

}  // namespace orvex

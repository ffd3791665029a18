/*
 * Links programmes to recording tasks by a shared text key. One function builds the key of a
 * programme, the other collects the keys of existing tasks; a programme is marked when its key is
 * in that set, so both sides must write keys alike.
 */
#include "task_marks.h"

#include <QDateTime>
#include <memory>

#include "core/task_stamp.h"
#include "platform/files.h"
#include "rules/scheduling/task_inventory.h"
#include "rules/scheduling/task_record.h"

namespace orvex::guide {

QString ProgrammeTaskKey(const GuideSchedule& schedule, ProgrammeRef ref) {
  QDateTime start = QDateTime::fromSecsSinceEpoch(schedule.programme(ref).start).toLocalTime();
  // Drops the seconds: 20:15:30 becomes 20:15:00.
  start.setTime(QTime(start.time().hour(), start.time().minute()));
  return TaskKey(start, schedule.channelOf(ref).shownName.trimmed());
}

QSet<QString> ScheduledTaskKeys(const QString& infoFolder, const QString& taskFolder) {
  QSet<QString> keys;
  const auto table = std::make_unique<TaskTable>();
  ReadTaskInfos(infoFolder, *table);
  for (int slot = 0; slot < table->slotsRead; ++slot) {
    const TaskRecord& task = table->records[slot];
    const QString job = task.JobName.trimmed();
    // The two parts are joined as they are, so any separator must already be in one of them.
    if (job.isEmpty() || !platform::files::Exists(taskFolder + job)) continue;
    keys.insert(task.TaskKey.trimmed());
  }
  return keys;
}

}  // namespace orvex::guide

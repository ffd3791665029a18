#pragma once

#include <QSet>
#include <QString>

#include "guide_schedule.h"

namespace orvex::guide {

// The task key a task recording the programme carries, as the favourites list builds it from
// the export: the stamp of the local start to the minute, "~" and the channel's shown name.
QString ProgrammeTaskKey(const GuideSchedule& schedule, ProgrammeRef ref);

// The keys of the tasks that are still scheduled: those of the info files in `infoFolder`
// whose job file is still in `taskFolder` (a task deleted there no longer records).
QSet<QString> ScheduledTaskKeys(const QString& infoFolder, const QString& taskFolder);

}  // namespace orvex::guide

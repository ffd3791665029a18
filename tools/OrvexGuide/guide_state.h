#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "guide_schedule.h"

namespace orvex::guide {

// What every view of the guide shows from: the schedule, the keys of the scheduled tasks and
// the favourites with their counts. The window fills it; the models read it.
struct GuideState {
  GuideSchedule schedule;
  QSet<QString> scheduledKeys;
  QStringList favourites;
  QList<qsizetype> comingCounts;

  bool IsScheduled(ProgrammeRef ref) const;
};

}  // namespace orvex::guide

#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "guide_schedule.h"

namespace orvex::guide {

// What every view of the guide shows from: the schedule, the programmes that tasks record and
// the favourites with their counts. The window fills it; the models read it.
struct GuideState {
  GuideSchedule schedule;
  QStringList favourites;
  QList<qsizetype> comingCounts;

  // Finds the programmes of the task keys once, so that drawing asks a set, not the clock.
  void SetScheduledKeys(const QSet<QString>& keys);
  bool IsScheduled(ProgrammeRef ref) const;

 private:
  QSet<quint64> scheduled_;
};

}  // namespace orvex::guide

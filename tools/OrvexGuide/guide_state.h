#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "guide_database.h"
#include "guide_schedule.h"

namespace orvex::guide {

// What every view of the guide shows from: the schedule, the programmes that tasks record, the
// favourites with their counts and the conflicts of those marked "Record every time". The window
// fills it; the models read it.
struct GuideState {
  GuideSchedule schedule;
  QList<cffav::Favourite> favourites;
  QList<qsizetype> comingCounts;
  QStringList conflicts;

  QStringList Patterns() const;

  // Finds the programmes of the task keys once, so that drawing asks a set, not the clock.
  void SetScheduledKeys(const QSet<QString>& keys);
  bool IsScheduled(ProgrammeRef ref) const;

 private:
  QSet<quint64> scheduled_;
};

}  // namespace orvex::guide

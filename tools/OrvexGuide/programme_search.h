#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "guide_schedule.h"

namespace orvex::guide {

struct SearchRequest {
  QString pattern;             // a favourite's pattern: the whole title, any case, "*" and "?"
  bool inDescription = false;  // also programmes whose description holds a match anywhere
};

// The programmes that have not ended by `now` and match, by start, then channel.
QList<ProgrammeRef> SearchProgrammes(const GuideSchedule& schedule, const SearchRequest& request,
                                     qint64 now);

// How many programmes that have not ended by `now` each favourite matches, in their order.
// Two guide channels under one preset carry one programme twice; it counts once, as the export
// lists it once.
QList<qsizetype> ComingCounts(const GuideSchedule& schedule, const QStringList& favourites,
                              qint64 now);

}  // namespace orvex::guide

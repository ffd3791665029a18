#pragma once

#include <QDate>
#include <QString>

#include "guide_schedule.h"

namespace orvex::guide {

// How the guide writes times: "HH:mm" local, and the day as "ddd yyyy-MM-dd".
QString ClockText(qint64 secondsSinceEpoch);
QString DayText(const QDate& day);
// "20:15-21:45 Title", or "20:15 Title" when the end is not known.
QString SlotText(const GuideProgramme& programme);

// The clock texts of one local day, made without asking the time zone for each moment, unless
// the offset from UTC changes during the day (summer time begins or ends) or the moment lies
// outside it: then the moment is converted as ClockText does.
class DayClock {
 public:
  explicit DayClock(const QDate& day);
  QString Text(qint64 secondsSinceEpoch) const;

 private:
  qint64 dayStart_ = 0;
  qint64 dayEnd_ = 0;
  bool steady_ = false;
};

}  // namespace orvex::guide

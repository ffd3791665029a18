#pragma once

#include <QString>

#include "guide_schedule.h"

namespace orvex::guide {

// How the guide writes times: "HH:mm" local, and the day as "ddd yyyy-MM-dd".
QString ClockText(qint64 secondsSinceEpoch);
QString DayText(const QDate& day);
// "20:15-21:45 Title", or "20:15 Title" when the end is not known.
QString SlotText(const GuideProgramme& programme);

}  // namespace orvex::guide

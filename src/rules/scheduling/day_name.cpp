/*
 * Picks a weekday abbreviation from a fixed table, one row per language and one column per
 * weekday; an invalid date or a language outside the rows gives an empty text.
 */
#include "rules/scheduling/day_name.h"

#include <array>

namespace orvex {

namespace {

// Monday first, as QDate::dayOfWeek counts from 1.
constexpr std::array<std::array<const char*, 7>, 3> kDayNames{{
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"},
}};

}  // namespace

QString DayName(const QDate& date, int language) {
  if (!date.isValid() || language < 0 || language >= static_cast<int>(kDayNames.size())) {
    return {};
  }
  return QString::fromLatin1(kDayNames[language][date.dayOfWeek() - 1]);
}

}  // namespace orvex

#pragma once

#include <QDate>
#include <QString>

namespace orvex {

// The weekday abbreviation of the date in the language of the setting "Language" (0 English,
// 1 German, 2 Spanish); empty for any other value.
QString DayName(const QDate& date, int language);

}  // namespace orvex

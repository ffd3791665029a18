#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "rules/guide/fav_rows.h"

namespace orvex {

inline constexpr QLatin1StringView kTaskPrintDocument{"OrvexStart Task List"};
inline constexpr QLatin1StringView kTaskPrintFont{"Courier New"};
inline constexpr int kTaskPrintPointSize = 10;
inline constexpr QLatin1StringView kUnableToPrintMessage{"Unable to print."};

// The print-out of the tasks to come: for every row with a type whose date and time are not
// before now, eleven labelled lines and an empty one, in list order.
QStringList TaskPrintLines(const QList<std::array<QString, kFavColumnCount>>& rows,
                           const QDateTime& now);

}  // namespace orvex

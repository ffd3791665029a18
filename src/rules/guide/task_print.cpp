/*
 * Turns rows of the favourites list into the text lines of a print-out. TaskPrintLines drops rows
 * without a type, has RowTime read the moment of the others, and adds a block of labelled lines
 * for each one still ahead.
 */
#include "rules/guide/task_print.h"

#include "core/numbers.h"

namespace orvex {

namespace {

struct PrintLine {
  const char* label;
  FavColumn column;
};
// Each label is padded to nine characters, so the values line up in a fixed-width font. The job
// path is not printed.
constexpr PrintLine kBlock[] = {
    {"Program  ", kColProgram}, {"Channel  ", kColChannel}, {"Day      ", kColDay},
    {"Date     ", kColDate},    {"Time     ", kColTime},    {"Duration ", kColDuration},
    {"Type     ", kColType},    {"Profile  ", kColProfile}, {"Start    ", kColStart},
    {"End      ", kColEnd},     {"Board #  ", kColBoard},
};

std::optional<QDateTime> RowTime(const std::array<QString, kFavColumnCount>& row) {
  const QString& date = row[kColDate];
  const QString& time = row[kColTime];
  const auto year = DigitsValue(date.left(4));
  const auto month = DigitsValue(date.mid(5, 2));
  const auto day = DigitsValue(date.mid(8, 2));
  const auto hour = DigitsValue(time.left(2));
  const auto minute = DigitsValue(time.mid(3, 2));
  if (!year || !month || !day || !hour || !minute) return std::nullopt;
  // Seconds are optional: "20:15" and "20:15:xx" both count as 20:15:00.
  const int second = time.size() >= 8 ? DigitsValue(time.mid(6, 2)).value_or(0) : 0;
  const QDateTime when(QDate(*year, *month, *day), QTime(*hour, *minute, second));
  if (!when.isValid()) return std::nullopt;
  return when;
}

}  // namespace

QStringList TaskPrintLines(const QList<std::array<QString, kFavColumnCount>>& rows,
                           const QDateTime& now) {
  QStringList lines;
  for (const auto& row : rows) {
    // Leaves out the divider and favourites that no task records.
    if (row[kColType].isEmpty()) continue;
    const std::optional<QDateTime> when = RowTime(row);
    // A row whose time cannot be read is not known to lie ahead.
    if (!when || *when < now) continue;
    for (const PrintLine& line : kBlock) lines << QLatin1String(line.label) + row[line.column];
    lines << QString();
  }
  return lines;
}

}  // namespace orvex

/*
 * Turns export records into list entries, and entries into start times and task keys. MakeFavEntry
 * stores the date rearranged as text without rejecting a bad one; FavStart later parses that text
 * and reports nothing when it is no real date or time. FavKey joins the start with the channel
 * text from FavChannelText.
 */
#include "rules/guide/fav_entry.h"

#include "core/numbers.h"
#include "core/task_stamp.h"
#include "rules/scheduling/day_name.h"

namespace orvex {

namespace {

// The range is checked first because mid() would quietly return a shorter text: the minutes of
// "18:0" give nothing instead of 0.
std::optional<int> Digits(const QString& text, qsizetype from, qsizetype count) {
  if (from < 0 || from + count > text.size()) return std::nullopt;
  return DigitsValue(text.mid(from, count));
}

// Returns a null date when digits are missing and an invalid one for a day such as 31 February, so
// callers test isValid().
QDate DateOf(const QString& isoDate) {
  const auto year = Digits(isoDate, 0, 4);
  const auto month = Digits(isoDate, 5, 2);
  const auto day = Digits(isoDate, 8, 2);
  if (!year || !month || !day) return {};
  return QDate(*year, *month, *day);
}

}  // namespace

FavEntry MakeFavEntry(const ExportRecord& record, int language) {
  FavEntry entry;
  entry.Title = record[0];
  entry.Channel = record[1];
  const QString date = record[2].trimmed();
  // "09.03.2024" becomes "2024-03-09", the layout DateOf reads by position.
  const QString isoDate =
      date.right(4) + QLatin1Char('-') + date.mid(3, 2) + QLatin1Char('-') + date.left(2);
  entry.Date = isoDate;
  entry.Day = DayName(DateOf(isoDate), language);
  entry.Time = record[3].trimmed();
  entry.Duration = record[4].trimmed();
  return entry;
}

QString FavChannelText(const FavEntry& entry) {
  if (!entry.Channel.Cut()) return entry.Channel.Trimmed();
  return entry.Channel.Trimmed() + QChar(0x2026);
}

std::optional<FavStartTime> FavStart(const FavEntry& entry) {
  const QDate date = DateOf(entry.Date.Trimmed());
  const QString time = entry.Time.Trimmed();
  // The separator is not checked and text after the fifth character is ignored, so "18:05:30"
  // starts at 18:05.
  const auto hour = Digits(time, 0, 2);
  const auto minute = Digits(time, 3, 2);
  if (!date.isValid() || !hour || !minute) return std::nullopt;
  const QTime start(*hour, *minute);
  if (!start.isValid()) return std::nullopt;
  return FavStartTime{date, start};
}

QString FavKey(const FavStartTime& start, const QString& channel) {
  // The same text as TaskKey of the local date-time, without asking the time zone or the
  // calendar's formatter once per favourite.
  QString key;
  // The 14 are six date digits, "_", six time digits and "~".
  key.reserve(14 + channel.size());
  const auto twoDigits = [&key](int value) {
    // Writes the tens digit even when it is 0, so 5 becomes "05"; the value must not be negative.
    key += QLatin1Char(static_cast<char>('0' + value / 10 % 10));
    key += QLatin1Char(static_cast<char>('0' + value % 10));
  };
  twoDigits(start.date.year() % 100);
  twoDigits(start.date.month());
  twoDigits(start.date.day());
  key += QLatin1Char('_');
  twoDigits(start.time.hour());
  twoDigits(start.time.minute());
  twoDigits(start.time.second());
  key += QLatin1Char('~');
  key += channel;
  return key;
}

QString FavKey(const FavEntry& entry) {
  const std::optional<FavStartTime> start = FavStart(entry);
  // An entry without a real start still gets a key, made from a null date-time.
  if (!start) return TaskKey(QDateTime(), FavChannelText(entry));
  return FavKey(*start, FavChannelText(entry));
}

bool IsListedFavourite(const QDate& favouriteDate, const QDate& today) {
  // Yesterday counts as -1 and passes, the day before as -2 and does not. Validity is tested first
  // because daysTo() gives 0 for an invalid date, which would pass.
  return favouriteDate.isValid() && today.daysTo(favouriteDate) >= -1;
}

}  // namespace orvex

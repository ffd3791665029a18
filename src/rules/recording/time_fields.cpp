/*
 * Reads the texts of clock fields as times and converts between a stop time and a duration. Both
 * conversions go through TimeOfDay, which rejects the whole time if one field fails in
 * FieldNumber. They work within one day, so they undo each other only for durations from 0 to
 * 86399 seconds.
 */
#include "rules/recording/time_fields.h"

#include "core/numbers.h"

namespace orvex {

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;

std::optional<int> FieldNumber(const QString& text, int highest) {
  const std::optional<int> value = DigitsValue(text.trimmed());
  // The bound itself is allowed: 59 passes as a minute, 60 does not.
  if (!value || *value > highest) return std::nullopt;
  return value;
}
}  // namespace

QString PadTwoDigits(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("00");
  if (text.size() == 1) return QLatin1Char('0') + text;
  return text;
}

int WrapSpinner(int value, int minimum, int maximum) {
  // With the minute range -1 to 60, 60 becomes 0 and -1 becomes 59. The first step yields minimum
  // + 1, which the second test leaves alone.
  if (value == maximum) value = minimum + 1;
  if (value == minimum) value = maximum - 1;
  return value;
}

std::optional<QTime> TimeOfDay(const ClockFields& fields) {
  const std::optional<int> hour = FieldNumber(fields.hour, 23);
  const std::optional<int> minute = FieldNumber(fields.minute, 59);
  const std::optional<int> second = FieldNumber(fields.second, 59);
  if (!hour || !minute || !second) return std::nullopt;
  return QTime(*hour, *minute, *second);
}

int SecondsUntilNext(QTime start, QTime stop) {
  const int seconds = QTime(start.hour(), start.minute(), start.second())
                          .secsTo(QTime(stop.hour(), stop.minute(), stop.second()));
  // From 23:30 to 00:15 the difference is -83700, and adding a day gives 2700 seconds.
  return seconds < 0 ? seconds + kSecondsPerDay : seconds;
}

std::optional<int> DurationFromStop(const ClockFields& start, const ClockFields& stop) {
  const std::optional<QTime> from = TimeOfDay(start);
  const std::optional<QTime> to = TimeOfDay(stop);
  if (!from || !to) return std::nullopt;
  return SecondsUntilNext(*from, *to);
}

// Whole days drop out of the duration: 90000 seconds from 22:00 leave 3600, so the stop is 23:00.
std::optional<QTime> StopFromDuration(const ClockFields& start, const QString& durationText) {
  const std::optional<QTime> from = TimeOfDay(start);
  if (!from) return std::nullopt;
  // QTime wraps around midnight in both directions.
  return from->addSecs(IntegerValue(durationText) % kSecondsPerDay);
}

}  // namespace orvex

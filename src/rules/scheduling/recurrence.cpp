/*
 * Works out the dates of a repeated recording and turns each into a job request. The typed date
 * fields pass through SeriesStartDate, and both the preview and the series step from the start
 * date with OccurrenceDate, so they agree on where a step lands. JobRequestForOccurrence then
 * combines one date with the window's other fields. Nothing is stored between calls.
 */
#include "rules/scheduling/recurrence.h"

#include <algorithm>
#include <limits>

#include "core/numbers.h"

namespace orvex {

namespace {

// A date field: blanks around the digits are allowed, 0 is not.
std::optional<int> FieldNumber(const QString& text, qsizetype maxDigits) {
  const QString digits = text.trimmed();
  if (digits.size() > maxDigits) return std::nullopt;
  const std::optional<int> value = DigitsValue(digits);
  // An empty optional does not equal 0, so text that is no number passes this test and is returned
  // as nothing by the next line.
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

QDate OccurrenceDate(const QDate& start, RepeatKind kind, long long steps) {
  switch (kind) {
    case RepeatKind::Once:
      return start;
    case RepeatKind::Daily:
      return start.addDays(steps);
    case RepeatKind::Weekly:
      return start.addDays(7LL * steps);
    // The step count is clamped to the range of int, as addMonths takes an int and a plain
    // conversion could turn a huge count into an unrelated one.
    case RepeatKind::Monthly:
      // QDate::addMonths lands on the month's last day when the day does not exist in it.
      return start.addMonths(static_cast<int>(std::clamp<long long>(
          steps, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  }
  return start;
}

QDate LastPreviewDate(const QDate& start, RepeatKind kind, int count) {
  // A typed number can be as low as the lowest int; one less must not overflow.
  return OccurrenceDate(start, kind, count - 1LL);
}

QList<QDate> SeriesDates(const QDate& start, const RepeatRule& rule) {
  const int count = rule.kind == RepeatKind::Once ? 1 : rule.count;
  QList<QDate> dates;
  // A count of 0 or less gives an empty list. With Monday and Wednesday ticked, a daily series of
  // 7 from a Monday gives 2 dates, not 7.
  for (int k = 0; k < count; ++k) {
    const QDate date = OccurrenceDate(start, rule.kind, k);
    // dayOfWeek is 1 for Monday, the array starts at 0. The start date itself is skipped too when
    // its box is not ticked.
    if (rule.kind == RepeatKind::Daily && !rule.weekdays[date.dayOfWeek() - 1]) continue;
    dates << date;
  }
  return dates;
}

std::optional<QDate> SeriesStartDate(const QString& dayText, const QString& monthText,
                                     const QString& yearText) {
  const auto day = FieldNumber(dayText, 2);
  const auto month = FieldNumber(monthText, 2);
  // The year field holds the two digits after the century "20".
  const QString year = yearText.trimmed();
  // Exactly two characters are needed, so that "5" is refused while "05" becomes 2005.
  const auto yearNumber = year.size() == 2 ? FieldNumber(year, 2) : std::nullopt;
  if (!day || !month || !yearNumber) return std::nullopt;
  const QDate date(2000 + *yearNumber, *month, *day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::optional<RepeatPreview> PreviewRepeatDates(const QString& dayText, const QString& monthText,
                                                const QString& yearText, RepeatKind kind,
                                                const QString& countText) {
  const auto start = SeriesStartDate(dayText, monthText, yearText);
  if (!start) return std::nullopt;
  const int count = IntegerValue(countText);
  // Weekday boxes play no part here. A monthly preview from 31.01.05 with a count of 2 ends on
  // 28.02.05.
  const QDate last = LastPreviewDate(*start, kind, count);
  return RepeatPreview{dayText,
                       monthText,
                       yearText,
                       last.toString(QStringLiteral("dd")),
                       last.toString(QStringLiteral("MM")),
                       last.toString(QStringLiteral("yy"))};
}

platform::MessageBoxRequest SeriesQuestion() {
  platform::MessageBoxRequest question;
  question.text = QStringLiteral("You are about to schedule multiple tasks. Continue?");
  question.buttons = platform::MessageButtons::YesNo;
  question.icon = platform::MessageIcon::Question;
  question.defaultButton = platform::MessageAnswer::No;
  return question;
}

JobRequest JobRequestForOccurrence(const MainTaskFields& fields, const QDate& date,
                                   bool withAdditionalTime) {
  JobRequest request;
  request.ProfileName = fields.profileText;
  request.ProfileIndex = fields.profileIndex;
  request.SourceIndex = fields.sourceIndex;
  request.Channel = fields.channelText;
  request.ChannelIndex = fields.channelIndex;
  request.ProgName = fields.fileName;
  request.ProgYear = date.toString(QStringLiteral("yyyy"));
  request.ProgMonth = date.toString(QStringLiteral("MM"));
  request.ProgDay = date.toString(QStringLiteral("dd"));
  request.ProgHour = fields.hour;
  request.ProgMinute = fields.minute;
  request.ProgSecs = fields.duration;
  if (withAdditionalTime) {
    // The program length stays in ProgSecs; the extra minutes go into LimitSecs alone. A duration
    // of 3600 with 5 minutes before and 10 after gives 3600 + 300 + 600 = 4500. The 60LL factors
    // make the whole sum 64-bit, so large typed minutes do not overflow an int.
    const long long seconds = IntegerValue(fields.duration) +
                              60LL * IntegerValue(fields.addBefore) +
                              60LL * IntegerValue(fields.addAfter);
    request.LimitSecs = QString::number(seconds);
  } else {
    request.LimitSecs = fields.duration;
  }
  return request;
}

}  // namespace orvex

/*
 * Turns the typed date, the repeat choice and the other task fields into the dates of a series and
 * one job request per date. SeriesStartDate comes first, since the date arithmetic needs a valid
 * start. SeriesDates and the preview both step through OccurrenceDate, so they agree on how a
 * repeat advances.
 */
#include "scheduling/recurrence.h"

#include "app/numbers.h"

namespace orvex {

namespace {

// Accepts one to maxDigits ASCII digits after trimming. The character check also keeps out signs,
// which toInt would take ("+5"). Zero counts as no number, so a year of "00" is refused as well.
std::optional<int> FieldNumber(const QString& text, qsizetype maxDigits) {
  const QString digits = text.trimmed();
  if (digits.isEmpty() || digits.size() > maxDigits) return std::nullopt;
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const int value = digits.toInt();
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

// Counts k from the start, not from the previous occurrence, so a shortened month does not shift
// later ones: monthly from 31 January gives the end of February for k = 1 and 31 March for k = 2.
QDate OccurrenceDate(const QDate& start, RepeatKind kind, int k) {
  switch (kind) {
    case RepeatKind::Once:
      return start;
    case RepeatKind::Daily:
      return start.addDays(k);
    case RepeatKind::Weekly:
      return start.addDays(7LL * k);
    case RepeatKind::Monthly:
      // QDate::addMonths lands on the month's last day when the day does not exist in it.
      return start.addMonths(k);
  }
  return start;
}

QList<QDate> SeriesDates(const QDate& start, const RepeatRule& rule) {
  // A count of zero or less gives an empty list.
  const int count = rule.kind == RepeatKind::Once ? 1 : rule.count;
  QList<QDate> dates;
  for (int k = 0; k < count; ++k) {
    const QDate date = OccurrenceDate(start, rule.kind, k);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so weekdays[0] is Monday. A skipped day
    // still uses up one k: a daily count of 7 with only Monday ticked gives one date, not seven.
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
  // FieldNumber alone would accept "5" as a year; the size check insists on both digits.
  const auto yearNumber = year.size() == 2 ? FieldNumber(year, 2) : std::nullopt;
  if (!day || !month || !yearNumber) return std::nullopt;
  const QDate date(2000 + *yearNumber, *month, *day);
  // Catches fields that are fine one by one but name no real day, such as 31 and 02.
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::optional<RepeatPreview> PreviewRepeatDates(const QString& dayText, const QString& monthText,
                                                const QString& yearText, RepeatKind kind,
                                                const QString& countText) {
  const auto start = SeriesStartDate(dayText, monthText, yearText);
  if (!start) return std::nullopt;
  const int count = IntegerValue(countText);
  // The start is occurrence 0, hence count - 1: weekly from 1 March with a count of 3 ends on 15
  // March. Weekday ticks are not an input here, so a daily series shows its last calendar day.
  const QDate last = kind == RepeatKind::Once ? *start : OccurrenceDate(*start, kind, count - 1);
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
  // With No preselected, a stray Enter does not confirm the whole series.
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
    // The margins are in minutes and the duration in seconds: 3600 with 5 before and 10 after
    // gives 3600 + 300 + 600 = 4500. Only LimitSecs grows; ProgSecs, hour and minute stay as
    // typed. The 60LL factors make the sum 64-bit.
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

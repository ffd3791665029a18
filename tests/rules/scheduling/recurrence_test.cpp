/*
 * Checks how a repeat rule becomes dates, in the list of jobs to create (SeriesDates) and in the
 * last date shown beforehand (PreviewRepeatDates, LastPreviewDate). The two are computed by
 * separate calls, so one test compares them over two years of start days and another holds both to
 * the same month-end dates. Typed day, month and year are checked through SeriesStartDate. The
 * remaining tests cover the question asked before several tasks are scheduled and the JobRequest
 * built from the form's fields for one date of a series.
 */
#include "rules/scheduling/recurrence.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Index 0 is Monday and index 6 is Sunday.
constexpr std::array<bool, 7> kMondayToFriday{true, true, true, true, true, false, false};
constexpr std::array<bool, 7> kMondayToSaturday{true, true, true, true, true, true, false};
// All false. The weekly and monthly cases pass it and still get their dates, since the weekdays
// filter daily series alone.
constexpr std::array<bool, 7> kNoDay{};
constexpr std::array<bool, 7> kEveryDay{true, true, true, true, true, true, true};

// ISO text makes a failed comparison readable and lets the expected dates be written as plain
// strings.
QStringList Texts(const QList<QDate>& dates) {
  QStringList texts;
  for (const QDate& date : dates) texts << date.toString(Qt::ISODate);
  return texts;
}

TEST(SeriesDates, ExpandsEachKindOfSeries) {
  // For a daily rule the number counts calendar days, not jobs: 7 days from Saturday 24 December
  // reach the 30th, and Monday to Friday leaves five of them. Weekly and monthly rules give one
  // date per count. Once ignores the number, while 0 or a negative number gives an empty list for
  // the repeating kinds.
  const struct {
    const char* name;
    QDate start;
    RepeatRule rule;
    QStringList dates;
  } cases[] = {
      {"once, whatever the number",
       QDate(2005, 12, 24),
       {RepeatKind::Once, kNoDay, 5},
       {"2005-12-24"}},
      {"daily Monday to Friday from a Saturday",
       QDate(2005, 12, 24),
       {RepeatKind::Daily, kMondayToFriday, 7},
       {"2005-12-26", "2005-12-27", "2005-12-28", "2005-12-29", "2005-12-30"}},
      {"daily with Saturday too",
       QDate(2005, 12, 24),
       {RepeatKind::Daily, kMondayToSaturday, 7},
       {"2005-12-24", "2005-12-26", "2005-12-27", "2005-12-28", "2005-12-29", "2005-12-30"}},
      {"daily without a weekday", QDate(2005, 12, 24), {RepeatKind::Daily, kNoDay, 7}, {}},
      {"weekly across the new year",
       QDate(2005, 12, 24),
       {RepeatKind::Weekly, kNoDay, 3},
       {"2005-12-24", "2005-12-31", "2006-01-07"}},
      {"monthly",
       QDate(2005, 1, 15),
       {RepeatKind::Monthly, kNoDay, 3},
       {"2005-01-15", "2005-02-15", "2005-03-15"}},
      {"monthly from the 31st keeps the 31st where the month has it",
       QDate(2005, 1, 31),
       {RepeatKind::Monthly, kNoDay, 5},
       {"2005-01-31", "2005-02-28", "2005-03-31", "2005-04-30", "2005-05-31"}},
      {"monthly from the 31st through a 30-day month",
       QDate(2005, 3, 31),
       {RepeatKind::Monthly, kNoDay, 3},
       {"2005-03-31", "2005-04-30", "2005-05-31"}},
      {"monthly from the 29th in a leap year",
       QDate(2004, 1, 29),
       {RepeatKind::Monthly, kNoDay, 3},
       {"2004-01-29", "2004-02-29", "2004-03-29"}},
      {"monthly from the 30th",
       QDate(2005, 1, 30),
       {RepeatKind::Monthly, kNoDay, 3},
       {"2005-01-30", "2005-02-28", "2005-03-30"}},
      {"monthly from the 29th outside a leap year",
       QDate(2005, 1, 29),
       {RepeatKind::Monthly, kNoDay, 3},
       {"2005-01-29", "2005-02-28", "2005-03-29"}},
      {"monthly across the new year",
       QDate(2005, 12, 31),
       {RepeatKind::Monthly, kNoDay, 3},
       {"2005-12-31", "2006-01-31", "2006-02-28"}},
      {"a number of 0", QDate(2005, 12, 24), {RepeatKind::Weekly, kNoDay, 0}, {}},
      {"a negative number", QDate(2005, 12, 24), {RepeatKind::Daily, kEveryDay, -3}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Texts(SeriesDates(c.start, c.rule)), c.dates) << c.name;
  }
}

TEST(SeriesStartDate, NeedsNumbersOtherThanZeroThatMakeADate) {
  // Day and month may have one digit and blanks around them, but the year needs exactly two
  // digits, read as 20yy: "05" is 2005, while "5" and "2005" are refused. A zero in any field is
  // refused too, so "00" does not stand for 2000.
  const struct {
    const char* day;
    const char* month;
    const char* year;
    QDate date;
  } cases[] = {
      {"24", "12", "05", QDate(2005, 12, 24)},
      {"5", "1", "06", QDate(2006, 1, 5)},
      {" 24", "12 ", "05", QDate(2005, 12, 24)},
      {"29", "02", "04", QDate(2004, 2, 29)},
      {"29", "02", "05", QDate()},
      {"31", "04", "05", QDate()},
      {"24", "13", "05", QDate()},
      {"00", "12", "05", QDate()},
      {"24", "12", "00", QDate()},
      {"", "12", "05", QDate()},
      {"x", "12", "05", QDate()},
      {"24", "12", "5", QDate()},
      {"24", "12", "2005", QDate()},
      {"-1", "12", "05", QDate()},
  };
  for (const auto& c : cases) {
    // The result is optional; value_or turns a missing date into the null QDate that the failing
    // rows expect.
    const auto date =
        SeriesStartDate(QLatin1String(c.day), QLatin1String(c.month), QLatin1String(c.year));
    EXPECT_EQ(date.value_or(QDate()), c.date) << c.day << "." << c.month << "." << c.year;
  }
}

TEST(PreviewRepeatDates, ShowsTheFieldsAndTheLastDateInTwoDigits) {
  // The last date lies count - 1 steps after the start: weekly with 3 is 24 December plus 14 days,
  // 7 January. Monthly steps stop at the month's end, so 31 January with 4 gives 30 April. An
  // empty count is taken as 0, which is one step back: the daily case shows 23 December.
  const struct {
    const char* day;
    const char* month;
    const char* year;
    RepeatKind kind;
    const char* count;
    const char* last;  // day month year
  } cases[] = {
      {"24", "12", "05", RepeatKind::Daily, "7", "30 12 05"},
      {"24", "12", "05", RepeatKind::Weekly, "3", "07 01 06"},
      {"15", "01", "05", RepeatKind::Monthly, "3", "15 03 05"},
      {"31", "01", "05", RepeatKind::Monthly, "4", "30 04 05"},
      {"31", "01", "05", RepeatKind::Monthly, "2", "28 02 05"},
      {"24", "12", "05", RepeatKind::Once, "9", "24 12 05"},
      {"24", "12", "05", RepeatKind::Weekly, "1", "24 12 05"},
      {"24", "12", "05", RepeatKind::Daily, "", "23 12 05"},
  };
  for (const auto& c : cases) {
    const auto preview = PreviewRepeatDates(QLatin1String(c.day), QLatin1String(c.month),
                                            QLatin1String(c.year), c.kind, QLatin1String(c.count));
    ASSERT_TRUE(preview) << c.day << c.month << c.year;
    // The first date is given back as the text of the fields, not formatted anew.
    EXPECT_EQ(preview->firstDay + preview->firstMonth + preview->firstYear,
              QLatin1String(c.day) + QLatin1String(c.month) + QLatin1String(c.year));
    EXPECT_EQ(preview->lastDay + u' ' + preview->lastMonth + u' ' + preview->lastYear,
              QLatin1String(c.last))
        << c.day << "." << c.month << "." << c.year << " count " << c.count;
  }
  // One-digit input shows the difference: the first date keeps "5" and "1" as typed, the last date
  // is formatted to "05" and "01".
  const auto typed = PreviewRepeatDates(QStringLiteral("5"), QStringLiteral("1"),
                                        QStringLiteral("06"), RepeatKind::Once, {});
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->firstDay + typed->firstMonth, u"51");
  EXPECT_EQ(typed->lastDay + typed->lastMonth, u"0501");
  // The lowest number a field can give: one step less must not overflow (the sanitizer build).
  for (const RepeatKind kind : {RepeatKind::Daily, RepeatKind::Weekly, RepeatKind::Monthly}) {
    // The number is far below the range of a 32-bit int. The check asks for a preview to come back
    // and leaves its date open.
    EXPECT_TRUE(PreviewRepeatDates(QStringLiteral("24"), QStringLiteral("12"), QStringLiteral("05"),
                                   kind, QStringLiteral("-99999999999")));
  }
}

TEST(PreviewRepeatDates, LeavesTheLabelsForADateThatDoesNotExist) {
  // Each row breaks another way: 31 April, an empty day, month zero and a year that is no number.
  // No preview comes back for any of them, so there is nothing to write to the labels.
  for (const auto& fields : {std::array{"31", "04", "05"}, std::array{"", "12", "05"},
                             std::array{"24", "0", "05"}, std::array{"24", "12", "ab"}}) {
    EXPECT_FALSE(PreviewRepeatDates(QLatin1String(fields[0]), QLatin1String(fields[1]),
                                    QLatin1String(fields[2]), RepeatKind::Weekly,
                                    QStringLiteral("3")))
        << fields[0] << "." << fields[1] << "." << fields[2];
  }
}

// The preview takes no weekdays, so it can match a daily series only when no day is filtered out;
// kEveryDay sees to that.
TEST(PreviewRepeatDates, AgreesWithTheSeriesFromEveryDayOfTheYear) {
  for (const RepeatKind kind : {RepeatKind::Daily, RepeatKind::Weekly, RepeatKind::Monthly}) {
    // The start runs through 2004 and 2005, a leap year and a common one. Counts up to 14 reach 13
    // months ahead, so monthly steps also cross a year's end from every start day.
    for (QDate start(2004, 1, 1); start.year() <= 2005; start = start.addDays(1)) {
      for (int count = 1; count <= 14; ++count) {
        const auto preview = PreviewRepeatDates(
            start.toString(QStringLiteral("dd")), start.toString(QStringLiteral("MM")),
            start.toString(QStringLiteral("yy")), kind, QString::number(count));
        // ASSERT rather than EXPECT: the preview is dereferenced below, and a general mistake
        // would otherwise be reported for up to 30,702 combinations.
        ASSERT_TRUE(preview);
        // Calling last() needs a list that is not empty, which a count of at least 1 with every
        // weekday allowed guarantees.
        const QDate last = SeriesDates(start, {kind, kEveryDay, count}).last();
        ASSERT_EQ(preview->lastDay + preview->lastMonth + preview->lastYear,
                  last.toString(QStringLiteral("ddMMyy")))
            << start.toString(Qt::ISODate).toStdString() << " count " << count;
      }
    }
  }
}

TEST(MonthSteps, SeriesAndPreviewLandOnTheLastDayOfAShorterMonth) {
  // With 31 January and count 4, three months from the start give 30 April. Stepping from the
  // previous result instead would carry the 28 of February into March and April. Count 14 from 30
  // January 2005 is 13 months on, February 2006, cut to the 28th.
  const struct {
    QDate start;
    int count;
    QDate lastJob;
    QDate preview;
  } cases[] = {
      {QDate(2005, 1, 31), 2, QDate(2005, 2, 28), QDate(2005, 2, 28)},
      {QDate(2004, 1, 31), 2, QDate(2004, 2, 29), QDate(2004, 2, 29)},
      {QDate(2005, 3, 31), 2, QDate(2005, 4, 30), QDate(2005, 4, 30)},
      // Every step counts from the start's day, so a short month does not pull the rest down.
      {QDate(2005, 1, 31), 4, QDate(2005, 4, 30), QDate(2005, 4, 30)},
      {QDate(2005, 1, 31), 3, QDate(2005, 3, 31), QDate(2005, 3, 31)},
      {QDate(2005, 1, 30), 14, QDate(2006, 2, 28), QDate(2006, 2, 28)},
  };
  for (const auto& c : cases) {
    const QString start = c.start.toString(Qt::ISODate);
    EXPECT_EQ(SeriesDates(c.start, {RepeatKind::Monthly, kNoDay, c.count}).last(), c.lastJob)
        << start.toStdString() << " count " << c.count;
    // Called directly with a date and a number, so the month rule is checked apart from the
    // reading and formatting of fields.
    EXPECT_EQ(LastPreviewDate(c.start, RepeatKind::Monthly, c.count), c.preview)
        << start.toStdString() << " count " << c.count;
  }
}

// With No as the default button, confirming without choosing does not schedule a whole series.
TEST(SeriesQuestion, AsksWithYesAndNoAndNoAsTheDefault) {
  const platform::MessageBoxRequest question = SeriesQuestion();
  EXPECT_EQ(question.text, u"You are about to schedule multiple tasks. Continue?");
  EXPECT_EQ(question.title, u"Orvex Start");
  EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(question.icon, platform::MessageIcon::Question);
  EXPECT_EQ(question.defaultButton, platform::MessageAnswer::No);
}

// A filled form for the tests below, which change single fields of it. The values are text as
// typed: 20:15 for 1800 seconds, with 5 extra minutes before and 10 after. The file name holds a
// colon and a slash on purpose.
MainTaskFields NewsFields() {
  MainTaskFields fields;
  fields.profileText = QStringLiteral("DVD");
  fields.profileIndex = 1;
  fields.sourceIndex = 0;
  fields.channelText = QStringLiteral("News");
  fields.channelIndex = 7;
  fields.fileName = QStringLiteral("News: Night/Edition");
  fields.hour = QStringLiteral("20");
  fields.minute = QStringLiteral("15");
  fields.duration = QStringLiteral("1800");
  fields.addBefore = QStringLiteral("05");
  fields.addAfter = QStringLiteral("10");
  return fields;
}

TEST(JobRequestForOccurrence, TakesTheFieldsAndTheOccurrenceDate) {
  // The date comes from the occurrence argument, so one set of fields serves each date of a
  // series.
  const JobRequest request = JobRequestForOccurrence(NewsFields(), QDate(2006, 1, 7), false);
  EXPECT_EQ(request.ProfileName.Trimmed(), u"DVD");
  EXPECT_EQ(request.ProfileIndex, 1);
  EXPECT_EQ(request.SourceIndex, 0);
  EXPECT_EQ(request.Channel.Trimmed(), u"News");
  EXPECT_EQ(request.ChannelIndex, 7);
  // The colon and slash pass through unchanged; the request carries the name as typed.
  EXPECT_EQ(request.ProgName.Trimmed(), u"News: Night/Edition");
  // Padded gives the full fixed width, so the joined text also proves a four-digit year and the
  // leading zeros of month and day.
  EXPECT_EQ(request.ProgYear.Padded() + request.ProgMonth.Padded() + request.ProgDay.Padded(),
            u"20060107");
  EXPECT_EQ(request.ProgHour.Trimmed() + request.ProgMinute.Trimmed(), u"2015");
  EXPECT_EQ(request.ProgSecs.Trimmed(), u"1800");
  // Without the extra minutes the limit equals the duration.
  EXPECT_EQ(request.LimitSecs.Trimmed(), u"1800");
}

TEST(JobRequestForOccurrence, AddsTheExtraMinutesToTheLimitOnlyWhenAsked) {
  // 1800 seconds plus (5 + 10) * 60 = 900 gives 2700.
  EXPECT_EQ(JobRequestForOccurrence(NewsFields(), QDate(2005, 12, 24), true).LimitSecs.Trimmed(),
            u"2700");
  // An empty field counts as 0 minutes and "90 s" is read up to its first non-digit, so the limit
  // is 90 + 10 * 60 = 690.
  MainTaskFields fields = NewsFields();
  fields.addBefore = QString();
  fields.duration = QStringLiteral("90 s");
  EXPECT_EQ(JobRequestForOccurrence(fields, QDate(2005, 12, 24), true).LimitSecs.Trimmed(), u"690");
}

TEST(JobRequestForOccurrence, CutsAndFillsTheFixedWidths) {
  MainTaskFields fields = NewsFields();
  // Ten characters longer than the 50 the programme name has room for; the surplus is cut at the
  // end.
  fields.fileName = QString(60, QLatin1Char('x'));
  fields.profileText = QStringLiteral("HALFD1");
  const JobRequest request = JobRequestForOccurrence(fields, QDate(2005, 12, 24), false);
  EXPECT_EQ(request.ProgName.Padded(), QString(50, QLatin1Char('x')));
  // A shorter value is filled with blanks on the right up to its width, 30 here.
  EXPECT_EQ(request.ProfileName.Padded(), QStringLiteral("HALFD1").leftJustified(30));
}

}  // namespace
}  // namespace orvex

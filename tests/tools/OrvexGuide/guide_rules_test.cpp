/*
 * Checks the guide's rules without a window: what overlaps a span, what runs now and next, a day's
 * programmes, searching, task marks, details, clock texts and the choice of the guide folder. Most
 * tests sort the sample programmes into a schedule and then address them by ProgrammeRef, a
 * channel index and a programme index within it. The expected moments depend on the local time
 * zone of the process; one test swaps that zone for its own duration and puts it back.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <vector>

#include "core/task_stamp.h"
#include "guide_fixture.h"
#include "guide_options.h"
#include "guide_schedule.h"
#include "guide_state.h"
#include "programme_details.h"
#include "programme_scheduling.h"
#include "programme_search.h"
#include "programme_text.h"

namespace orvex::guide {
namespace {

using namespace fixture;

// The sample with ARD for Das Erste, the channels in an order of their own.
GuideSchedule SampleSchedule() {
  // This order fixes the channel indexes used below: 0 is Das Erste, 1 ZDF, 2 arte. The ref {0, 1}
  // is therefore the crime at 20:15, and {1, 2} the open end at 22:00.
  QList<ScheduleChannel> channels{{QStringLiteral("Das Erste"), QStringLiteral("ARD"), {}},
                                  {QStringLiteral("ZDF"), QStringLiteral("ZDF"), {}},
                                  {QStringLiteral("arte"), QStringLiteral("arte"), {}}};
  for (const cffav::GuideProgramme& programme : SampleProgrammes()) {
    for (ScheduleChannel& channel : channels) {
      // Matched by the guide's name, not the preset's. Appending keeps the sample's order, which
      // ascends by start within each channel. A programme whose channel is not listed above would
      // silently drop out.
      if (channel.guideName == programme.channel) channel.programmes.append(programme);
    }
  }
  return GuideSchedule(channels);
}

// Refs are bare positions, so they must be resolved against the schedule they came from.
QStringList Titles(const GuideSchedule& schedule, const QList<ProgrammeRef>& refs) {
  QStringList titles;
  for (const ProgrammeRef ref : refs) titles << schedule.programme(ref).title;
  return titles;
}

TEST(OverlappingRangeTest, FindsWhatTouchesTheSpanAndNothingElse) {
  const QList<cffav::GuideProgramme> programmes{Programme("A", "a", 100, 200),
                                                Programme("A", "b", 200, 300),
                                                Programme("A", "open", 300, std::nullopt)};
  // The expected pair is the index of the first hit and one past the last. Equal numbers mean an
  // empty range and still tell where it lies: {0, 0} before the first programme, {3, 3} behind the
  // last. The span 150 to 250 touches "a" and "b" and gives {0, 2}.
  struct Case {
    qint64 from, to;
    std::pair<qsizetype, qsizetype> expected;
  } const cases[] = {
      {0, 100, {0, 0}},    // ends where the first begins
      {0, 101, {0, 1}},    //
      {150, 250, {0, 2}},  //
      {200, 201, {1, 2}},  // a stop is the first moment after the programme
      {299, 300, {1, 2}},  //
      {300 + kOpenEndSeconds - 1, 1'000'000, {2, 3}},  // an open end counts for half an hour
      {300 + kOpenEndSeconds, 1'000'000, {3, 3}},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so the trace names the span that failed.
    SCOPED_TRACE(::testing::Message() << c.from << "-" << c.to);
    EXPECT_EQ(OverlappingRange(programmes, c.from, c.to), c.expected);
  }
}

TEST(GuideScheduleTest, NowAndNextOfEveryChannel) {
  const GuideSchedule schedule = SampleSchedule();
  const QList<NowAndNextRow> rows = NowAndNext(schedule, Today(20));
  // Fatal, because the rows are indexed right after it.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(schedule.programme(*rows[0].now).title, "Quiz Night");
  EXPECT_EQ(schedule.programme(*rows[0].next).title, "Tatort: Der Fall");
  EXPECT_EQ(schedule.programme(*rows[1].now).title, "heute");
  // arte is empty today, yet its next programme is tomorrow's: the search for what comes next does
  // not stop at midnight.
  EXPECT_FALSE(rows[2].now);
  EXPECT_EQ(schedule.programme(*rows[2].next).title, "Documentary");

  // At the stroke of 20:15 the crime runs; the open end runs on for its half hour.
  const QList<NowAndNextRow> later = NowAndNext(schedule, Today(20, 15));
  EXPECT_EQ(schedule.programme(*later[0].now).title, "Tatort: Der Fall");
  const QList<NowAndNextRow> night = NowAndNext(schedule, Today(22, 29));
  // The open end starts at 22:00 and has no stop. At 22:29 it still runs, at 22:30 it is over; ZDF
  // holds nothing later, so next stays empty.
  EXPECT_EQ(schedule.programme(*night[1].now).title, "Open End");
  EXPECT_FALSE(night[1].next);
  EXPECT_FALSE(NowAndNext(schedule, Today(22, 30))[1].now);
}

TEST(GuideScheduleTest, AChannelsDayHoldsWhatCrossesMidnightOnBothDays) {
  const GuideSchedule schedule = SampleSchedule();
  // Late News runs from 23:30 to 01:00 and so belongs to today and, below, to tomorrow as well.
  EXPECT_EQ(
      Titles(schedule, ChannelDay(schedule, 0, kToday)),
      (QStringList{"Quiz Night", "Tatort: Der Fall", "Evening Movie: The Long Road", "Late News"}));
  EXPECT_EQ(Titles(schedule, ChannelDay(schedule, 0, kToday.addDays(1))),
            (QStringList{"Late News", "Tatort: Zweiter Fall"}));
  EXPECT_TRUE(ChannelDay(schedule, 2, kToday).isEmpty());
  // There is no channel 7; an index out of range gives an empty day instead of a failure.
  EXPECT_TRUE(ChannelDay(schedule, 7, kToday).isEmpty());
  EXPECT_EQ(schedule.Days(), std::pair(kToday, kToday.addDays(1)));
  EXPECT_FALSE(GuideSchedule().Days());
}

TEST(ProgrammeSearchTest, TitlesByPatternOrDescriptionInTimeOrder) {
  const GuideSchedule schedule = SampleSchedule();
  // A title must match the pattern as a whole, ignoring case and outer blanks. A description need
  // only contain it: plain "tatort" finds Der Film through "A Tatort parody." but neither crime by
  // its title. A programme already running still counts as coming, so Quiz Night is found at 20:00
  // and gone at 20:15, its stop.
  struct Case {
    const char* pattern;
    bool inDescription;
    qint64 now;
    QStringList titles;
  } const cases[] = {
      {"tatort*", false, Today(20), {"Tatort: Der Fall", "Tatort: Zweiter Fall"}},
      {"tatort", true, Today(20), {"Der Film"}},
      // The same start: ARD before ZDF.
      {"Tatort*", true, Today(20), {"Tatort: Der Fall", "Der Film", "Tatort: Zweiter Fall"}},
      {"?ate news", false, Today(20), {"Late News"}},
      {"  quiz night ", false, Today(20), {"Quiz Night"}},
      // What has ended is not found; the whole title must match.
      {"quiz night", false, Today(20, 15), {}},
      {"tatort", false, Today(20), {}},
      {"", true, Today(20), {}},
      {"*", false, Tomorrow(12), {"Tatort: Zweiter Fall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(
        Titles(schedule,
               SearchProgrammes(schedule, {QString::fromUtf8(c.pattern), c.inDescription}, c.now)),
        c.titles);
  }
}

TEST(ProgrammeSearchTest, ComingCountsCountAProgrammeOfTwinChannelsOnce) {
  // The SD and HD channels share the preset "News", and tonight's 22:00 programme stands in both.
  QList<ScheduleChannel> channels{
      {QStringLiteral("News SD"),
       QStringLiteral("News"),
       {Programme("News SD", "News at Ten", Today(22), Today(22, 30)),
        Programme("News SD", "News at Ten", Tomorrow(22), Tomorrow(22, 30))}},
      {QStringLiteral("News HD"),
       QStringLiteral("News"),
       {Programme("News HD", "News at Ten", Today(22), Today(22, 30))}},
      {QStringLiteral("Other"),
       QStringLiteral("Other"),
       {Programme("Other", "News at Ten", Today(18), Today(18, 30))}}};
  const GuideSchedule schedule(channels);
  // At 20:00 tonight's twins count as one and tomorrow's programme as another, which makes 2; the
  // one on Other ended at 18:30. Asked at 18:00 it still counts, which makes 3. The counts come in
  // the order of the patterns.
  EXPECT_EQ(ComingCounts(schedule, {"news at ten", "News*", "Weather"}, Today(20)),
            (QList<qsizetype>{2, 2, 0}));
  EXPECT_EQ(ComingCounts(schedule, {"News*"}, Today(18)), (QList<qsizetype>{3}));
}

// The key a task of the programme carries, as CfFavExport's scheduling makes it.
QString KeyOf(const GuideState& state, ProgrammeRef ref) {
  // The result is dereferenced unchecked, so the ref must name a programme a task can be made of.
  // The preset map turns Das Erste into ARD within the key.
  return cffav::TaskKeyOf(*cffav::TaskOfProgramme(state.schedule.programme(ref),
                                                  state.schedule.PresetsByChannelName()));
}

TEST(GuideStateTest, TheTasksKeysMarkTheirProgrammes) {
  GuideState state;
  state.schedule = SampleSchedule();
  const ProgrammeRef crime{0, 1};
  const QString key = KeyOf(state, crime);
  EXPECT_EQ(key, TaskStamp(QDateTime(kToday, QTime(20, 15))) + QStringLiteral("~ARD"));
  // Two real keys among four that must mark nothing and do no harm: one without the form of a key,
  // one with month 13 in its stamp, one with the guide's channel name instead of the preset, and
  // one a minute late.
  state.SetScheduledKeys(
      {key, KeyOf(state, {1, 1}), QStringLiteral("no key"), QStringLiteral("261326_201500~ARD"),
       TaskStamp(QDateTime(kToday, QTime(20, 15))) + QStringLiteral("~Das Erste"),
       TaskStamp(QDateTime(kToday, QTime(20, 16))) + QStringLiteral("~ARD")});
  EXPECT_TRUE(state.IsScheduled(crime));
  EXPECT_TRUE(state.IsScheduled({1, 1}));
  // The guide's own name of a mapped channel is no task's, and the minute must be the start's.
  EXPECT_FALSE(state.IsScheduled({0, 0}));
  EXPECT_FALSE(state.IsScheduled({0, 2}));
  // A ref beyond the channels is simply not scheduled.
  EXPECT_FALSE(state.IsScheduled({5, 0}));
  // Setting the keys replaces the former set, so an empty list clears the marks.
  state.SetScheduledKeys({});
  EXPECT_FALSE(state.IsScheduled(crime));
}

TEST(ProgrammeDetailsTest, ChannelTimesDescriptionAndTheTask) {
  GuideState state;
  state.schedule = SampleSchedule();
  const ProgrammeRef crime{0, 1};
  state.SetScheduledKeys({KeyOf(state, crime)});
  // The guide's own name follows in brackets only where it differs from the name shown; ZDF below
  // stands alone.
  EXPECT_EQ(ProgrammeDetails(state, crime),
            (QList<std::pair<QString, QString>>{{"Title", "Tatort: Der Fall"},
                                                {"Sub-title", "Der Fall"},
                                                {"Episode", "S3 E7"},
                                                {"Channel", "ARD (Das Erste)"},
                                                {"Start", "Sat 2026-12-26 20:15"},
                                                {"Stop", "21:45"},
                                                {"Description", "A detective story in Munich."},
                                                {"Task", "A task records it."}}));
  const auto open = ProgrammeDetails(state, {1, 2});
  // Rows without content are left out: the open end has no sub-title and no episode, so Channel
  // moves up to index 1 and Stop to index 3.
  EXPECT_EQ(open[1], (std::pair<QString, QString>{"Channel", "ZDF"}));
  EXPECT_EQ(open[3], (std::pair<QString, QString>{"Stop", "not known"}));
  EXPECT_EQ(open.back(), (std::pair<QString, QString>{"Task", "No task records it."}));
  EXPECT_TRUE(ProgrammeDetails(state, {9, 9}).isEmpty());
  EXPECT_EQ(OfferedFavourite(state, crime), "Tatort: Der Fall");
}

TEST(DayClockTest, WritesTheTimesOfItsDayAsTheClockDoes) {
  const DayClock clock(kToday);
  // The last three moments lie outside the clock's day, the very last a minute before its
  // midnight; they too must agree with the general conversion.
  for (const qint64 moment : {Today(0), Today(0, 1), Today(9, 5), Today(23, 59), Tomorrow(0),
                              Tomorrow(1, 30), Today(0) - 60}) {
    EXPECT_EQ(clock.Text(moment), ClockText(moment)) << moment;
  }
  // Seconds are cut off, not rounded: 20:15:59 is still 20:15.
  EXPECT_EQ(clock.Text(Today(20, 15) + 59), QStringLiteral("20:15"));
}

// Central European time for one test: summer time from the last Sunday of March, 02:00, to the
// last Sunday of October, 03:00. A POSIX rule, so no zone files are needed.
class SummerTimeZone {
 public:
  // The old value is saved in the initialiser, before the body overwrites it. tzset makes the C
  // library read the variable again. The zone belongs to the whole process, so the destructor must
  // put it back before other tests compute local times.
  SummerTimeZone() : before_(qgetenv("TZ")) {
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
  }
  ~SummerTimeZone() {
    qputenv("TZ", before_);
    tzset();
  }

 private:
  QByteArray before_;
};

// Built in UTC, so the expected moments do not pass through the local time conversion under test.
qint64 Utc(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

TEST(DayClockTest, TheDaysSummerTimeBeginsAndEndsHaveTheirOwnLengthAndClock) {
  // Needs a name: an unnamed temporary would restore the old zone at the end of this statement.
  const SummerTimeZone zone;
  struct Case {
    QDate day;
    qint64 midnight;  // local midnight, in UTC
    qint64 hours;
    std::vector<std::pair<qint64, const char*>> clock;
  };
  // In March 00:59 UTC is 01:59 local and a minute later it is 03:00, so the day has 23 hours. In
  // October 00:30 and 01:30 UTC both read 02:30, and the day has 25.
  const std::vector<Case> cases{
      {QDate(2026, 3, 29),
       Utc(3, 28, 23),
       23,
       {{Utc(3, 28, 23), "00:00"},
        {Utc(3, 29, 0, 59), "01:59"},
        {Utc(3, 29, 1), "03:00"},
        {Utc(3, 29, 21, 30), "23:30"}}},
      {QDate(2026, 10, 25),
       Utc(10, 24, 22),
       25,
       {{Utc(10, 24, 22), "00:00"},
        {Utc(10, 25, 0, 30), "02:30"},
        {Utc(10, 25, 1, 30), "02:30"},
        {Utc(10, 25, 22, 45), "23:45"}}},
  };
  for (const Case& c : cases) {
    // The span runs from local midnight to the next: 23 * 3600 = 82800 seconds in March, 25 * 3600
    // = 90000 in October.
    EXPECT_EQ(LocalDaySpan(c.day), std::pair(c.midnight, c.midnight + c.hours * 3600))
        << c.day.toString().toStdString();
    const DayClock clock(c.day);
    for (const auto& [moment, text] : c.clock) {
      EXPECT_EQ(clock.Text(moment), QLatin1String(text))
          << c.day.toString().toStdString() << " " << moment;
    }
    // A programme in the last hour of the long or short day is still on that day, not the next.
    const qint64 late = c.midnight + (c.hours - 1) * 3600;
    cffav::GuideProgramme programme;
    programme.channel = QStringLiteral("ZDF");
    programme.title = QStringLiteral("Late");
    programme.start = late;
    programme.stop = late + 1800;
    const GuideSchedule schedule({{QStringLiteral("ZDF"), QStringLiteral("ZDF"), {programme}}});
    EXPECT_EQ(Titles(schedule, ChannelDay(schedule, 0, c.day)), QStringList{"Late"});
    EXPECT_TRUE(ChannelDay(schedule, 0, c.day.addDays(1)).isEmpty());
  }
}

TEST(GuideOptionsTest, TheFolderGivenOrElseTheProgramsSetting) {
  QTemporaryDir temp;
  const QString settings = temp.filePath(QStringLiteral("Orvex Start.ini"));
  QString error;
  // The settings file does not exist yet, so up to the write below only the argument can supply a
  // folder. The switch is read without regard to case.
  EXPECT_EQ(GuideFolderOf({"-cf:/home/u/my guide"}, settings, &error), "/home/u/my guide");
  EXPECT_EQ(GuideFolderOf({"-CF:/g"}, settings, &error), "/g");
  const QString noFolder = QStringLiteral(
      "no guide folder: choose the guide database folder in the settings of Orvex Start, or "
      "give it with -cf:GUIDEFOLDER");
  struct Case {
    QStringList arguments;
    QString error;
  } const cases[] = {
      {{}, noFolder},
      {{"-cf:"}, noFolder},
      {{"-cf:/a", "-cf:/b"}, "the guide folder is given twice"},
      {{"--grab"}, "unknown argument: --grab"},
  };
  // A bare "-cf:" counts as no folder given. One string serves all the cases, so each failure has
  // to replace the text of the one before.
  for (const Case& c : cases) {
    EXPECT_FALSE(GuideFolderOf(c.arguments, settings, &error));
    EXPECT_EQ(error, c.error);
  }
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Settings]\r\nPathCfDb=/home/u/tv guide\r\n");
  // Closed first, so that the setting is on disk when it is read. Writing it any earlier would
  // give the cases without a folder a valid one.
  file.close();
  EXPECT_EQ(GuideFolderOf({}, settings, &error), "/home/u/tv guide");
  // A folder given as argument wins over the setting.
  EXPECT_EQ(GuideFolderOf({"-cf:/other"}, settings, &error), "/other");
}

}  // namespace
}  // namespace orvex::guide

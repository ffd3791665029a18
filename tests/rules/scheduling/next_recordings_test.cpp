/*
 * Feeds lists of job file names and a fixed current time to FindNextRecordings and checks the four
 * entries it returns. A name starts with a yyMMdd_HHmmss stamp, followed by the channel and the
 * programme after tildes, and the entries must come back in stamp order whatever the order of the
 * list. The first tests use short lists to check which stamps count as next and how a name is
 * split. The later ones build lists around and beyond kNextRecordingScratchNames, where the sorted
 * copy cannot take every name and has to keep the right ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/scheduling/task_inventory.h"

namespace orvex {
namespace {

QDateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Job i of a month (yyMM), one a minute from the 1st at 00:00.
QString MinuteJob(const char* month, int i) {
  // The day is i / 1440 + 1 and the time is put together as one number, HHmmss, padded to six
  // digits. For "0512" and i = 1500 that is day 02, then 1500 % 1440 = 60, so 1 * 10000 + 0 =
  // 010000, giving 051202_010000~A~B.job. The index has to stay below 1440 times the days of the
  // month, or the day part names no date.
  return QLatin1String(month) +
         QStringLiteral("%1_%2~A~B.job")
             .arg(i / 1440 + 1, 2, 10, QLatin1Char('0'))
             .arg(i % 1440 / 60 * 10000 + i % 60 * 100, 6, 10, QLatin1Char('0'));
}

// Job i of December 2005 from the 1st: all past at 2005-12-24 19:00 for i below 23 days.
QString PastJob(int i) { return MinuteJob("0512", i); }

// Unfilled entries stay in the list as empty strings, so comparing the whole list also checks how
// many entries were filled and at which position.
QStringList Whens(const NextRecording& next) {
  QStringList whens;
  for (const NextRecordingEntry& entry : next) whens << entry.When;
  return whens;
}

// Two jobs share the stamp 24.12. 20:10 but give one entry, so the job of the 25th moves up to the
// second place and two places remain empty.
TEST(FindNextRecordings, TakesTheNextStampsAndPassesOverASharedStamp) {
  const QStringList jobs = {
      QStringLiteral("051225_083000~ZDF~Morgen.job"),
      QStringLiteral("051224_201000~News~News__Night_Edition.job"),
      QStringLiteral("051224_201000~ARD~Die_Sendung.job"),
  };
  const NextRecording next = FindNextRecordings(jobs, At(2005, 12, 24, 19, 0));
  EXPECT_EQ(Whens(next), (QStringList{QStringLiteral("24.12. 20:10"),
                                      QStringLiteral("25.12. 08:30"), QString(), QString()}));
  // The sorted copy puts ARD before News.
  EXPECT_EQ(next[0].Channel, u"ARD");
  EXPECT_EQ(next[0].Programme, u"Die_Sendung");
  EXPECT_EQ(next[1].Channel, u"ZDF");
  EXPECT_EQ(next[1].Programme, u"Morgen");
  // With two distinct stamps, entries 2 and 3 have nothing to show and must hold empty text.
  EXPECT_EQ(next[2].Channel, u"");
  EXPECT_EQ(next[3].Programme, u"");
}

TEST(FindNextRecordings, AJobOfTheCurrentMinuteIsStillNext) {
  const QStringList jobs = {QStringLiteral("051224_201000~ARD~A.job"),
                            QStringLiteral("051224_203000~ARD~B.job")};
  // The comparison works in whole minutes. At 20:10:59 the job stamped 201000 is 59 seconds old
  // and still first; at 20:11:00 it gives way to 20:30. Once the last job's minute is over, the
  // first entry is empty.
  const struct {
    QDateTime now;
    const char* first;
  } cases[] = {
      {At(2005, 12, 24, 20, 9, 59), "24.12. 20:10"},
      {At(2005, 12, 24, 20, 10, 0), "24.12. 20:10"},
      {At(2005, 12, 24, 20, 10, 59), "24.12. 20:10"},
      {At(2005, 12, 24, 20, 11, 0), "24.12. 20:30"},
      {At(2005, 12, 24, 20, 31, 0), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindNextRecordings(jobs, c.now)[0].When, QLatin1String(c.first))
        << c.now.toString().toStdString();
  }
}

// The name has an upcoming stamp but no tilde to split at. It still uses up a place, so the 21:00
// job lands in entry 1 and not in entry 0.
TEST(FindNextRecordings, ANameWithoutTildeGivesAnEmptyEntryAndTheNextGoOn) {
  const QStringList jobs = {QStringLiteral("051224_201000.job"),
                            QStringLiteral("051224_210000~ARD~B.job")};
  const NextRecording next = FindNextRecordings(jobs, At(2005, 12, 24, 19, 0));
  EXPECT_EQ(Whens(next),
            (QStringList{QString(), QStringLiteral("24.12. 21:00"), QString(), QString()}));
}

TEST(FindNextRecordings, SplitsChannelAndProgrammeAtTheTildes) {
  // Blanks around the name are dropped, and so is the extension in either case. The first tilde
  // after the stamp ends the channel and the rest is the programme, further tildes included: A~B~C
  // gives "A" and "B~C". Without a second tilde the programme is empty.
  const struct {
    const char* job;
    const char* channel;
    const char* programme;
  } cases[] = {
      {" 060102_030400~Sport 1~Match.job ", "Sport 1", "Match"},
      {"060102_030400~Composite~(no_name).job", "Composite", "(no_name)"},
      {"060102_030400~News.job", "News", ""},
      {"060102_030400~A~B~C.job", "A", "B~C"},
      {"060102_030400~A~B.JOB", "A", "B"},
  };
  for (const auto& c : cases) {
    const NextRecording next =
        FindNextRecordings({QString::fromLatin1(c.job)}, At(2006, 1, 1, 0, 0));
    EXPECT_EQ(next[0].When, u"02.01. 03:04") << c.job;
    EXPECT_EQ(next[0].Channel, QLatin1String(c.channel)) << c.job;
    EXPECT_EQ(next[0].Programme, QLatin1String(c.programme)) << c.job;
  }
}

// Two-digit years are ordered as they stand, so 99 comes after 06 and the job stamped 990101 is
// the last of the four. The job at exactly 19:00 counts as next, the one at 18:59 does not.
TEST(FindNextRecordings, FillsFourEntriesInTimeOrderAcrossTheCentury) {
  const QStringList jobs = {
      QStringLiteral("990101_000000~A~Late.job"), QStringLiteral("060101_000000~A~New.job"),
      QStringLiteral("051231_235900~A~Old.job"),  QStringLiteral("051224_190000~A~Now.job"),
      QStringLiteral("051224_185900~A~Past.job"),
  };
  const NextRecording next = FindNextRecordings(jobs, At(2005, 12, 24, 19, 0));
  EXPECT_EQ(Whens(next),
            (QStringList{QStringLiteral("24.12. 19:00"), QStringLiteral("31.12. 23:59"),
                         QStringLiteral("01.01. 00:00"), QStringLiteral("01.01. 00:00")}));
  // When shows no year, so the last two entries read the same; the programme tells the 99 stamp
  // from the 06 one.
  EXPECT_EQ(next[3].Programme, u"Late");
  EXPECT_TRUE(Whens(FindNextRecordings({}, At(2005, 12, 24, 19, 0))).join(QString()).isEmpty());
}

TEST(FindNextRecordings, TheCopyKeepsTheEarliestNamesOfALongList) {
  // Listed latest first: a copy of the first names listed would miss the next ones.
  QStringList jobs;
  // The test of i comes before the decrement, so the body runs from 1099 down to 0. The name for
  // 0, 060101_000000, is therefore the last one added.
  for (int i = 1100; i-- > 0;) {
    jobs << QStringLiteral("0601%1_%2~A~B.job")
                .arg(i / 100 + 1, 2, 10, QLatin1Char('0'))
                .arg(i % 100 * 100, 6, 10, QLatin1Char('0'));
  }
  const NextRecording next = FindNextRecordings(jobs, At(2005, 12, 24, 19, 0));
  EXPECT_EQ(Whens(next),
            (QStringList{QStringLiteral("01.01. 00:00"), QStringLiteral("01.01. 00:01"),
                         QStringLiteral("01.01. 00:02"), QStringLiteral("01.01. 00:03")}));

  // Up to the cap and one past it, the past jobs do not hide the one that comes next.
  QStringList past;
  // One name fewer than the cap; the Soon job added below brings the list to exactly the cap.
  for (int i = 0; i < kNextRecordingScratchNames - 1; ++i) past << PastJob(i);
  EXPECT_EQ(FindNextRecordings(past + QStringList{QStringLiteral("051224_200000~A~Soon.job")},
                               At(2005, 12, 24, 19, 0))[0]
                .When,
            u"24.12. 20:00");
  // Now the past names alone reach the cap, and the Soon job is the one too many.
  past << QStringLiteral("051220_000000~A~Past.job");
  EXPECT_EQ(FindNextRecordings(past + QStringList{QStringLiteral("051224_200000~A~Soon.job")},
                               At(2005, 12, 24, 19, 0))[0]
                .When,
            u"24.12. 20:00");
}

TEST(FindNextRecordings, PastJobsBeyondTheCapDoNotPushOutTheUpcomingOnes) {
  const QStringList upcoming{QStringLiteral("051224_200000~A~First.job"),
                             QStringLiteral("051225_083000~B~Second.job"),
                             QStringLiteral("060101_000000~C~Third.job")};
  // Three upcoming jobs join each case, so cap - 3 past jobs fill the cap exactly and cap - 2 go
  // one over it.
  const struct {
    const char* name;
    int pastJobs;
    bool upcomingListedFirst;
  } cases[] = {
      {"1,100 past listed before", 1100, false},
      {"1,100 past listed after", 1100, true},
      {"exactly the cap in all", kNextRecordingScratchNames - 3, false},
      {"one past the cap", kNextRecordingScratchNames - 2, false},
  };
  for (const auto& c : cases) {
    QStringList past;
    for (int i = 0; i < c.pastJobs; ++i) past << PastJob(i);
    // Both orders matter: a copy filled in list order could do well with the upcoming jobs in
    // front and lose them behind the past ones.
    const QStringList jobs = c.upcomingListedFirst ? upcoming + past : past + upcoming;
    const NextRecording next = FindNextRecordings(jobs, At(2005, 12, 24, 19, 0));
    EXPECT_EQ(Whens(next),
              (QStringList{QStringLiteral("24.12. 20:00"), QStringLiteral("25.12. 08:30"),
                           QStringLiteral("01.01. 00:00"), QString()}))
        << c.name;
    EXPECT_EQ(next[2].Programme, u"Third") << c.name;
  }
}

TEST(FindNextRecordings, MoreUpcomingJobsThanTheCapKeepTheEarliest) {
  // Listed latest first, so a copy of the first names listed would miss the next ones.
  QStringList jobs;
  // 2000 minutes run from 1 January 00:00 to 2 January 09:19, added from the latest to the
  // earliest.
  for (int i = 2000; i-- > 0;) jobs << MinuteJob("0601", i);
  // The past names sort before all the January ones, so keeping simply the smallest names would
  // spend room on jobs that are over.
  for (int i = 0; i < 500; ++i) jobs << PastJob(i);
  const NextRecording next = FindNextRecordings(jobs, At(2005, 12, 24, 19, 0));
  EXPECT_EQ(next[0].When, u"01.01. 00:00");
  EXPECT_EQ(next[3].When, u"01.01. 00:03");
}

}  // namespace
}  // namespace orvex

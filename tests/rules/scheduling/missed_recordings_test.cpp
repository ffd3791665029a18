/*
 * Covers the search for recordings that never ran: a job counts as missed when its start plus its
 * length and a short grace period have passed and its info file is still there. The fixture writes
 * pairs of job and info files into a temporary folder and asks FindMissedRecordings with a fixed
 * clock, so the results do not depend on the day of the run. IsMissed, JobStart and the two text
 * functions are tested on their own, without files.
 */
#include "rules/scheduling/missed_recordings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/text_lines.h"
#include "rules/scheduling/task_info_file.h"
#include "support/scheduling_fixtures.h"

namespace orvex {
namespace {

using testing::kNewsInfoFile;
using testing::SchedulingFixtureContent;

// The clock of every case: 2005-12-24 22:00.
const QDateTime kNow(QDate(2005, 12, 24), QTime(22, 0));

class MissedRecordingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    // The task folder ends with a slash and the info folder does not. Paths are built accordingly:
    // a job name is appended directly, an info name needs a slash first.
    taskFolder = temp.filePath(QStringLiteral("tasks")) + QLatin1Char('/');
    infoFolder = temp.filePath(QStringLiteral("inf"));
    QDir().mkpath(taskFolder);
    QDir().mkpath(infoFolder);
  }

  // On failure ASSERT_TRUE leaves this function only, not the calling test. The file is closed
  // when the QFile goes out of scope, so its content is on disk before the search reads it.
  static void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
  }

  // A job file and, unless lengthLine is null, its info file with that line 15.
  void AddTask(const QString& jobName, const char* lengthLine, int lines = 26) {
    Write(taskFolder + jobName, "[Job]\r\n");
    if (lengthLine == nullptr) return;
    QStringList content = TextFileLines(SchedulingFixtureContent(kNewsInfoFile));
    content[14] = QLatin1String(lengthLine);
    // Dropping the last four characters removes ".job", since both files share the rest of the
    // name.
    Write(infoFolder + QLatin1Char('/') + jobName.chopped(4) + QStringLiteral(".inf"),
          TaskInfoFileContent(content.mid(0, lines)));
  }

  QStringList Missed(const QStringList& jobs) const {
    QStringList names;
    for (const MissedRecording& m : FindMissedRecordings(jobs, taskFolder, infoFolder, kNow)) {
      names << m.jobName;
    }
    return names;
  }

  QTemporaryDir temp;
  QString taskFolder;
  QString infoFolder;
};

// With the clock at 22:00, a job from 20:59 lasting an hour ended one minute ago and is left
// alone, while one from 20:57 ended three minutes ago and is missed. An unreadable or missing
// length counts as 0, so the end is then the start itself.
TEST_F(MissedRecordingsTest, AJobAndItsInfoFileLeftAfterTheEndAreMissed) {
  const struct {
    const char* what;
    const char* job;
    const char* length;  // line 15 of the info file; null for no info file
    int lines;
    bool missed;
  } cases[] = {
      {"two hours ago", "051224_200000~Sport~Match.job", "1800", 26, true},
      {"two hours ago without its info file: it ran", "051224_200000~Sport~Gone.job", nullptr, 26,
       false},
      {"running now", "051224_213000~Sport~Live.job", "3600", 26, false},
      {"ended a minute ago: its run may still be closing", "051224_205900~A~Closing.job", "3600",
       26, false},
      {"ended three minutes ago", "051224_205700~A~Ended.job", "3600", 26, true},
      {"still to come", "051224_230000~A~Later.job", "600", 26, false},
      {"a year ago", "041224_200000~A~LastYear.job", "600", 26, true},
      {"an info file of 15 lines", "051224_190000~A~Short.job", "60", 15, true},
      {"an info file cut before its length", "051224_190000~A~Cut.job", "60", 10, true},
      {"a length that is no number counts as none", "051224_215000~A~NoLength.job", "x", 26, true},
      {"a negative length counts as none", "051224_215500~A~Negative.job", "-9000", 26, true},
      {"a very long one started long ago", "051224_100000~A~Marathon.job", "86400", 26, false},
      {"a stamp that names no time", "051399_200000~A~Odd.job", "60", 26, false},
  };
  for (const auto& c : cases) {
    AddTask(QLatin1String(c.job), c.length, c.lines);
    // Passes just the job of this case, so files left by earlier cases cannot affect the result.
    EXPECT_EQ(Missed({QLatin1String(c.job)}),
              c.missed ? QStringList{QLatin1String(c.job)} : QStringList{})
        << c.what;
  }
}

// The names go in unsorted, one with a blank in front. They come back trimmed and sorted by start,
// without the job that is still to come.
TEST_F(MissedRecordingsTest, GivesBothFilesInTimeOrder) {
  AddTask(QStringLiteral("051224_200000~B~Second.job"), "60");
  AddTask(QStringLiteral("051224_180000~A~First.job"), "60");
  AddTask(QStringLiteral("051225_200000~C~Tomorrow.job"), "60");
  const QList<MissedRecording> missed = FindMissedRecordings(
      {QStringLiteral(" 051224_200000~B~Second.job"),
       QStringLiteral("051225_200000~C~Tomorrow.job"), QStringLiteral("051224_180000~A~First.job")},
      taskFolder, infoFolder, kNow);
  ASSERT_EQ(missed.size(), 2);
  EXPECT_EQ(missed[0].jobName, u"051224_180000~A~First.job");
  EXPECT_EQ(missed[0].jobPath, taskFolder + QStringLiteral("051224_180000~A~First.job"));
  EXPECT_EQ(missed[0].infoPath, infoFolder + QStringLiteral("/051224_180000~A~First.inf"));
  EXPECT_EQ(missed[1].jobName, u"051224_200000~B~Second.job");
  // The files are still in the folder, but without names to check nothing is found: the list
  // decides, not the folder.
  EXPECT_TRUE(FindMissedRecordings({}, taskFolder, infoFolder, kNow).isEmpty());
}

// The last second of the grace period is not yet missed, the one after it is. The largest int is
// about 68 years, so 60 years later that recording still counts as running, which an overflowing
// sum would get wrong.
TEST(IsMissed, CountsFromTheStartPlusTheLengthAndAMoment) {
  const QDateTime start(QDate(2005, 12, 24), QTime(20, 0));
  const struct {
    int length;
    QDateTime now;
    bool missed;
  } cases[] = {
      {3600, start.addSecs(3600 + kMissedAfterSeconds), false},
      {3600, start.addSecs(3600 + kMissedAfterSeconds + 1), true},
      {0, start.addSecs(kMissedAfterSeconds + 1), true},
      {0, start, false},
      {-100, start.addSecs(kMissedAfterSeconds + 1), true},
      {2147483647, start.addYears(60), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMissed(start, c.length, c.now), c.missed)
        << c.length << " at " << c.now.toString(Qt::ISODate).toStdString();
  }
}

TEST(MissedRecordingTexts, LogLineAndNoticeRow) {
  EXPECT_EQ(MissedRecordingLogLine(QStringLiteral("051224_201000~Sport~Match.job")),
            u"Missed recording: 051224_201000~Sport~Match.job");
  // The parts of the name are split at the tildes and joined by two blanks, and the seconds of the
  // stamp are dropped. A name without tildes gives the time alone.
  const struct {
    const char* job;
    const char* text;
  } cases[] = {
      {"051224_201000~Sport~Match.job", "24.12.2005 20:10  Sport  Match"},
      {"051224_201000~Composite~(no_name).job", "24.12.2005 20:10  Composite  (no_name)"},
      {"051224_201000.job", "24.12.2005 20:10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MissedRecordingText(QLatin1String(c.job)), QLatin1String(c.text)) << c.job;
  }
}

// Two-digit years count from 2000, so 99 means 2099. A stamp with hour 24, or a name without a
// stamp, gives no start.
TEST(JobStart, ReadsTheStampOfTheName) {
  EXPECT_EQ(JobStart(QStringLiteral("051224_201000~A~B.job")),
            QDateTime(QDate(2005, 12, 24), QTime(20, 10)));
  EXPECT_EQ(JobStart(QStringLiteral("991231_235959~A~B.job")),
            QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
  EXPECT_FALSE(JobStart(QStringLiteral("051224_246000~A~B.job")));
  EXPECT_FALSE(JobStart(QStringLiteral("Backup.job")));
}

}  // namespace
}  // namespace orvex

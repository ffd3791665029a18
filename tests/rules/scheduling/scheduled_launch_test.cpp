/*
 * Follows a scheduled start from its command line to the task it runs. ScheduledInfoPath takes the
 * info file's path out of the arguments, IsOwnInfoFilePath decides whether that path is a file
 * directly in the program's inf folder, and ReadScheduledTask turns the file's lines into a
 * ScheduledTask with times and limits worked out. Two message texts cover a file that is missing
 * or ends too early. The fixture files supply complete contents, which single tests alter line by
 * line.
 */
#include "rules/scheduling/scheduled_launch.h"

#include <gtest/gtest.h>

#include <utility>

#include "rules/scheduling/task_info_file.h"
#include "support/scheduling_fixtures.h"

namespace orvex {
namespace {

using testing::kNewsInfoFile;
using testing::kShortInfoFile;
using testing::SchedulingFixtureContent;

TEST(ScheduledInfoPath, TakesThePathAfterTheSwitchAndOneSeparator) {
  // The switch is matched with its case, at the very start or right after "/override ". Everything
  // behind it and one blank is the path, unquoted and untrimmed, so "/sched  x.inf " gives " x.inf
  // " with its second blank kept. Empty text means that no path was given.
  const struct {
    const char* arguments;
    const char* path;
  } cases[] = {
      {"/sched C:\\Program Files\\Orvex Start\\inf\\a b.inf",
       "C:\\Program Files\\Orvex Start\\inf\\a b.inf"},
      {"/override /sched C:\\x\\inf\\t.inf", "C:\\x\\inf\\t.inf"},
      {"/sched /opt/Orvex Start/inf/051224_201000~News~A.inf",
       "/opt/Orvex Start/inf/051224_201000~News~A.inf"},
      {"/sched  x.inf ", " x.inf "},
      {"/SCHED C:\\x\\inf\\t.inf", ""},
      {"/Override /sched C:\\x\\inf\\t.inf", ""},
      {" /sched C:\\x\\inf\\t.inf", ""},
      {"/sched", ""},
      {"/sched ", ""},
      {"/override /sched", ""},
      {"/override /sched ", ""},
      {"/override", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScheduledInfoPath(QString::fromLatin1(c.arguments)), QString::fromLatin1(c.path))
        << c.arguments;
  }
}

TEST(IsOwnInfoFilePath, OnlyAPlainInfoFileNameInTheProgramsInfoFolder) {
  const QString inf = QStringLiteral("/opt/Orvex Start/inf");
  // The path is judged as text, without resolving it: "inf/../inf/a.inf" would lead back to the
  // same folder and is still refused. What follows the folder and one slash must be a bare name
  // ending in .inf, in either case.
  const struct {
    const char* path;
    bool own;
  } cases[] = {
      {"/opt/Orvex Start/inf/051224_201000~News~A.inf", true},
      {"/opt/Orvex Start/inf/a b.INF", true},
      {"/opt/Orvex Start/inf/../../../../etc/passwd", false},
      {"/opt/Orvex Start/inf/../inf/a.inf", false},
      {"/opt/Orvex Start/inf/./a.inf", false},
      {"/opt/Orvex Start/inf//a.inf", false},
      {"/opt/Orvex Start/inf/sub/a.inf", false},
      {"/opt/Orvex Start/inf/notes.txt", false},
      {"/opt/Orvex Start/inf/", false},
      {"/opt/Orvex Start/inf", false},
      {"/opt/Orvex Start/a.inf", false},
      {"/tmp/a.inf", false},
      {"../../../../tmp/victim", false},
      {"inf/a.inf", false},
      {"a.inf", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsOwnInfoFilePath(QString::fromLatin1(c.path), inf), c.own) << c.path;
  }
  EXPECT_TRUE(IsOwnInfoFilePath(QStringLiteral("/inf/a.inf"), QStringLiteral("/inf")));
  // With an empty folder, "/a.inf" would fit the pattern of folder, slash and name, so an unset
  // folder has to be refused on its own.
  EXPECT_FALSE(IsOwnInfoFilePath(QStringLiteral("/a.inf"), QString()));
}

TEST(ScheduledInfoPath, NamesTheMissingOrIncompleteFileInTheMessage) {
  EXPECT_EQ(ScheduledFileMissingMessage(QStringLiteral("/x/inf/a b.inf")),
            u"/x/inf/a b.inf not found. Scheduled recording failed.");
  EXPECT_EQ(ScheduledFileIncompleteMessage(QStringLiteral("/x/inf/a b.inf")),
            u"The task's info file is incomplete: /x/inf/a b.inf");
}

TEST(ReadScheduledTask, TakesLinesOneToFifteen) {
  // The end time and the minutes are derived: 20:10 plus 2700 seconds is 20:55, and 2700 / 60 is
  // 45.
  const ScheduledTask task = ReadScheduledTask(SchedulingFixtureContent(kNewsInfoFile));
  EXPECT_TRUE(task.complete);
  EXPECT_EQ(task.toolParams,
            u"-pNews -limit:2700 -profile:DVD -x -board:2 "
            u"-startr:/rec/051224_201000~News~News__Night_Edition.mpg");
  EXPECT_EQ(task.profileIndex, 1);
  EXPECT_EQ(task.sourceIndex, 0);
  EXPECT_TRUE(task.channelEnabled);
  EXPECT_EQ(task.channelIndex, 7);
  EXPECT_EQ(task.progName, u"News__Night_Edition");
  EXPECT_EQ(task.addParams, u"-x");
  EXPECT_EQ(task.recStart, QTime(20, 10, 0));
  EXPECT_EQ(task.recEnd, QTime(20, 55, 0));
  EXPECT_EQ(task.duration, u"2700");
  EXPECT_EQ(task.limitSeconds, 2700);
  EXPECT_EQ(task.durationMinutes, 45);
}

TEST(ReadScheduledTask, AnotherInputDisablesTheChannelBox) {
  // Source 1 takes no channel, so the box is disabled and its index is -1, no selection. The end
  // is 08:30 plus 5400 seconds, 10:00.
  const ScheduledTask task = ReadScheduledTask(SchedulingFixtureContent(kShortInfoFile));
  EXPECT_TRUE(task.complete);
  EXPECT_EQ(task.sourceIndex, 1);
  EXPECT_FALSE(task.channelEnabled);
  EXPECT_EQ(task.channelIndex, -1);
  EXPECT_EQ(task.duration, u"5400");
  EXPECT_EQ(task.durationMinutes, 90);
  EXPECT_EQ(task.recStart, QTime(8, 30));
  EXPECT_EQ(task.recEnd, QTime(10, 0));
}

TEST(ReadScheduledTask, TheMinutesSpinnerTakesTheNearestMinute) {
  // Cutting off the remainder would show 89, 44, 89 and 0 minutes; 5370 / 60 = 89.5 has to become
  // 90, and 59 seconds 1.
  for (const auto& [seconds, minutes] :
       {std::pair{"5370", 90}, std::pair{"2690", 45}, std::pair{"5399", 90}, std::pair{"59", 1}}) {
    QStringList lines = TextFileLines(SchedulingFixtureContent(kShortInfoFile));
    lines[14] = QLatin1String(seconds);
    EXPECT_EQ(ReadScheduledTask(TaskInfoFileContent(lines)).durationMinutes, minutes) << seconds;
  }
}

TEST(ReadScheduledTask, EndsAsATimeOfDayPastMidnight) {
  QStringList lines = TextFileLines(SchedulingFixtureContent(kShortInfoFile));
  // 23:30 plus 3630 seconds is 24:30:30, which wraps to 00:30:30 because the end holds a time
  // without a date.
  lines[13] = QStringLiteral("23:30");
  lines[14] = QStringLiteral("3630");
  const ScheduledTask task = ReadScheduledTask(TaskInfoFileContent(lines));
  EXPECT_EQ(task.recEnd, QTime(0, 30, 30));
  // 60.5 minutes: half a minute rounds up.
  EXPECT_EQ(task.durationMinutes, 61);
}

TEST(ReadScheduledTask, SaysWhenTheFileEndsBeforeLineFifteen) {
  QStringList lines = TextFileLines(SchedulingFixtureContent(kShortInfoFile));
  // Drops the duration line and leaves 14. The lines that are present are still read, so
  // toolParams is filled while complete is false; callers have to check complete before using the
  // task.
  lines.removeLast();
  const ScheduledTask task = ReadScheduledTask(TaskInfoFileContent(lines));
  EXPECT_FALSE(task.complete);
  EXPECT_EQ(task.toolParams, lines[0]);
  EXPECT_EQ(task.duration, u"");
  EXPECT_FALSE(ReadScheduledTask({}).complete);
}

}  // namespace
}  // namespace orvex

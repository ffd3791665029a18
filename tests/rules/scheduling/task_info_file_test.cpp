#include "rules/scheduling/task_info_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "rules/scheduling/scheduled_launch.h"
#include "support/scheduling_fixtures.h"

namespace orvex {
namespace {

using testing::kNewsInfoFile;
using testing::kShortInfoFile;
using testing::SchedulingFixtureContent;

// Splitting at the line feed leaves the carriage return on each piece, and chopped(1) takes it
// off. The content must therefore use CRLF, or each line would lose its last real character, and
// count must not exceed the number of lines, as lines[i] is used unchecked.
QByteArray FirstLines(const QByteArray& content, int count, const char* lineEnd = "\r\n") {
  QByteArray result;
  const QList<QByteArray> lines = content.split('\n');
  for (int i = 0; i < count; ++i) result += lines[i].chopped(1) + lineEnd;
  return result;
}

// The expected values fit together: 1800 programme seconds plus 5 minutes before and 10 after give
// the limit, 1800 + 300 + 600 = 2700. The recording therefore runs from 20:10 to 20:55, while the
// task key keeps the programme's own start, 20:15.
TEST(ParseTaskInfo, ReadsAllFieldsOfAFullFile) {
  const auto info = ParseTaskInfo(SchedulingFixtureContent(kNewsInfoFile));
  ASSERT_TRUE(info);
  const TaskRecord& r = info->record;
  EXPECT_EQ(r.ToolParams,
            u"-pNews -limit:2700 -profile:DVD -x -board:2 "
            u"-startr:/rec/051224_201000~News~News__Night_Edition.mpg");
  EXPECT_EQ(r.ProfileIndex, 1);
  EXPECT_EQ(r.SourceIndex, 0);
  EXPECT_EQ(r.ChannelIndex, 7);
  EXPECT_EQ(r.ProgName, u"News__Night_Edition");
  EXPECT_EQ(r.AddBefore, u"05");
  EXPECT_EQ(r.AddAfter, u"10");
  EXPECT_EQ(r.AddParams, u"-x");
  EXPECT_EQ(r.ProgYear + r.ProgMonth + r.ProgDay + r.ProgHour + r.ProgMinute, u"200512242015");
  EXPECT_EQ(r.LimitSecs, u"2700");
  EXPECT_EQ(r.TaskKey, u"051224_201500~News");
  EXPECT_EQ(r.JobName, u"051224_201000~News~News__Night_Edition.job");
  EXPECT_EQ(r.ProfileName, u"DVD");
  EXPECT_EQ(r.StartDate, u"2005-12-24");
  EXPECT_EQ(r.StartTime, u"20:10");
  EXPECT_EQ(r.EndDate, u"2005-12-24");
  EXPECT_EQ(r.EndTime, u"20:55");
  EXPECT_EQ(r.Origin, 0);
  EXPECT_EQ(r.ProgSecs, u"1800");
  EXPECT_EQ(r.BoardIndex, 2);
  EXPECT_EQ(info->infoListEntry, u"051224_201500~News");
}

// A name with a folder part, or just "..", is read as an empty job name, while the task itself is
// still accepted with its key. The blanks around " .. " do not get it through, yet an accepted
// name keeps its blanks, so code that compares job names has to trim them.
TEST(ParseTaskInfo, AJobNameThatLeavesTheTaskFolderIsRefused) {
  const QByteArray file = SchedulingFixtureContent(kNewsInfoFile);
  const QByteArray name = "051224_201000~News~News__Night_Edition.job";
  const struct {
    const char* jobName;
    const char* read;
  } cases[] = {
      {"../../../../etc/passwd", ""},
      {"/etc/passwd", ""},
      {"..", ""},
      {" .. ", ""},
      {"sub/051224_201000~News~A.job", ""},
      {"051224_201000~News~A.job", "051224_201000~News~A.job"},
      {" 051224_201000~News~A.job ", " 051224_201000~News~A.job "},
  };
  for (const auto& c : cases) {
    QByteArray content = file;
    // QByteArray::replace does nothing when the name is absent, so this makes sure that each case
    // really changes the file.
    ASSERT_TRUE(content.contains(name));
    content.replace(name, c.jobName);
    const auto info = ParseTaskInfo(content);
    ASSERT_TRUE(info) << c.jobName;
    EXPECT_EQ(info->record.JobName, QString::fromLatin1(c.read)) << c.jobName;
    EXPECT_EQ(info->record.TaskKey, u"051224_201500~News") << c.jobName;
  }
}

TEST(ParseTaskInfo, AFifteenLineFileHasNoInfoListEntryAndTheDefaults) {
  const auto info = ParseTaskInfo(SchedulingFixtureContent(kShortInfoFile));
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->infoListEntry);
  const TaskRecord& r = info->record;
  EXPECT_EQ(r.SourceIndex, 1);
  EXPECT_EQ(r.ChannelIndex, -1);
  EXPECT_EQ(r.AddParams, u"");
  EXPECT_EQ(r.StartTime, u"08:30");
  EXPECT_EQ(r.LimitSecs, u"5400");
  EXPECT_EQ(r.TaskKey, u"");
  EXPECT_EQ(r.JobName, u"");
  EXPECT_EQ(r.StartDate, u"");
  EXPECT_EQ(r.Origin, 0);
  EXPECT_EQ(r.ProgSecs, u"");
  EXPECT_EQ(r.BoardIndex, 0);
}

TEST(ParseTaskInfo, FilesEndingEarlyTakeTheDefaultsOfTheMissingLines) {
  const QByteArray full = SchedulingFixtureContent(kNewsInfoFile);
  const struct {
    int lines;
    bool hasEntry;
    const char* jobName;
    const char* startDate;
    const char* startTime;
    const char* endTime;
    int origin;
    const char* progSecs;
    int board;
  } cases[] = {
      {16, true, "", "", "20:10", "", 0, "", 0},
      {18, true, "051224_201000~News~News__Night_Edition.job", "", "20:10", "", 0, "", 0},
      {20, true, "051224_201000~News~News__Night_Edition.job", "2005-12-24", "20:10", "", 0, "", 0},
      {23, true, "051224_201000~News~News__Night_Edition.job", "2005-12-24", "20:10", "20:55", 0,
       "", 0},
      {24, true, "051224_201000~News~News__Night_Edition.job", "2005-12-24", "20:10", "20:55", 0,
       "", 0},
      {25, true, "051224_201000~News~News__Night_Edition.job", "2005-12-24", "20:10", "20:55", 0,
       "1800", 0},
      {26, true, "051224_201000~News~News__Night_Edition.job", "2005-12-24", "20:10", "20:55", 0,
       "1800", 2},
  };
  for (const auto& c : cases) {
    const auto info = ParseTaskInfo(FirstLines(full, c.lines));
    ASSERT_TRUE(info) << c.lines;
    EXPECT_EQ(info->infoListEntry.has_value(), c.hasEntry) << c.lines;
    EXPECT_EQ(info->record.JobName, QLatin1String(c.jobName)) << c.lines;
    EXPECT_EQ(info->record.StartDate, QLatin1String(c.startDate)) << c.lines;
    EXPECT_EQ(info->record.StartTime, QLatin1String(c.startTime)) << c.lines;
    EXPECT_EQ(info->record.EndTime, QLatin1String(c.endTime)) << c.lines;
    EXPECT_EQ(info->record.Origin, c.origin) << c.lines;
    EXPECT_EQ(info->record.ProgSecs, QLatin1String(c.progSecs)) << c.lines;
    EXPECT_EQ(info->record.BoardIndex, c.board) << c.lines;
  }
}

TEST(ParseTaskInfo, LineTwentyOneReplacesTheStartTimeOfLineFourteen) {
  QByteArray content = FirstLines(SchedulingFixtureContent(kNewsInfoFile), 26);
  content.replace("\r\n20:10\r\n2005-12-24\r\n20:55", "\r\n21:10\r\n2005-12-24\r\n20:55");
  const auto info = ParseTaskInfo(content);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->record.StartTime, u"21:10");
}

// The 14 lines still end in CRLF, so the line end after the fourteenth must not count as an empty
// fifteenth line.
TEST(ParseTaskInfo, AFileEndingBeforeLineFifteenIsRefused) {
  const QByteArray full = SchedulingFixtureContent(kNewsInfoFile);
  EXPECT_FALSE(ParseTaskInfo(FirstLines(full, 14)));
  EXPECT_FALSE(ParseTaskInfo(QByteArray()));
  EXPECT_TRUE(ParseTaskInfo(FirstLines(full, 15)));
}

TEST(ParseTaskInfo, AcceptsLineFeedAloneAndALastLineWithoutEnd) {
  const QByteArray full = SchedulingFixtureContent(kNewsInfoFile);
  const auto lf = ParseTaskInfo(FirstLines(full, 26, "\n"));
  ASSERT_TRUE(lf);
  EXPECT_EQ(lf->record.BoardIndex, 2);
  EXPECT_EQ(lf->record.TaskKey, u"051224_201500~News");
  const auto unended = ParseTaskInfo(full.chopped(2));
  ASSERT_TRUE(unended);
  EXPECT_EQ(unended->record.BoardIndex, 2);
}

// Blanks before the number and text after it are passed over: " 3 " gives 3 and "2x" gives 2. A
// line without a number gives 0, even for the channel, and a leading minus is kept.
TEST(ParseTaskInfo, NumbersAreTheNumberAtTheStartOfTheLine) {
  QStringList lines = TextFileLines(SchedulingFixtureContent(kNewsInfoFile));
  lines[1] = QStringLiteral(" 3 ");
  lines[2] = QStringLiteral("2x");
  lines[3] = QStringLiteral("none");
  lines[23] = QStringLiteral("-1");
  lines[25] = QString();
  const auto info = ParseTaskInfo(TaskInfoFileContent(lines));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->record.ProfileIndex, 3);
  EXPECT_EQ(info->record.SourceIndex, 2);
  EXPECT_EQ(info->record.ChannelIndex, 0);
  EXPECT_EQ(info->record.Origin, -1);
  EXPECT_EQ(info->record.BoardIndex, 0);
}

// Longer texts lose their end and are not refused: the year "20051" becomes 2005, and the eleven
// digits of the limit are cut to ten. The other widths checked are 255 for the programme name, 2
// for the minutes before and 30 for the profile name.
TEST(ParseTaskInfo, CutsTextsToTheirFieldWidths) {
  QStringList lines = TextFileLines(SchedulingFixtureContent(kNewsInfoFile));
  lines[4] = QString(300, QLatin1Char('n'));
  lines[5] = QStringLiteral("123");
  lines[8] = QStringLiteral("20051");
  lines[14] = QStringLiteral("12345678901");
  lines[17] = QString(40, QLatin1Char('p'));
  const auto info = ParseTaskInfo(TaskInfoFileContent(lines));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->record.ProgName, QString(255, QLatin1Char('n')));
  EXPECT_EQ(info->record.AddBefore, u"12");
  EXPECT_EQ(info->record.ProgYear, u"2005");
  EXPECT_EQ(info->record.LimitSecs, u"1234567890");
  EXPECT_EQ(info->record.ProfileName, QString(30, QLatin1Char('p')));
  // The info list shows line 16 as it stands.
  lines[15] = QString(300, QLatin1Char('k'));
  EXPECT_EQ(ParseTaskInfo(TaskInfoFileContent(lines))->infoListEntry->size(), 300);
}

TEST(TaskInfoFile, WritesTwentySixLinesEachEndedByCrLfAndReadsThemBack) {
  const auto original = ParseTaskInfo(SchedulingFixtureContent(kNewsInfoFile));
  ASSERT_TRUE(original);
  const QStringList lines = TaskInfoLines(original->record);
  ASSERT_EQ(lines.size(), kTaskInfoLineCount);
  EXPECT_EQ(lines[18], u"(unused)");
  EXPECT_EQ(TaskInfoFileContent(lines), SchedulingFixtureContent(kNewsInfoFile));
}

}  // namespace
}  // namespace orvex

namespace orvex {
namespace {

// Every line by its name: what the writer puts there, what the task reader and the scheduled
// launch's reader take from it. A reader that skips a line has no getter for it.
TEST(TaskInfoLines, WriterAndBothReadersAgreeLineByLine) {
  TaskRecord task;
  task.ToolParams = QStringLiteral("-pNews -limit:2700 -startr:/rec/a.mpg");
  task.ProfileIndex = 3;
  task.SourceIndex = 2;
  task.ChannelIndex = 7;
  task.ProgName = QStringLiteral("Night Edition");
  task.AddBefore = QStringLiteral("5");
  task.AddAfter = QStringLiteral("10");
  task.AddParams = QStringLiteral("-x");
  task.ProgYear = QStringLiteral("2005");
  task.ProgMonth = QStringLiteral("12");
  task.ProgDay = QStringLiteral("24");
  task.ProgHour = QStringLiteral("20");
  task.ProgMinute = QStringLiteral("15");
  task.StartTime = QStringLiteral("20:10");
  task.LimitSecs = QStringLiteral("2700");
  task.TaskKey = QStringLiteral("051224_201500~News");
  task.JobName = QStringLiteral("051224_201000~News.job");
  task.ProfileName = QStringLiteral("DVD");
  task.StartDate = QStringLiteral("2005-12-24");
  task.EndDate = QStringLiteral("2005-12-24");
  task.EndTime = QStringLiteral("20:55");
  task.Origin = kOriginMainWindow;
  task.ProgSecs = QStringLiteral("2400");
  task.BoardIndex = 4;

  using Record = std::function<QString(const TaskRecord&)>;
  using Launch = std::function<QString(const ScheduledTask&)>;
  const auto number = [](int value) { return QString::number(value); };
  struct Line {
    InfoLine line;
    QString written;
    Record record;  // as ParseTaskInfo reads the line back
    Launch launch;  // as ReadScheduledTask reads it, where it does
  };
  // The rows stand in file order, because the loop below compares row i with written line i and
  // expects its InfoLine value to be i + 1. A new line therefore needs its row at the matching
  // place.
  const Line lines[] = {
      {InfoLine::kToolParams, task.ToolParams, [](auto& r) { return r.ToolParams; },
       [](auto& s) { return s.toolParams; }},
      {InfoLine::kProfileIndex, "3", [&](auto& r) { return number(r.ProfileIndex); },
       [&](auto& s) { return number(s.profileIndex); }},
      {InfoLine::kSourceIndex, "2", [&](auto& r) { return number(r.SourceIndex); },
       [&](auto& s) { return number(s.sourceIndex); }},
      {InfoLine::kChannelIndex, "7", [&](auto& r) { return number(r.ChannelIndex); },
       [&](auto& s) { return number(s.channelIndex); }},
      {InfoLine::kProgName, task.ProgName, [](auto& r) { return r.ProgName; },
       [](auto& s) { return s.progName; }},
      {InfoLine::kAddBefore, "5", [](auto& r) { return r.AddBefore; }, {}},
      {InfoLine::kAddAfter, "10", [](auto& r) { return r.AddAfter; }, {}},
      {InfoLine::kAddParams, "-x", [](auto& r) { return r.AddParams; },
       [](auto& s) { return s.addParams; }},
      {InfoLine::kProgYear, "2005", [](auto& r) { return r.ProgYear; }, {}},
      {InfoLine::kProgMonth, "12", [](auto& r) { return r.ProgMonth; }, {}},
      {InfoLine::kProgDay, "24", [](auto& r) { return r.ProgDay; }, {}},
      {InfoLine::kProgHour, "20", [](auto& r) { return r.ProgHour; }, {}},
      {InfoLine::kProgMinute, "15", [](auto& r) { return r.ProgMinute; }, {}},
      {InfoLine::kStartTime, "20:10", [](auto& r) { return r.StartTime; },
       [](auto& s) { return s.recStart.toString(QStringLiteral("HH:mm")); }},
      {InfoLine::kLimitSecs, "2700", [](auto& r) { return r.LimitSecs; },
       [](auto& s) { return s.duration; }},
      {InfoLine::kTaskKey, task.TaskKey, [](auto& r) { return r.TaskKey; }, {}},
      {InfoLine::kJobName, task.JobName, [](auto& r) { return r.JobName; }, {}},
      {InfoLine::kProfileName, "DVD", [](auto& r) { return r.ProfileName; }, {}},
      {InfoLine::kUnused, QString(kUnusedInfoLine), {}, {}},
      {InfoLine::kStartDate, "2005-12-24", [](auto& r) { return r.StartDate; }, {}},
      {InfoLine::kStartTimeAgain, "20:10", [](auto& r) { return r.StartTime; }, {}},
      {InfoLine::kEndDate, "2005-12-24", [](auto& r) { return r.EndDate; }, {}},
      {InfoLine::kEndTime, "20:55", [](auto& r) { return r.EndTime; }, {}},
      {InfoLine::kOrigin, "-1", [&](auto& r) { return number(r.Origin); }, {}},
      {InfoLine::kProgSecs, "2400", [](auto& r) { return r.ProgSecs; }, {}},
      {InfoLine::kBoardIndex, "4", [&](auto& r) { return number(r.BoardIndex); }, {}},
  };
  // Checked before the loop, which indexes this array up to kTaskInfoLineCount and would read past
  // its end if a row were missing.
  ASSERT_EQ(std::size(lines), static_cast<size_t>(kTaskInfoLineCount));

  const QStringList written = TaskInfoLines(task);
  ASSERT_EQ(written.size(), kTaskInfoLineCount);
  const QByteArray content = TaskInfoFileContent(written);
  const std::optional<TaskInfo> info = ParseTaskInfo(content);
  ASSERT_TRUE(info);
  const ScheduledTask launch = ReadScheduledTask(content);
  EXPECT_TRUE(launch.complete);
  for (int i = 0; i < kTaskInfoLineCount; ++i) {
    const Line& line = lines[i];
    SCOPED_TRACE(static_cast<int>(line.line));
    EXPECT_EQ(static_cast<int>(line.line), i + 1);
    EXPECT_EQ(InfoLineText(written, line.line), line.written);
    EXPECT_EQ(written[i], line.written);
    // An empty std::function tests as false; calling it would throw std::bad_function_call.
    if (line.record) {
      EXPECT_EQ(line.record(info->record).trimmed(), line.written);
    }
    if (line.launch) {
      EXPECT_EQ(line.launch(launch), line.written);
    }
  }
  EXPECT_EQ(info->infoListEntry, task.TaskKey);
}

}  // namespace
}  // namespace orvex

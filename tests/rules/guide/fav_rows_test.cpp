/*
 * Checks how the favourites list is built from the export file, the task table and the clock, and
 * how its rows are marked and copied. BuildFavRows turns export entries into rows, fills in the
 * task whose key matches, adds rows for manual tasks and sorts them all around a divider that
 * stands for now. MarkTaskOverlaps then compares the recording times of neighbouring scheduled
 * rows. The fixture holds the task table, the channels and the set of job files that count as
 * existing, so no test touches the disk.
 */
#include "rules/guide/fav_rows.h"

#include <gtest/gtest.h>

#include <QSet>

#include "rules/guide/fav_entry.h"
#include "rules/guide/fav_row_copy.h"

namespace orvex {
namespace {

// The slash at the end is needed, since job names are appended to it directly.
const QString kTaskFolder = QStringLiteral("/sys/tasks/");

// A task made from the favourite News at 2005-12-24 20:15 on News.
TaskRecord GuideTask(const QString& key, const QString& job, int source = 0) {
  // The key is what ties the task to a favourite. Unlike a task from ManualTask, this one is
  // expected to get no row of its own.
  TaskRecord task;
  task.TaskKey = key;
  task.JobName = job;
  task.ProfileName = QStringLiteral("DVD");
  task.StartTime = QStringLiteral("20:10");
  task.EndTime = QStringLiteral("20:55");
  task.StartDate = QStringLiteral("2005-12-24");
  task.BoardIndex = 2;
  task.SourceIndex = source;
  task.Origin = 0;
  return task;
}

// A task with its own programme name and time, which gives it a row of its own. It has no key, so
// it schedules no favourite unless the test sets one.
TaskRecord ManualTask(const QString& name, const QString& job) {
  TaskRecord task;
  task.ProgName = name;
  task.JobName = job;
  task.ChannelIndex = 1;
  task.ProgYear = QStringLiteral("2005");
  task.ProgMonth = QStringLiteral("12");
  task.ProgDay = QStringLiteral("24");
  task.ProgHour = QStringLiteral("20");
  task.ProgMinute = QStringLiteral("15");
  task.ProgSecs = QStringLiteral("1799");
  task.StartDate = QStringLiteral("2005-12-24");
  task.StartTime = QStringLiteral("20:15");
  task.EndTime = QStringLiteral("20:45");
  task.ProfileName = QStringLiteral("(default)");
  task.Origin = -1;
  return task;
}

class FavRowsTest : public ::testing::Test {
 protected:
  // The index is what a task stores: ChannelIndex 1 in ManualTask means News.
  FavRowsTest() {
    channels.ChannelNames[0] = QStringLiteral("Arte");
    channels.ChannelNames[1] = QStringLiteral("News");
  }

  FavList Build(const QByteArray& exportFile, std::optional<QByteArray> file = std::nullopt) {
    FavListInput input;
    input.exportFile = file ? file : std::optional<QByteArray>(exportFile);
    // The input points at the fixture's table and channels and does not own them. The slot count
    // is taken here, so tasks must be added before Build is called.
    input.tasks = &table;
    input.taskCount = table.slotsRead;
    input.taskFolder = kTaskFolder;
    // A job file exists when the test has put its full path into the set.
    input.fileExists = [this](const QString& path) { return existing.contains(path); };
    input.channels = &channels;
    input.now = QDateTime(QDate(2005, 12, 24), QTime(19, 0, 5));
    return BuildFavRows(input);
  }

  // Fills the slots from 0 upwards, so the order of the calls decides which of two matching tasks
  // comes last.
  void AddTask(const TaskRecord& task) { table.records[table.slotsRead++] = task; }

  static QStringList Column(const FavList& list, int column) {
    QStringList texts;
    for (const FavRow& row : list.rows) texts << row.texts[column];
    return texts;
  }

  TaskTable table;
  ChannelCatalogue channels;
  QSet<QString> existing;
};

TEST_F(FavRowsTest, FavouriteRowTakesTheEntryAndEndsUpSortedAroundTheDivider) {
  const FavList list = Build(
      "Late,News,24.12.2005,20:15,30 min\r\nEarly,Arte,24.12.2005,08:00,45\r\n"
      "Tomorrow,Arte,25.12.2005,07:00,60\r\n");
  // With the clock at 19:00:05, the 08:00 entry goes before the divider and the 20:15 one after
  // it, although the file lists them the other way round.
  EXPECT_EQ(Column(list, kColProgram),
            (QStringList{"Early", QString(kDividerText), "Late", "Tomorrow"}));
  const FavRow& late = list.rows[2];
  EXPECT_EQ(late.texts[kColChannel], "News");
  EXPECT_EQ(late.texts[kColDay], "Sat");
  EXPECT_EQ(late.texts[kColDate], "2005-12-24");
  EXPECT_EQ(late.texts[kColTime], "20:15");
  EXPECT_EQ(late.texts[kColDuration], "30 min");
  // From kColType on, the columns describe a task, and without one they stay empty.
  for (int column = kColType; column < kFavColumnCount; ++column) {
    EXPECT_TRUE(late.texts[column].isEmpty()) << column;
  }
  const FavRow& divider = list.rows[1];
  EXPECT_EQ(divider.texts[kColDay], "Sat");
  EXPECT_EQ(divider.texts[kColDate], "2005-12-24");
  EXPECT_EQ(divider.texts[kColTime], "19:00:05");
  EXPECT_TRUE(divider.texts[kColChannel].isEmpty());
}

// On 24 December an entry of the 23rd is still listed and one of the 22nd is not. A date with
// month 13 is left out without disturbing the others.
TEST_F(FavRowsTest, YesterdayIsListedTwoDaysAgoIsNot) {
  const FavList list = Build(
      "Yesterday,News,23.12.2005,23:59,30\r\nTwo days ago,News,22.12.2005,23:59,30\r\n"
      "Bad date,News,32.13.2005,20:00,30\r\n");
  EXPECT_EQ(Column(list, kColProgram), (QStringList{"Yesterday", QString(kDividerText)}));
  // The divider is a row but gets no entry in mvpFiles.
  ASSERT_EQ(list.mvpFiles.size(), 1);
  EXPECT_EQ(list.mvpFiles[0].title, "Yesterday");
}

TEST_F(FavRowsTest, ATaskWithTheFavouritesKeyAndAJobFileSchedulesIt) {
  // The key holds the programme's time, 20:15:00, and its channel. The job's name starts with the
  // recording time, 20:10, and plays no part in the match.
  AddTask(GuideTask("051224_201500~News", "051224_201000~News~Late.job"));
  existing << kTaskFolder + "051224_201000~News~Late.job";
  const FavList list = Build("Late,News,24.12.2005,20:15,30\r\n");
  // Row 0 is the divider at 19:00:05, so the favourite at 20:15 is row 1.
  const FavRow& row = list.rows[1];
  EXPECT_EQ(row.texts[kColType], "EPG");
  EXPECT_EQ(row.texts[kColProfile], "DVD");
  EXPECT_EQ(row.texts[kColStart], "20:10");
  EXPECT_EQ(row.texts[kColEnd], "20:55");
  EXPECT_EQ(row.texts[kColBoard], "2");
  EXPECT_EQ(row.texts[kColJob], kTaskFolder + "051224_201000~News~Late.job");
  ASSERT_EQ(list.mvpFiles.size(), 1);
  // A scheduled favourite is passed on with the start of its recording, not with the programme's
  // 20:15.
  EXPECT_EQ(list.mvpFiles[0].time, "20:10");
  EXPECT_EQ(list.mvpFiles[0].kind, "EPG");
}

TEST_F(FavRowsTest, WithoutItsJobFileTheTaskDoesNotCount) {
  // The key matches as before, but the job file is not in the set, so the favourite stays
  // unscheduled and keeps its own time.
  AddTask(GuideTask("051224_201500~News", "051224_201000~News~Late.job"));
  const FavList list = Build("Late,News,24.12.2005,20:15,30\r\n");
  EXPECT_TRUE(list.rows[1].texts[kColType].isEmpty());
  EXPECT_EQ(list.mvpFiles[0].time, "20:15");
  EXPECT_TRUE(list.mvpFiles[0].kind.isEmpty());
}

TEST_F(FavRowsTest, ATaskRecordingFromCompositeShowsTheSourceAsChannel) {
  // Both tasks match the favourite. Source 1 is Composite and source 2 is S-Video, so the channel
  // column tells which of them was taken.
  AddTask(GuideTask("051224_201500~News", "a.job", 1));
  AddTask(GuideTask("051224_201500~News", "b.job", 2));
  existing << kTaskFolder + "a.job" << kTaskFolder + "b.job";
  const FavList list = Build("Late,News,24.12.2005,20:15,30\r\n");
  // The last matching slot wins.
  EXPECT_EQ(list.rows[1].texts[kColChannel], "S-Video");
  EXPECT_EQ(list.rows[1].texts[kColJob], kTaskFolder + "b.job");
}

TEST_F(FavRowsTest, AMainWindowTaskSchedulesTheFavouriteAndHasItsOwnManualRow) {
  TaskRecord task = ManualTask("Late News", "051224_201500~News~Late_News.job");
  // The added key lets one task do two things: it schedules the favourite and still gets its own
  // row.
  task.TaskKey = QStringLiteral("051224_201500~News");
  AddTask(task);
  existing << kTaskFolder + "051224_201500~News~Late_News.job";
  const FavList list = Build("Late,News,24.12.2005,20:15,30\r\n");
  ASSERT_EQ(list.rows.size(), 3);
  EXPECT_EQ(list.rows[1].texts[kColType], "EPG");
  const FavRow& manual = list.rows[2];
  EXPECT_EQ(manual.texts[kColProgram], "Late News");
  EXPECT_EQ(manual.texts[kColChannel], "News");
  EXPECT_EQ(manual.texts[kColDay], "Sat");
  EXPECT_EQ(manual.texts[kColDate], "2005-12-24");
  EXPECT_EQ(manual.texts[kColTime], "20:15:00");
  // 1799 seconds are 29.98 minutes, and the fraction is cut off.
  EXPECT_EQ(manual.texts[kColDuration], "29 min");
  EXPECT_EQ(manual.texts[kColType], "Manual");
  EXPECT_EQ(manual.texts[kColProfile], "(default)");
  EXPECT_EQ(manual.texts[kColBoard], "0");
  ASSERT_EQ(list.mvpFiles.size(), 2);
  EXPECT_EQ(list.mvpFiles[1].title, "Late News");
  EXPECT_EQ(list.mvpFiles[1].kind, "Manual");
}

TEST_F(FavRowsTest, WithoutExportFileOnlyManualRowsAndTheDividerSorted) {
  AddTask(ManualTask("Tomorrow", "t.job"));
  // Changes the task just added, which lies in slot 0.
  table.records[0].ProgDay = QStringLiteral("25");
  TaskRecord composite = ManualTask("Morning", "m.job");
  composite.SourceIndex = 1;
  // StartTime is still 20:15, so the place before the 19:00 divider shows that the row is sorted
  // by the programme's time and not by the recording's.
  composite.ProgHour = QStringLiteral("08");
  AddTask(composite);
  // An old manual task has no date filter, and no job file is needed.
  TaskRecord old = ManualTask("Old", "o.job");
  old.ProgYear = QStringLiteral("2004");
  AddTask(old);
  // Built by hand, as Build always supplies an export file. With no file check set, the manual
  // rows must appear without one.
  FavListInput input;
  input.tasks = &table;
  input.taskCount = table.slotsRead;
  input.taskFolder = kTaskFolder;
  input.channels = &channels;
  input.now = QDateTime(QDate(2005, 12, 24), QTime(19, 0));
  const FavList list = BuildFavRows(input);
  EXPECT_EQ(Column(list, kColProgram),
            (QStringList{"Old", "Morning", QString(kDividerText), "Tomorrow"}));
  EXPECT_EQ(list.rows[1].texts[kColChannel], "Composite");
}

TEST(FavEntryTest, KeyAndDateOfAnEntry) {
  // The blanks around the channel must not get into the key, which is the date as yymmdd, the time
  // with seconds and the channel. 5 January 2006 was a Thursday, and the second argument 1 gives
  // its German short form.
  const FavEntry entry = MakeFavEntry({" A", " News ", "05.01.2006", "00:05", "30"}, 1);
  EXPECT_EQ(entry.Date.Trimmed(), "2006-01-05");
  EXPECT_EQ(entry.Day.Trimmed(), "Do");
  EXPECT_EQ(FavKey(entry), "060105_000500~News");
  // The title has a fixed width of 100: a shorter one is padded to it and one of 150 characters is
  // cut to it.
  EXPECT_EQ(entry.Title.Padded().size(), 100);
  const FavEntry longTitle = MakeFavEntry({QString(150, 'x'), "N", "05.01.2006", "00:05", "30"}, 0);
  EXPECT_EQ(longTitle.Title.Trimmed().size(), 100);
}

TEST(FavEntryTest, AChannelNameIsKeptWholeOrMarkedAsCut) {
  const QString iptv = QStringLiteral("Das Erste HD (1080p) (Geo-blocked)");
  const FavEntry entry = MakeFavEntry({"A", iptv, "05.01.2006", "00:05", "30"}, 0);
  EXPECT_EQ(FavChannelText(entry), iptv);
  EXPECT_EQ(FavKey(entry), "060105_000500~" + iptv);
  // Cut, the name would be that of another preset: the mark keeps F2 from finding it.
  const QString longName = QString(100, 'x') + QStringLiteral(" HD");
  // The name has 103 characters; the first 100 are kept and the ellipsis is added after them. The
  // key carries the same marked text.
  const FavEntry cut = MakeFavEntry({"A", longName, "05.01.2006", "00:05", "30"}, 0);
  EXPECT_EQ(FavChannelText(cut), QString(100, 'x') + QChar(0x2026));
  EXPECT_EQ(FavKey(cut), "060105_000500~" + FavChannelText(cut));
}

// Rows of scheduled tasks as MarkTaskOverlaps sees them: programme time, recording start, end.
FavRow Scheduled(const char* date, const char* time, const char* start, const char* end,
                 const char* job = "job") {
  // Title and channel stay empty, since the marking is tested on dates, times and job file alone.
  FavRow row;
  row.texts[kColDate] = QLatin1String(date);
  row.texts[kColTime] = QLatin1String(time);
  row.texts[kColStart] = QLatin1String(start);
  row.texts[kColEnd] = QLatin1String(end);
  row.texts[kColJob] = QLatin1String(job);
  return row;
}

// The icons are expected one per row, in the order of the rows.
struct OverlapCase {
  const char* name;
  QList<FavRow> rows;
  QList<int> icons;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, MarksTheRows) {
  // The marking writes the icons into the rows, so it needs a copy of the constant parameter.
  QList<FavRow> rows = GetParam().rows;
  // Each job file exists except the one named gone.
  MarkTaskOverlaps(rows, [](const QString& path) { return path != QLatin1String("gone"); });
  QList<int> icons;
  for (const FavRow& row : rows) icons << row.icon;
  EXPECT_EQ(icons, GetParam().icons);
}

// After an end at 21:00, a start at 21:00 still overlaps, 21:01 adjoins and 21:02 is free. A start
// later in the day than its programme belongs to the day before, so 23:55 for a programme at 00:05
// falls before an end at 23:58. An end earlier than its start belongs to the next day. Just the
// nearest scheduled row above is compared: a start at 21:00 is free after one that ended at 20:20,
// even though an earlier one runs until 23:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"SecondStartsBeforeTheFirstEnds",
                                  {Scheduled("2005-12-24", "20:00", "20:00", "21:00"),
                                   Scheduled("2005-12-24", "20:30", "20:30", "21:30")},
                                  {kIconScheduled, kIconOverlaps}},
                      OverlapCase{"SecondStartsExactlyAtTheEnd",
                                  {Scheduled("2005-12-24", "20:00", "20:00", "21:00"),
                                   Scheduled("2005-12-24", "21:00", "21:00", "22:00")},
                                  {kIconScheduled, kIconOverlaps}},
                      OverlapCase{"SecondStartsAMinuteAfter",
                                  {Scheduled("2005-12-24", "20:00", "20:00", "21:00"),
                                   Scheduled("2005-12-24", "21:01", "21:01", "22:00")},
                                  {kIconScheduled, kIconAdjoins}},
                      OverlapCase{"SecondStartsLater",
                                  {Scheduled("2005-12-24", "20:00", "20:00", "21:00"),
                                   Scheduled("2005-12-24", "21:02", "21:02", "22:00")},
                                  {kIconScheduled, kIconScheduled}},
                      OverlapCase{"RecordingFrom2355ForAFavouriteAt0005StartsTheDayBefore",
                                  {Scheduled("2005-12-24", "23:00", "23:00", "23:58"),
                                   Scheduled("2005-12-25", "00:05", "23:55", "00:45")},
                                  {kIconScheduled, kIconOverlaps}},
                      OverlapCase{"EndAfterMidnightCountsOnTheNextDay",
                                  {Scheduled("2005-12-24", "23:30", "23:30", "00:30"),
                                   Scheduled("2005-12-25", "00:15", "00:15", "01:00")},
                                  {kIconScheduled, kIconOverlaps}},
                      OverlapCase{"OnlyTheLastScheduledRowsEndCounts",
                                  {Scheduled("2005-12-24", "20:00", "20:00", "23:00"),
                                   Scheduled("2005-12-24", "20:10", "20:10", "20:20"),
                                   Scheduled("2005-12-24", "21:00", "21:00", "21:30")},
                                  {kIconScheduled, kIconOverlaps, kIconScheduled}},
                      OverlapCase{"RowsWithoutStartOrJobFileGetNone",
                                  {Scheduled("2005-12-24", "20:00", "20:00", "21:00"),
                                   Scheduled("2005-12-24", "20:30", "", ""),
                                   Scheduled("2005-12-24", "20:30", "20:30", "21:30", "gone"),
                                   Scheduled("2005-12-24", "20:40", "20:40", "21:30")},
                                  {kIconScheduled, kIconNone, kIconNone, kIconOverlaps}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(GuideCopyTest, TakesTheRowsFields) {
  std::array<QString, kFavColumnCount> row;
  row[kColProgram] = QStringLiteral(" Late News ");
  row[kColDate] = QStringLiteral("2005-12-24");
  row[kColTime] = QStringLiteral("20:15");
  row[kColDuration] = QStringLiteral("45 min");
  // The index is passed through. The title loses its outer blanks, the year is cut to two digits,
  // and the duration is the number in front of min.
  const GuideCopy copy = GuideCopyOfRow(row, 3);
  EXPECT_EQ(copy.channelIndex, 3);
  EXPECT_EQ(copy.fileName, "Late News");
  EXPECT_EQ(copy.year, "05");
  EXPECT_EQ(copy.month, "12");
  EXPECT_EQ(copy.day, "24");
  EXPECT_EQ(copy.hour, "20");
  EXPECT_EQ(copy.minute, "15");
  EXPECT_EQ(copy.durationMinutes, 45);
}

TEST(GuideCopyTest, ChannelSearchComparesWholeTextsWithoutCase) {
  ChannelCatalogue channels;
  channels.ChannelNames[0] = QStringLiteral("Das Erste HD");
  channels.ChannelNames[1] = QStringLiteral("das erste");
  channels.ChannelNames[2] = QStringLiteral("Stale");
  // The 2 limits the search to the first two names, so Stale in slot 2 is not found. Slot 0 merely
  // begins with the searched text and is passed over for slot 1.
  EXPECT_EQ(FindChannelIgnoringCase(channels, 2, QStringLiteral("DAS ERSTE")), 1);
  EXPECT_EQ(FindChannelIgnoringCase(channels, 2, QStringLiteral("Das")), -1);
  EXPECT_EQ(FindChannelIgnoringCase(channels, 2, QStringLiteral("Stale")), -1);
}

}  // namespace
}  // namespace orvex

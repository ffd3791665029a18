/*
 * Runs the folder readers against real files in a temporary folder. The TaskFolders tests write
 * their files, let ReadTaskInfos fill a TaskTable and return the info list, or let ReadTaskJobs
 * return job names, and check what was taken and what was passed over. The table's slotsRead says
 * how many slots belong to the latest reading; slots above it may still hold older tasks.
 * FindTaskOfJob, tested on a table filled by hand, has to respect that limit.
 */
#include "rules/scheduling/task_inventory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "rules/scheduling/task_info_file.h"
#include "support/scheduling_fixtures.h"

namespace orvex {
namespace {

using testing::kNewsInfoFile;
using testing::kShortInfoFile;
using testing::SchedulingFixtureContent;

// GoogleTest builds a new fixture object for each test, so none sees another's files, and
// QTemporaryDir deletes the folder afterwards.
class TaskFolders : public ::testing::Test {
 protected:
  // The QFile closes at the end of this helper, so the content is written out before the reader
  // under test opens the file. A failed ASSERT leaves only the helper, not the calling test.
  void Write(const QString& name, const QByteArray& content) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // An info file whose task key is the name's stamp.
  QByteArray InfoWithKey(const QString& key) {
    QStringList lines = TextFileLines(SchedulingFixtureContent(kNewsInfoFile));
    lines[15] = key;
    return TaskInfoFileContent(lines);
  }
  QString Path(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
};

TEST_F(TaskFolders, ReadTaskInfosReadsTaskFilesAndSkipsTheOthers) {
  Write(QString::fromLatin1(kNewsInfoFile), SchedulingFixtureContent(kNewsInfoFile));
  Write(QString::fromLatin1(kShortInfoFile), SchedulingFixtureContent(kShortInfoFile));
  Write(QStringLiteral("notes.inf"), SchedulingFixtureContent(kNewsInfoFile));
  Write(QStringLiteral("051226_100000~A~Ten_lines.inf"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  Write(QStringLiteral("051226_110000~A~B.job"), SchedulingFixtureContent(kNewsInfoFile));

  TaskTable table;
  const QStringList infoList = ReadTaskInfos(folder.path(), table);

  EXPECT_EQ(infoList, QStringList{QStringLiteral("051224_201500~News")});
  ASSERT_EQ(table.slotsRead, 2);
  QSet<QString> paths;
  for (int slot = 0; slot < table.slotsRead; ++slot) paths << table.records[slot].InfoPath;
  EXPECT_EQ(paths, (QSet<QString>{Path(QString::fromLatin1(kNewsInfoFile)),
                                  Path(QString::fromLatin1(kShortInfoFile))}));
}

TEST_F(TaskFolders, ReadTaskInfosSkipsPipesDevicesAndOversizedFilesWithoutWaiting) {
  Write(QString::fromLatin1(kNewsInfoFile), SchedulingFixtureContent(kNewsInfoFile));
  // A pipe without a writer would block the reader for ever; /dev/zero would never end.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("051226_100000~A~Pipe.inf"))), 0600), 0);
  QFile::link(QStringLiteral("/dev/zero"), Path(QStringLiteral("051226_110000~A~Zero.inf")));
  QByteArray oversized = SchedulingFixtureContent(kNewsInfoFile);
  // The fixture's own bytes come on top of kTaskInfoMaxBytes, so the file exceeds the limit
  // although its first lines would parse.
  oversized += QByteArray(kTaskInfoMaxBytes, ' ');
  Write(QStringLiteral("051226_120000~A~Huge.inf"), oversized);

  TaskTable table;
  const QStringList infoList = ReadTaskInfos(folder.path(), table);

  EXPECT_EQ(infoList, QStringList{QStringLiteral("051224_201500~News")});
  ASSERT_EQ(table.slotsRead, 1);
  EXPECT_EQ(table.records[0].InfoPath, Path(QString::fromLatin1(kNewsInfoFile)));
}

// A new reading starts at slot 0 and sets slotsRead to its own count, here 1, without clearing
// slot 1. Loops over the table must stop at slotsRead.
TEST_F(TaskFolders, ReadTaskInfosKeepsTheSlotsAboveTheOnesItFills) {
  Write(QString::fromLatin1(kNewsInfoFile), SchedulingFixtureContent(kNewsInfoFile));
  TaskTable table;
  table.records[0].TaskKey = QStringLiteral("old 0");
  table.records[1].TaskKey = QStringLiteral("old 1");
  table.slotsRead = 2;

  ReadTaskInfos(folder.path(), table);

  EXPECT_EQ(table.slotsRead, 1);
  EXPECT_EQ(table.records[0].TaskKey, u"051224_201500~News");
  EXPECT_EQ(table.records[1].TaskKey, u"old 1");
}

// A slot is refilled as a whole: fields that the fifteen-line file does not give go to their
// defaults, so the earlier key, job name and board 3 cannot show up under the new task.
TEST_F(TaskFolders, AShortFileLeavesNothingOfTheSlotsEarlierTask) {
  Write(QString::fromLatin1(kShortInfoFile), SchedulingFixtureContent(kShortInfoFile));
  TaskTable table;
  table.records[0].TaskKey = QStringLiteral("051224_201500~News");
  table.records[0].JobName = QStringLiteral("051224_201000~News~News__Night_Edition.job");
  table.records[0].BoardIndex = 3;

  ReadTaskInfos(folder.path(), table);

  ASSERT_EQ(table.slotsRead, 1);
  EXPECT_EQ(table.records[0].TaskKey, u"");
  EXPECT_EQ(table.records[0].JobName, u"");
  EXPECT_EQ(table.records[0].BoardIndex, 0);
}

TEST_F(TaskFolders, ReadTaskInfosFillsAtMostTheTable) {
  for (int i = 0; i < TaskTable::kSlots + 44; ++i) {
    // Each i gets its own stamp: 123 gives the day 123 / 100 + 1 = 02 and the time 23 * 100 =
    // 002300, so the name starts with 060102_002300.
    const QString stamp = QStringLiteral("0601%1_%2")
                              .arg(i / 100 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 100 * 100, 6, 10, QLatin1Char('0'));
    Write(stamp + QStringLiteral("~A~B.inf"), InfoWithKey(stamp));
  }
  TaskTable table;
  const QStringList infoList = ReadTaskInfos(folder.path(), table);
  EXPECT_EQ(table.slotsRead, TaskTable::kSlots);
  EXPECT_EQ(infoList.size(), TaskTable::kSlots);
  for (int slot = 0; slot < TaskTable::kSlots; ++slot) {
    EXPECT_EQ(table.records[slot].TaskKey, infoList[slot]) << slot;
  }
}

// Three names carry a stamp, so the callback runs three times, even for the two-line file that
// then fails to parse; notes.inf is turned down by its name without a pause. The callback has to
// call readFile itself.
TEST_F(TaskFolders, ReadTaskInfosReadsEachTaskFileInsideTheCallersPause) {
  Write(QString::fromLatin1(kNewsInfoFile), SchedulingFixtureContent(kNewsInfoFile));
  Write(QString::fromLatin1(kShortInfoFile), SchedulingFixtureContent(kShortInfoFile));
  Write(QStringLiteral("051226_100000~A~Ten_lines.inf"), "1\r\n2\r\n");
  Write(QStringLiteral("notes.inf"), "");
  int pauses = 0;
  TaskTable table;
  ReadTaskInfos(folder.path(), table, [&](const std::function<void()>& readFile) {
    ++pauses;
    readFile();
  });
  EXPECT_EQ(pauses, 3);
  EXPECT_EQ(table.slotsRead, 2);

  // A pause that never lets the file be read leaves nothing read.
  ReadTaskInfos(folder.path(), table, [](const std::function<void()>&) {});
  EXPECT_EQ(table.slotsRead, 0);
}

TEST_F(TaskFolders, AMissingFolderHasNoTasks) {
  TaskTable table;
  EXPECT_TRUE(ReadTaskInfos(Path(QStringLiteral("inf")), table).isEmpty());
  EXPECT_EQ(table.slotsRead, 0);
  EXPECT_TRUE(ReadTaskJobs(Path(QStringLiteral("tasks"))).isEmpty());
}

// Left out are the name without a stamp, the .inf file, the hidden file and the folder. The link
// to a regular file is listed under its own name, not its target's.
TEST_F(TaskFolders, ReadTaskJobsListsTheBareNamesOfTaskJobs) {
  for (const char* name : {"051224_201000~ARD~Die_Sendung.job", "051224_201000.job", "Backup.job",
                           "051224_201000~ARD~Die_Sendung.inf", ".hidden.job"}) {
    Write(QString::fromLatin1(name), "");
  }
  QDir(folder.path()).mkdir(QStringLiteral("051225_201000~folder.job"));
  // Links count by what they point to; a dangling one, a pipe or a device is no job file.
  QFile::link(Path(QStringLiteral("051224_201000.job")),
              Path(QStringLiteral("051226_080000~l.job")));
  QFile::link(Path(QStringLiteral("051225_201000~folder.job")),
              Path(QStringLiteral("051226_090000~d.job")));
  QFile::link(Path(QStringLiteral("gone")), Path(QStringLiteral("051226_100000~g.job")));
  QFile::link(QStringLiteral("/dev/zero"), Path(QStringLiteral("051226_110000~z.job")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("051226_120000~p.job"))), 0600), 0);
  const QStringList jobs = ReadTaskJobs(folder.path() + QLatin1Char('/'));
  EXPECT_EQ(
      QSet<QString>(jobs.begin(), jobs.end()),
      (QSet<QString>{QStringLiteral("051224_201000~ARD~Die_Sendung.job"),
                     QStringLiteral("051224_201000.job"), QStringLiteral("051226_080000~l.job")}));
}

// The job path must be the given folder followed by the slot's job name without its padding, as
// slot 1 shows. The same name in another folder gives no match.
TEST(FindTaskOfJob, MatchesTheTaskFolderAndTheTrimmedJobName) {
  TaskTable table;
  table.records[0].JobName = QStringLiteral("051224_201000~ARD~A.job");
  table.records[1].JobName = QStringLiteral("051225_201000~ARD~B.job   ");
  table.records[2].JobName = QStringLiteral("051226_201000~ARD~C.job");
  table.slotsRead = 2;
  const QString tasks = QStringLiteral("/home/u/.local/share/orvex-start/tasks/");

  EXPECT_EQ(FindTaskOfJob(table, tasks, tasks + QStringLiteral("051224_201000~ARD~A.job")), 0);
  EXPECT_EQ(FindTaskOfJob(table, tasks, tasks + QStringLiteral("051225_201000~ARD~B.job")), 1);
  // Slot 2 is left over from an earlier reading.
  EXPECT_EQ(FindTaskOfJob(table, tasks, tasks + QStringLiteral("051226_201000~ARD~C.job")),
            std::nullopt);
  EXPECT_EQ(FindTaskOfJob(table, tasks, QStringLiteral("/elsewhere/051224_201000~ARD~A.job")),
            std::nullopt);
}

}  // namespace
}  // namespace orvex

#include "windows/scheduling/missed_recordings_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/text_lines.h"
#include "rules/scheduling/task_info_file.h"
#include "scheduling_window_fixture.h"
#include "support/scheduling_fixtures.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {
namespace {

using testing::kNewsInfoFile;
using testing::SchedulingFixtureContent;
using testing::SchedulingWindowTest;

// The clock stands at 2005-12-24 19:00.
constexpr char kTwoHoursAgo[] = "051224_170000~News~Early_News";
constexpr char kRunningNow[] = "051224_183000~Sport~Match";
constexpr char kTonight[] = "051224_201000~News~Late_News";

class MissedRecordingsWindowTest : public SchedulingWindowTest {
 protected:
  // A job file and its info file, the task lasting `seconds`.
  void AddTask(const char* stem, int seconds = 1800) {
    QDir().mkpath(program->paths.TaskFolder());
    WriteFile(JobPath(stem), "job");
    QStringList lines = TextFileLines(SchedulingFixtureContent(kNewsInfoFile));
    lines[14] = QString::number(seconds);
    WriteFile(InfoPath(QLatin1String(stem)), TaskInfoFileContent(lines));
  }
  QString JobPath(const char* stem) const {
    return program->paths.TaskFolder() + QLatin1String(stem) + QStringLiteral(".job");
  }
  QStringList MissedLogLines() const {
    QStringList lines;
    for (const QString& line : FileLines(program->paths.LogFile)) {
      if (line.mid(21).startsWith(QStringLiteral("Missed recording: "))) lines << line.mid(21);
    }
    return lines;
  }
  // What happens between two ticks: the system's notices of folder changes are delivered.
  void Tick() {
    QCoreApplication::processEvents();
    main->tmrMain_Timer();
  }
  frmMissed* Notice() const { return main->findChild<frmMissed*>(QStringLiteral("frmMissed")); }
  QStringList Rows() const {
    QStringList rows;
    for (int row = 0; row < Notice()->lbMissed->count(); ++row) {
      rows << Notice()->lbMissed->item(row)->text();
    }
    return rows;
  }
};

TEST_F(MissedRecordingsWindowTest, ATaskLeftFromTwoHoursAgoIsLoggedOnceAndOfferedForRemoval) {
  AddTask(kTwoHoursAgo);
  AddTask(kRunningNow, 3600);
  AddTask(kTonight);
  Load();
  for (int tick = 0; tick < 3; ++tick) main->tmrMain_Timer();

  EXPECT_EQ(MissedLogLines(),
            QStringList{QStringLiteral("Missed recording: 051224_170000~News~Early_News.job")});
  frmMissed* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_FALSE(notice->isModal());
  EXPECT_EQ(Rows(), QStringList{QStringLiteral("24.12.2005 17:00  News  Early_News")});
  EXPECT_EQ(notice->cmdRemove->text(), QStringLiteral("Remove"));
  EXPECT_EQ(notice->cmdKeep->text(), QStringLiteral("Keep"));
  // The program goes on meanwhile: no message box waits for an answer.
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

  QTest::mouseClick(notice->cmdRemove, Qt::LeftButton);

  EXPECT_FALSE(QFile::exists(JobPath(kTwoHoursAgo)));
  EXPECT_FALSE(QFile::exists(InfoPath(QLatin1String(kTwoHoursAgo))));
  EXPECT_FALSE(notice->isVisible());
  EXPECT_EQ(notice->lbMissed->count(), 0);
  // The others are untouched, and the job list shows the removal at once.
  EXPECT_TRUE(QFile::exists(JobPath(kRunningNow)));
  EXPECT_TRUE(QFile::exists(InfoPath(QLatin1String(kRunningNow))));
  EXPECT_TRUE(QFile::exists(JobPath(kTonight)));
  EXPECT_EQ(forms.tasks()->lbTasks->count(), 2);
  EXPECT_EQ(MissedLogLines().size(), 1);
}

TEST_F(MissedRecordingsWindowTest, KeptTasksStayAndAreNotOfferedAgainInTheSameRun) {
  AddTask(kTwoHoursAgo);
  Load();
  ASSERT_TRUE(Notice()->isVisible());
  QTest::mouseClick(Notice()->cmdKeep, Qt::LeftButton);
  EXPECT_FALSE(Notice()->isVisible());
  EXPECT_TRUE(QFile::exists(JobPath(kTwoHoursAgo)));
  EXPECT_TRUE(QFile::exists(InfoPath(QLatin1String(kTwoHoursAgo))));

  // The job list changes: the kept task is neither logged nor offered again.
  AddTask(kTonight);
  Tick();
  EXPECT_FALSE(Notice()->isVisible());
  EXPECT_EQ(MissedLogLines().size(), 1);

  // A task missed later in the run is offered on its own.
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(21, 0)));
  QFile::remove(JobPath(kTonight));
  Tick();
  AddTask(kTonight);
  Tick();
  EXPECT_TRUE(Notice()->isVisible());
  EXPECT_EQ(Rows(), QStringList{QStringLiteral("24.12.2005 20:10  News  Late_News")});
  EXPECT_EQ(MissedLogLines().size(), 2);
}

TEST_F(MissedRecordingsWindowTest, NothingMissedShowsNoNotice) {
  AddTask(kRunningNow, 3600);
  AddTask(kTonight);
  // A job whose info file is gone has run: its instance is still open.
  QDir().mkpath(program->paths.TaskFolder());
  WriteFile(JobPath(kTwoHoursAgo), "job");
  Load();
  main->tmrMain_Timer();
  EXPECT_FALSE(Notice()->isVisible());
  EXPECT_TRUE(MissedLogLines().isEmpty());
}

TEST_F(MissedRecordingsWindowTest, AScheduledStartLogsButNeverShowsTheNotice) {
  AddTask(kTwoHoursAgo);
  // The start names an info file that is gone; the launch says so and the program stays open.
  program->app.CommandLine =
      QStringLiteral("/sched ") + InfoPath(QStringLiteral("051224_190000~A~B"));
  Load();
  main->tmrMain_Timer();
  AddTask(kTonight);
  main->tmrMain_Timer();
  EXPECT_FALSE(Notice()->isVisible());
  EXPECT_EQ(MissedLogLines(),
            QStringList{QStringLiteral("Missed recording: 051224_170000~News~Early_News.job")});
  EXPECT_TRUE(QFile::exists(JobPath(kTwoHoursAgo)));
}

TEST_F(MissedRecordingsWindowTest, TheNoticeClosesWithTheMainWindow) {
  AddTask(kTwoHoursAgo);
  Load();
  ASSERT_TRUE(Notice()->isVisible());
  ASSERT_TRUE(CloseMain());
  EXPECT_FALSE(Notice()->isVisible());
}

}  // namespace
}  // namespace orvex

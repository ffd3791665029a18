#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>

#include "scheduling_window_fixture.h"
#include "support/scheduling_fixtures.h"
#include "windows/app/settings_window.h"
#include "windows/scheduling/task_inventory_handlers.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {
namespace {

using testing::SchedulingFixtureContent;
using testing::SchedulingWindowTest;

class TaskInventoryWindowTest : public SchedulingWindowTest {
 protected:
  void AddJobFiles(const QStringList& names) {
    QDir().mkpath(program->paths.TaskFolder());
    for (const QString& name : names) WriteFile(program->paths.TaskFolder() + name, "job");
  }
  static QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    texts.sort();
    return texts;
  }
};

TEST_F(TaskInventoryWindowTest, TheMainTimerListsTheJobsAndFindsTheNextRecordingsOnTheClock) {
  Load();
  AddJobFiles({"051224_201000~News~News__Night_Edition.job", "051224_201000~Sport~Late.job",
               "051225_083000~Composite~Morning.job", "Backup.job"});

  main->tmrMain_Timer();

  EXPECT_EQ(Texts(*forms.tasks->lbTasks),
            (QStringList{"051224_201000~News~News__Night_Edition.job",
                         "051224_201000~Sport~Late.job", "051225_083000~Composite~Morning.job"}));
  const NextRecording& next = program->nextRecording;
  EXPECT_EQ(next[0].When, QStringLiteral("24.12. 20:10"));
  EXPECT_EQ(next[0].Channel, QStringLiteral("News"));
  EXPECT_EQ(next[0].Programme, QStringLiteral("News__Night_Edition"));
  EXPECT_EQ(next[1].When, QStringLiteral("25.12. 08:30"));
  EXPECT_EQ(next[1].Channel, QStringLiteral("Composite"));
  EXPECT_TRUE(next[2].When.isEmpty());
  EXPECT_TRUE(next[3].When.isEmpty());

  // The clock moves on past the first job; a job that has gone leaves the list.
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 11)));
  QFile::remove(program->paths.TaskFolder() + "051225_083000~Composite~Morning.job");
  main->tmrMain_Timer();
  EXPECT_EQ(forms.tasks->lbTasks->count(), 2);
  EXPECT_TRUE(program->nextRecording[0].When.isEmpty());
}

TEST_F(TaskInventoryWindowTest, AJobOfTheCurrentMinuteIsStillNext) {
  Load();
  AddJobFiles({"051224_190000~News~Now.job", "051224_185900~News~Before.job"});

  ReadTaskJobs(*program);
  FindNextRecordings(*program);

  EXPECT_EQ(program->nextRecording[0].Programme, QStringLiteral("Now"));
  EXPECT_TRUE(program->nextRecording[1].When.isEmpty());
}

TEST_F(TaskInventoryWindowTest, TheLoadReadsTheInfoFilesWhenTheGuideIsUsed) {
  WriteFile(InfoPath("051224_201000~News~News__Night_Edition"),
            SchedulingFixtureContent(testing::kNewsInfoFile));
  WriteFile(InfoPath("051225_083000~Composite~Morning"),
            SchedulingFixtureContent(testing::kShortInfoFile));
  WriteFile(program->paths.InfoFolder + "/notes.inf", "notes");

  Load("Clickfinder=1\r\n");

  ASSERT_TRUE(forms.settings->chkUseCfFav->isChecked());
  // The file that ends after line 15 takes a slot but gives no info-list entry.
  EXPECT_EQ(Texts(*forms.inf->lbInf), QStringList{"051224_201500~News"});
  EXPECT_EQ(program->tasks.slotsRead, 2);
}

TEST_F(TaskInventoryWindowTest, WithoutTheGuideTheLoadLeavesTheInfoListEmpty) {
  WriteFile(InfoPath("051224_201000~News~News__Night_Edition"),
            SchedulingFixtureContent(testing::kNewsInfoFile));

  Load();

  EXPECT_EQ(forms.inf->lbInf->count(), 0);
  ReadTaskInfos(*program);
  EXPECT_EQ(Texts(*forms.inf->lbInf), QStringList{"051224_201500~News"});
}

}  // namespace
}  // namespace orvex

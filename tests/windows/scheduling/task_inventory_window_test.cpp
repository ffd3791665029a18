/*
 * Checks how job files in the task folder reach the job list and the next-recording slots, and how
 * info files reach the info list. The job tests load the main window, change the folder or the
 * clock, then tick the timer or call the two reading steps directly. The results land in
 * program->scheduling and in the list boxes, and are compared with literals or with a fresh
 * listing of the folder. Job names start with date and time, so the clock, 2005-12-24 19:00 unless
 * a test moves it, decides which job is next.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <functional>
#include <vector>

#include "rules/scheduling/task_inventory.h"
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
  // Can be called again in one test, since mkpath accepts a folder that is already there. The name
  // is appended without a separator, so TaskFolder() has to end in one.
  void AddJobFiles(const QStringList& names) {
    QDir().mkpath(program->paths.TaskFolder());
    for (const QString& name : names) WriteFile(program->paths.TaskFolder() + name, "job");
  }
  // What happens between two ticks: the system's notices of folder changes are delivered.
  void Tick() {
    // Must come before the timer call: notices still waiting in the event queue would otherwise
    // not have reached the program when the timer handler looks for changes.
    QCoreApplication::processEvents();
    main->tmrMain_Timer();
  }
  // The job names in the task folder now, as a fresh listing finds them.
  QStringList FolderJobs() const {
    QStringList names = ReadTaskJobs(program->paths.TaskFolder());
    names.sort();
    return names;
  }
  // Compares the program's kept state with a new scan made by the same reading and searching
  // rules. It therefore proves that a tick has caught up with the folder, not that names are
  // parsed correctly; the literals in the tests do that.
  void ExpectShowsTheFolder() {
    EXPECT_EQ(Texts(*forms.tasks()->lbTasks), FolderJobs());
    const NextRecording fresh = FindNextRecordings(FolderJobs(), fakes.clock.Now());
    for (size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_EQ(program->scheduling.nextRecording[i].When, fresh[i].When) << i;
      EXPECT_EQ(program->scheduling.nextRecording[i].Channel, fresh[i].Channel) << i;
      EXPECT_EQ(program->scheduling.nextRecording[i].Programme, fresh[i].Programme) << i;
    }
  }
  // Sorted, so the comparisons don't depend on the order in which the box shows its rows.
  static QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    texts.sort();
    return texts;
  }
};

TEST_F(TaskInventoryWindowTest, TheMainTimerListsTheJobsAndFindsTheNextRecordingsOnTheClock) {
  Load();
  // Four files give three list rows and two slots: Backup.job is no task, and the two jobs at
  // 20:10 share one start, of which only News takes a slot.
  AddJobFiles({"051224_201000~News~News__Night_Edition.job", "051224_201000~Sport~Late.job",
               "051225_083000~Composite~Morning.job", "Backup.job"});

  // Called without delivering events first, so this run has to list the folder without relying on
  // a change notice.
  main->tmrMain_Timer();

  EXPECT_EQ(Texts(*forms.tasks()->lbTasks),
            (QStringList{"051224_201000~News~News__Night_Edition.job",
                         "051224_201000~Sport~Late.job", "051225_083000~Composite~Morning.job"}));
  const NextRecording& next = program->scheduling.nextRecording;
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
  Tick();
  // Both jobs left start at 20:10. At 20:11 they are still listed, but neither is a next recording
  // any more.
  EXPECT_EQ(forms.tasks()->lbTasks->count(), 2);
  EXPECT_TRUE(program->scheduling.nextRecording[0].When.isEmpty());
}

TEST_F(TaskInventoryWindowTest, AJobFileAddedDeletedOrReplacedShowsAtTheNextTick) {
  Load();
  AddJobFiles({"051224_201000~News~Late.job", "051225_083000~Composite~Morning.job"});
  Tick();
  ExpectShowsTheFolder();

  const QString folder = program->paths.TaskFolder();
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The order matters, as each change works on the files the earlier ones left: "deleted" removes
  // what "added" wrote, and "written anew" overwrites the file that "renamed" produced.
  const std::vector<Change> changes = {
      {"added", [&] { WriteFile(folder + "051224_193000~Sport~Early.job", "job"); }},
      {"deleted", [&] { QFile::remove(folder + "051224_193000~Sport~Early.job"); }},
      {"replaced by another",
       [&] {
         QFile::remove(folder + "051225_083000~Composite~Morning.job");
         WriteFile(folder + "051224_200000~Composite~Replacement.job", "job");
       }},
      {"renamed",
       [&] {
         QFile::rename(folder + "051224_201000~News~Late.job",
                       folder + "051224_194500~News~Moved.job");
       }},
      {"written anew under its name",
       [&] { WriteFile(folder + "051224_194500~News~Moved.job", "other job"); }},
      {"not a task", [&] { WriteFile(folder + "Backup.job", "job"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    Tick();
    ExpectShowsTheFolder();
  }
  // What remains is Moved at 19:45 and Replacement at 20:00, both after the clock's 19:00, so they
  // fill the slots in that order.
  EXPECT_EQ(program->scheduling.nextRecording[0].Programme, QStringLiteral("Moved"));
  EXPECT_EQ(program->scheduling.nextRecording[1].Programme, QStringLiteral("Replacement"));
}

TEST_F(TaskInventoryWindowTest, ATaskFolderMadeOrRemovedWhileTheProgramRunsIsFollowed) {
  Load();
  const QString folder = program->paths.TaskFolder();
  // The test means something only if loading has not made the folder itself.
  ASSERT_FALSE(QFileInfo::exists(folder));
  Tick();
  EXPECT_EQ(forms.tasks()->lbTasks->count(), 0);

  AddJobFiles({"051224_201000~News~Late.job"});
  Tick();
  ExpectShowsTheFolder();
  EXPECT_EQ(forms.tasks()->lbTasks->count(), 1);

  ASSERT_TRUE(QDir(folder).removeRecursively());
  Tick();
  EXPECT_EQ(forms.tasks()->lbTasks->count(), 0);
  EXPECT_TRUE(program->scheduling.nextRecording[0].When.isEmpty());

  // Making the folder again under the same path shows that it is still followed after it had
  // vanished as a whole.
  AddJobFiles({"051225_083000~Composite~Morning.job"});
  Tick();
  ExpectShowsTheFolder();
  EXPECT_EQ(program->scheduling.nextRecording[0].Programme, QStringLiteral("Morning"));
}

TEST_F(TaskInventoryWindowTest, TheNextRecordingsMoveOnWhenTheClockPassesAJobsStart) {
  Load();
  AddJobFiles({"051224_201000~News~Late.job", "051225_083000~Composite~Morning.job"});
  Tick();
  // Only the clock changes here, not the folder. The times lie around the edges of the start
  // minute 20:10, and each is checked against a fresh search at that time.
  for (const QTime time :
       {QTime(20, 9, 59), QTime(20, 10, 0), QTime(20, 10, 59), QTime(20, 11), QTime(23, 59)}) {
    SCOPED_TRACE(time.toString().toStdString());
    fakes.clock.Set(QDateTime(QDate(2005, 12, 24), time));
    Tick();
    ExpectShowsTheFolder();
  }
  EXPECT_EQ(program->scheduling.nextRecording[0].Programme, QStringLiteral("Morning"));
}

// The job list is the program's; the list box only shows it.
TEST_F(TaskInventoryWindowTest,
       AnEditOfTheListBoxFromElsewhereChangesNeitherJobsNorNextRecordings) {
  Load();
  AddJobFiles({"051224_201000~News~Late.job"});
  Tick();
  // A copy, so the later comparison is with the state before the list box was touched.
  const NextRecording before = program->scheduling.nextRecording;
  // At 19:05 this entry would come before the 20:10 job and take slot 0 if the list box were the
  // source.
  forms.tasks()->lbTasks->addItem(QStringLiteral("051224_190500~News~Not_In_The_Folder.job"));
  Tick();
  EXPECT_EQ(program->scheduling.jobList, FolderJobs());
  EXPECT_EQ(program->scheduling.nextRecording[0].Programme, before[0].Programme);
  forms.tasks()->lbTasks->clear();
  Tick();
  EXPECT_EQ(program->scheduling.jobList, FolderJobs());
  EXPECT_EQ(program->scheduling.nextRecording[0].Programme, QStringLiteral("Late"));
  // The next change of the folder shows the whole list again.
  AddJobFiles({"051225_083000~Composite~Morning.job"});
  Tick();
  ExpectShowsTheFolder();
}

TEST_F(TaskInventoryWindowTest, AJobOfTheCurrentMinuteIsStillNext) {
  Load();
  // With the clock at 19:00 the first job starts in the current minute and the second one minute
  // before it, so just one slot is filled.
  AddJobFiles({"051224_190000~News~Now.job", "051224_185900~News~Before.job"});

  // The search works on the job list that the read stores, so the read comes first.
  ReadTaskJobs(*program);
  FindNextRecordings(*program);

  EXPECT_EQ(program->scheduling.nextRecording[0].Programme, QStringLiteral("Now"));
  EXPECT_TRUE(program->scheduling.nextRecording[1].When.isEmpty());
}

TEST_F(TaskInventoryWindowTest, TheLoadReadsTheInfoFilesWhenTheGuideIsUsed) {
  // The info files have to be in place before Load, because the load itself reads them.
  WriteFile(InfoPath("051224_201000~News~News__Night_Edition"),
            SchedulingFixtureContent(testing::kNewsInfoFile));
  WriteFile(InfoPath("051225_083000~Composite~Morning"),
            SchedulingFixtureContent(testing::kShortInfoFile));
  WriteFile(program->paths.InfoFolder + "/notes.inf", "notes");

  Load("Clickfinder=1\r\n");

  ASSERT_TRUE(forms.settings()->chkUseCfFav->isChecked());
  // The file that ends after line 15 takes a slot but gives no info-list entry.
  EXPECT_EQ(Texts(*forms.inf()->lbInf), QStringList{"051224_201500~News"});
  // Three .inf files lie in the folder, but notes.inf takes no slot.
  EXPECT_EQ(program->scheduling.tasks.slotsRead, 2);
}

TEST_F(TaskInventoryWindowTest, WithoutTheGuideTheLoadLeavesTheInfoListEmpty) {
  WriteFile(InfoPath("051224_201000~News~News__Night_Edition"),
            SchedulingFixtureContent(testing::kNewsInfoFile));

  Load();

  EXPECT_EQ(forms.inf()->lbInf->count(), 0);
  // Reading directly now yields the entry, which shows that the file was usable and that the load
  // had left it unread.
  ReadTaskInfos(*program);
  EXPECT_EQ(Texts(*forms.inf()->lbInf), QStringList{"051224_201500~News"});
}

}  // namespace
}  // namespace orvex

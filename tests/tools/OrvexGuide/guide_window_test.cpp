/*
 * Drives the real guide window by clicks, keys and model edits and checks its tables, labels and
 * buttons, the guide database and the tasks made. The fixture sets up a temporary program folder,
 * a fake clock at 20:00 and fake platform services; a test writes the guide and tasks it needs and
 * only then opens the window. Files changed behind the window's back show after Reload. Messages
 * and questions do not open dialogs but collect in one list, which tests compare or clear between
 * steps.
 */
#include "guide_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "guide_fixture.h"
#include "guide_grid.h"
#include "core/ini_file.h"
#include "platform/fake/fake_clock.h"
#include "rules/scheduling/task_info_file.h"
#include "core/task_stamp.h"
#include "platform/fake/fake_platform.h"
#include "programme_scheduling.h"

namespace orvex::guide {
namespace {

using namespace fixture;

// The guide beside a program folder whose recording tool has the presets ARD and ZDF, and a
// fake jt that registers every job by writing its job file, as the real one does.
class GuideWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder paths were already derived from this directory by the member initialisers, so
    // nothing below makes sense if it could not be created.
    ASSERT_TRUE(temp_.isValid());
    guideFolder_ = temp_.filePath(QStringLiteral("guide"));
    // Making the inf folder also makes the program folder above it, where the INI files go.
    ASSERT_TRUE(QDir().mkpath(programFolder_ + QStringLiteral("/inf")));
    ASSERT_TRUE(QDir().mkpath(TaskFolder()));
    ASSERT_TRUE(QDir().mkpath(temp_.filePath(QStringLiteral("recordings"))));
    QFile tool(programFolder_ + QStringLiteral("/Orvex.ini"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    // arte is left out of the presets; the test of recording once relies on that to get its
    // "Channel not found" message.
    tool.write("[PRESETS]\r\nARD=471.25\r\nZDF=479.25\r\n[DVD]\r\nWidth=720\r\n");
    tool.close();
    const IniFile settings(programFolder_ + QStringLiteral("/Orvex Start.ini"));
    settings.Write(QStringLiteral("Orvex"), QStringLiteral("RecordingTool"),
                   programFolder_ + QStringLiteral("/OrvexRec"));
    settings.Write(QStringLiteral("Settings"), QStringLiteral("PathMpg"),
                   temp_.filePath(QStringLiteral("recordings")));
    // The scripted job tool puts its job files where the tests look for them and delete them. A
    // task counts only as long as its job file is there.
    fakes_.processes.Script(QStringLiteral("jt.exe"),
                            platform::JobToolWritingJobFiles(fakes_.processes, TaskFolder()));
    // Made after the folders and INI files, so they are there whenever it reads them.
    scheduling_ = std::make_unique<cffav::ProgramScheduling>(
        programFolder_, fakes_.processes, fakes_.system, fakes_.dataProtection);
    // At 20:00 the quiz is running and the crime is still to come. The clock is fixed so that the
    // results do not depend on the day the tests run.
    clock_.Set(QDateTime(kToday, QTime(20, 0)));
  }

  // Not part of SetUp, because one test needs a folder without a guide. The fatal assertion leaves
  // only this function; the calling test goes on.
  void WriteGuide() {
    QString error;
    ASSERT_TRUE(WriteSampleGuide(guideFolder_, &error)) << error.toStdString();
  }

  // Call it after the guide and tasks are written, as the window loads them on opening. The checks
  // inside are EXPECTs because the fatal ones work only in functions returning void. The
  // environment borrows the clock and the scheduling from the fixture.
  GuideWindow& Open() {
    GuideEnvironment environment;
    environment.guideFolder = guideFolder_;
    environment.clock = &clock_;
    environment.scheduling = scheduling_.get();
    // Messages and questions go into the same list, so an empty list proves that neither came up.
    // Each question is answered no.
    environment.tell = [this](QWidget*, const QString& text) { told_ << text; };
    environment.ask = [this](QWidget*, const QString& text) {
      told_ << text;
      return false;
    };
    window_ = std::make_unique<GuideWindow>(environment);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // The other days come after the first paint of today's.
    for (int wait = 0; wait < 500 && !window_->HoldsWholeGuide(); ++wait) QTest::qWait(10);
    // The loop gives up after 500 waits of 10 ms, about five seconds; this tells a finished load
    // from a timeout.
    EXPECT_TRUE(window_->HoldsWholeGuide());
    return *window_;
  }

  // Ends in a slash, so that callers can append a file name directly.
  QString TaskFolder() const { return systemFolder_ + QStringLiteral("/tasks/"); }

  // The tasks made, as the favourites window reads them: title and origin by task key.
  QMap<QString, std::pair<QString, int>> Tasks() const {
    // Read back through the scheduling, not from the window, so it shows what was really made.
    // Fields are trimmed before comparing. An origin of -1 stands for a manual task and 0 for one
    // that came from a favourite, as the test of recording once expects.
    QMap<QString, std::pair<QString, int>> tasks;
    for (const TaskRecord& task : scheduling_->Tasks())
      tasks.insert(task.TaskKey.trimmed(), {task.ProgName.trimmed(), task.Origin});
    return tasks;
  }

  // A task for the programme with its job file, as the job tool leaves it.
  void WriteTask(const QString& key, const QString& name) {
    // Writes both halves under one base name: the record in the inf folder and an empty job file
    // in the task folder. Opening for writing is enough to create the latter, and both are closed
    // when the function returns.
    TaskRecord task;
    task.TaskKey = key;
    task.JobName = name + QStringLiteral(".job");
    QFile info(programFolder_ + QStringLiteral("/inf/") + name + QStringLiteral(".inf"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(TaskInfoFileContent(TaskInfoLines(task)));
    QFile job(TaskFolder() + task.JobName);
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
  }

  // The display texts from top to bottom, so a comparison checks the order of the rows as well.
  static QStringList Column(const QTableView& view, int column) {
    QStringList texts;
    for (int row = 0; row < view.model()->rowCount(); ++row)
      texts << view.model()->index(row, column).data().toString();
    return texts;
  }

  // The middle of a moment in a channel's row of the grid.
  static QPoint GridPoint(const GuideGrid& grid, int row, qint64 moment) {
    // Works for today only, as minutes count from today's midnight. At 20:30 that is 1230 minutes;
    // with the grid scrolled to 19:30, minute 1170, the point lies 60 minutes' width right of the
    // channel column. The scroll positions are read at the call, so take the point just before
    // clicking.
    const qint64 dayStart = Today(0);
    const int x = GuideGrid::kChannelWidth +
                  int((moment - dayStart) / 60 * GuideGrid::kPixelsPerMinute) -
                  grid.horizontalScrollBar()->value();
    const int y = GuideGrid::kHeaderHeight + row * GuideGrid::kRowHeight +
                  GuideGrid::kRowHeight / 2 - grid.verticalScrollBar()->value();
    return {x, y};
  }

  // Chooses the first coming programme of that title through the search.
  void ChooseByTitle(GuideWindow& window, const QString& title) {
    // Descriptions are switched off, so the whole title must match. Programmes that have ended are
    // not found, so the title must still be running or ahead at the clock's time. Making the row
    // current is what chooses the programme.
    window.edSearch->setText(title);
    window.chkSearchDescription->setChecked(false);
    window.cmdSearch->click();
    ASSERT_GE(window.lvSearch->model()->rowCount(), 1) << title.toStdString();
    window.lvSearch->setCurrentIndex(window.lvSearch->model()->index(0, 0));
  }

  // The order of the members matters. The folder paths are built from the temporary directory and
  // the fake platform from the paths, so each must follow what it uses. Destruction runs
  // backwards: the window goes first, while the clock, the scheduling and the message list it uses
  // still exist, and the directory goes last.
  QTemporaryDir temp_;
  QString guideFolder_;
  QString programFolder_ = temp_.filePath(QStringLiteral("Orvex Start"));
  QString systemFolder_ = temp_.filePath(QStringLiteral("system"));
  platform::FakePlatform fakes_{programFolder_, systemFolder_};
  std::unique_ptr<cffav::ProgramScheduling> scheduling_;
  platform::FakeClock clock_;
  QStringList told_;
  std::unique_ptr<GuideWindow> window_;
};

TEST_F(GuideWindowTest, OpensOnTheDayGridScrolledToNowWithPresetNames) {
  WriteGuide();
  GuideWindow& window = Open();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("TV Guide"));
  EXPECT_EQ(window.tabsGuide->currentWidget(), window.gridDay);
  EXPECT_EQ(window.lblDay->text(), QStringLiteral("Sat 2026-12-26"));
  // Half an hour before now stands at the left edge of the programmes.
  EXPECT_EQ(window.gridDay->horizontalScrollBar()->value(),
            (19 * 60 + 30) * GuideGrid::kPixelsPerMinute);
  EXPECT_EQ(window.cbChannel->count(), 3);
  // Das Erste appears under its preset name.
  EXPECT_EQ(window.cbChannel->itemText(0), QStringLiteral("ARD"));
  EXPECT_TRUE(told_.isEmpty());

  // Sorted without regard to case; by character codes arte would come after ZDF.
  EXPECT_EQ(Column(*window.lvNowNext, 0), (QStringList{"ARD", "arte", "ZDF"}));
  // arte runs nothing now and shows an empty cell, but keeps its row.
  EXPECT_EQ(Column(*window.lvNowNext, 1),
            (QStringList{"18:00-20:15 Quiz Night", "", "19:30-20:15 heute"}));
  EXPECT_EQ(Column(*window.lvNowNext, 2),
            (QStringList{"20:15-21:45 Tatort: Der Fall", "10:00-11:00 Documentary",
                         "20:15-22:00 Der Film"}));
  // The grid paints what is in view without a fault.
  EXPECT_FALSE(window.gridDay->grab().isNull());
}

TEST_F(GuideWindowTest, AClickInTheGridShowsTheProgrammeAndTheKeysMoveOn) {
  WriteGuide();
  GuideWindow& window = Open();
  GuideGrid& grid = *window.gridDay;
  // Nothing is chosen on opening, so there is nothing to record yet.
  EXPECT_FALSE(window.cmdRecordOnce->isEnabled());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, GridPoint(grid, 0, Today(20, 30)));
  // Fatal, because the choice is dereferenced from here on.
  ASSERT_TRUE(window.chosen());
  EXPECT_EQ(window.state().schedule.programme(*window.chosen()).title, "Tatort: Der Fall");
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("A detective story in Munich.")));
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("No task records it.")));
  EXPECT_EQ(window.edFavourite->text(), QStringLiteral("Tatort: Der Fall"));
  EXPECT_TRUE(window.cmdRecordOnce->isEnabled());

  // arte has nothing at that hour: Down goes on to ZDF, and no further.
  const auto chosenTitle = [&window] {
    return window.state().schedule.programme(*window.chosen()).title;
  };
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(chosenTitle(), QStringLiteral("Der Film"));
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(chosenTitle(), QStringLiteral("Der Film"));
  // Up passes over arte again and lands on the crime, which runs alongside Der Film, not on the
  // quiz that ended as it began.
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(chosenTitle(), QStringLiteral("Tatort: Der Fall"));
  // Right stays in the channel and goes to the programme that follows at 21:45.
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(chosenTitle(), QStringLiteral("Evening Movie: The Long Road"));
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(chosenTitle(), QStringLiteral("Evening Movie: The Long Road"));

  // Where nothing runs nothing is chosen anew.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, GridPoint(grid, 1, Today(20, 30)));
  EXPECT_EQ(chosenTitle(), QStringLiteral("Evening Movie: The Long Road"));
}

TEST_F(GuideWindowTest, MovesBetweenTheDaysTheGuideHolds) {
  WriteGuide();
  GuideWindow& window = Open();
  // The list sits inside a page of the tab widget, so the tab is found through the list's parent.
  window.tabsGuide->setCurrentIndex(window.tabsGuide->indexOf(window.lvChannelDay->parentWidget()));
  EXPECT_EQ(Column(*window.lvChannelDay, 3),
            (QStringList{"Quiz Night", "Tatort: Der Fall", "Evening Movie: The Long Road",
                         "Late News"}));
  // Today is the first day of the sample guide and tomorrow the last, so at either end one of the
  // two buttons is disabled.
  EXPECT_FALSE(window.cmdPreviousDay->isEnabled());
  ASSERT_TRUE(window.cmdNextDay->isEnabled());

  window.cmdNextDay->click();
  EXPECT_EQ(window.lblDay->text(), QStringLiteral("Sun 2026-12-27"));
  EXPECT_EQ(Column(*window.lvChannelDay, 3), (QStringList{"Late News", "Tatort: Zweiter Fall"}));
  EXPECT_FALSE(window.cmdNextDay->isEnabled());
  EXPECT_TRUE(window.cmdPreviousDay->isEnabled());

  // Another channel keeps the day: arte's only programme is tomorrow's, and it appears.
  window.cbChannel->setCurrentIndex(1);
  EXPECT_EQ(Column(*window.lvChannelDay, 3), QStringList{"Documentary"});
  EXPECT_EQ(Column(*window.lvChannelDay, 2), QStringList{"10:00-11:00"});

  // Going back to today keeps the channel, so arte's list is empty.
  window.cmdToday->click();
  EXPECT_EQ(window.day(), kToday);
  EXPECT_EQ(Column(*window.lvChannelDay, 3), QStringList{});
  window.cbChannel->setCurrentIndex(2);
  EXPECT_EQ(Column(*window.lvChannelDay, 3), (QStringList{"heute", "Der Film", "Open End"}));
  // The programme without a stop shows only its start.
  EXPECT_EQ(Column(*window.lvChannelDay, 2), (QStringList{"19:30-20:15", "20:15-22:00", "22:00"}));
}

TEST_F(GuideWindowTest, SearchesTitlesAndOptionallyDescriptions) {
  WriteGuide();
  GuideWindow& window = Open();
  QTest::keyClicks(window.edSearch, QStringLiteral("tatort*"));
  // Return in the field starts the search; other tests press the button instead.
  QTest::keyClick(window.edSearch, Qt::Key_Return);
  EXPECT_EQ(Column(*window.lvSearch, 3), (QStringList{"Tatort: Der Fall", "Tatort: Zweiter Fall"}));
  EXPECT_EQ(Column(*window.lvSearch, 0), (QStringList{"ARD", "ARD"}));
  EXPECT_EQ(window.lblSearchResult->text(), QStringLiteral("2 coming programme(s)"));

  // Ticking the box searches again at once, without another press of the button.
  window.chkSearchDescription->click();
  EXPECT_EQ(Column(*window.lvSearch, 3),
            (QStringList{"Tatort: Der Fall", "Der Film", "Tatort: Zweiter Fall"}));

  // Row 1 is Der Film: it starts at 20:15 like the crime, and ARD comes before ZDF.
  window.lvSearch->setCurrentIndex(window.lvSearch->model()->index(1, 0));
  EXPECT_EQ(window.state().schedule.programme(*window.chosen()).title, "Der Film");
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("A Tatort parody.")));
}

TEST_F(GuideWindowTest, FavouritesAreAddedFromAProgrammeCountedAndRemoved) {
  WriteGuide();
  GuideWindow& window = Open();
  window.edSearch->setText(QStringLiteral("Tatort: Der Fall"));
  window.cmdSearch->click();
  window.lvSearch->setCurrentIndex(window.lvSearch->model()->index(0, 0));
  ASSERT_EQ(window.edFavourite->text(), QStringLiteral("Tatort: Der Fall"));

  // The title as it is, then a pattern typed from it.
  window.cmdAddFavourite->click();
  window.edFavourite->setText(QStringLiteral("Tatort*"));
  window.cmdAddFavourite->click();
  EXPECT_EQ(Column(*window.lvFavourites, 0), (QStringList{"Tatort: Der Fall", "Tatort*"}));
  // The plain title matches the one crime today, the pattern also tomorrow's, hence 1 and 2.
  EXPECT_EQ(Column(*window.lvFavourites, 1), (QStringList{"1", "2"}));
  EXPECT_EQ(window.lvFavourites->model()->index(1, 2).data(Qt::CheckStateRole), Qt::Unchecked);
  EXPECT_TRUE(told_.isEmpty());
  // Favourites added without the mark for every time only count programmes; they make no tasks.
  EXPECT_TRUE(Tasks().isEmpty());

  // Differs from the stored pattern only in case, which is enough to be refused as a duplicate.
  window.edFavourite->setText(QStringLiteral("tatort*"));
  window.cmdAddFavourite->click();
  EXPECT_EQ(told_, QStringList{QStringLiteral("\"tatort*\" is already a favourite")});

  // What the export reads for the favourites window.
  QString error;
  {
    // Opened in a block of its own, so that this connection is gone before the window writes to
    // the database again.
    const auto database =
        cffav::GuideDatabase::Open(guideFolder_, cffav::GuideDatabase::Mode::ReadOnly, &error);
    ASSERT_TRUE(database) << error.toStdString();
    EXPECT_EQ(database->Favourites(&error), (QStringList{"Tatort: Der Fall", "Tatort*"}));
  }

  told_.clear();
  // Adding does not leave a favourite current, so the button asks for a choice and removes
  // nothing.
  window.cmdRemoveFavourite->click();
  EXPECT_EQ(told_, QStringList{QStringLiteral("Choose the favourite to remove.")});
  window.lvFavourites->setCurrentIndex(window.lvFavourites->model()->index(0, 0));
  window.cmdRemoveFavourite->click();
  EXPECT_EQ(Column(*window.lvFavourites, 0), QStringList{"Tatort*"});
  {
    const auto database =
        cffav::GuideDatabase::Open(guideFolder_, cffav::GuideDatabase::Mode::ReadOnly, &error);
    // Read from the database again, because the list alone would not prove that the removal was
    // stored.
    EXPECT_EQ(database->Favourites(&error), QStringList{"Tatort*"});
  }
}

TEST_F(GuideWindowTest, MarksWhatATaskRecordsUntilItsJobIsGone) {
  WriteGuide();
  const QDateTime start(kToday, QTime(20, 15));
  const QString name = QStringLiteral("261226_201500~ARD~Tatort");
  // Written before the window opens, so the mark must be there from the first load. The key has
  // the preset's name, not the guide's.
  WriteTask(TaskKey(start, QStringLiteral("ARD")), name);
  GuideWindow& window = Open();
  EXPECT_EQ(window.lvNowNext->model()->index(0, 2).data().toString(),
            QString::fromUtf8("\u25CF 20:15-21:45 Tatort: Der Fall"));
  // The window orders its channels by the name shown, so channel 0 is ARD and its programme 1 the
  // crime.
  window.Choose(ProgrammeRef{0, 1});
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("A task records it.")));
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("S3 E7")));

  // Only the job file goes; the record in the inf folder stays. The mark must vanish all the same,
  // so the job decides.
  QFile::remove(TaskFolder() + name + QStringLiteral(".job"));
  ASSERT_TRUE(window.Reload());
  // The choice survives the reload, and its details are written anew.
  ASSERT_TRUE(window.chosen());
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("No task records it.")));
  EXPECT_EQ(window.lvNowNext->model()->index(0, 2).data().toString(),
            QStringLiteral("20:15-21:45 Tatort: Der Fall"));
}

TEST_F(GuideWindowTest, AFolderWithoutAGuideSaysSoAndShowsNothing) {
  // No guide is written here. Open also expects the loading to finish, so a failed read must count
  // as complete too.
  GuideWindow& window = Open();
  ASSERT_EQ(told_.size(), 1);
  EXPECT_TRUE(told_[0].startsWith(QStringLiteral("The guide cannot be read: no guide database")))
      << told_[0].toStdString();
  EXPECT_EQ(window.lvNowNext->model()->rowCount(), 0);
  EXPECT_FALSE(window.cmdNextDay->isEnabled());
  EXPECT_FALSE(window.cmdAddFavourite->isEnabled());
  // Painting must work with no channels and no programmes.
  EXPECT_FALSE(window.gridDay->grab().isNull());
}

TEST_F(GuideWindowTest, RecordOnceMakesTheTaskF2MakesOrSaysWhyNot) {
  WriteGuide();
  GuideWindow& window = Open();
  const QString crimeKey = TaskKey(QDateTime(kToday, QTime(20, 15)), QStringLiteral("ARD"));

  // No favourite matches: a "Manual" task.
  ChooseByTitle(window, QStringLiteral("Tatort: Der Fall"));
  window.cmdRecordOnce->click();
  EXPECT_TRUE(told_.isEmpty()) << told_.join(u'|').toStdString();
  // The whole map is compared, so this also proves that no second task was made.
  EXPECT_EQ(Tasks(), (QMap<QString, std::pair<QString, int>>{
                         {crimeKey, {QStringLiteral("Tatort: Der Fall"), -1}}}));
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("A task records it.")));
  // The search list marks the programme in a column of its own as soon as the task exists.
  EXPECT_EQ(window.lvSearch->model()->index(0, 4).data().toString(), QString::fromUtf8("\u25CF"));
  // F2 cannot replace a manual task, and says so.
  window.cmdRecordOnce->click();
  EXPECT_EQ(told_, QStringList{QStringLiteral("A manually added task cannot be updated.")});

  // A favourite's programme: an "EPG" task.
  told_.clear();
  ChooseByTitle(window, QStringLiteral("Tatort: Zweiter Fall"));
  window.edFavourite->setText(QStringLiteral("Tatort*"));
  window.cmdAddFavourite->click();
  // Adding the pattern leaves the chosen programme as it was, so this records tomorrow's crime. It
  // matches a favourite now, and the task gets origin 0 instead of -1.
  window.cmdRecordOnce->click();
  EXPECT_TRUE(told_.isEmpty()) << told_.join(u'|').toStdString();
  EXPECT_EQ(Tasks().value(TaskKey(QDateTime(kToday.addDays(1), QTime(20, 15)),
                                  QStringLiteral("ARD"))),
            (std::pair<QString, int>{QStringLiteral("Tatort: Zweiter Fall"), 0}));

  // arte is no preset of the recording tool; the quiz has begun.
  ChooseByTitle(window, QStringLiteral("Documentary"));
  window.cmdRecordOnce->click();
  EXPECT_EQ(told_, QStringList{QStringLiteral(
                       "Channel not found. Please, check the spelling in Orvex.ini or "
                       "VARovaru.ini.")});
  told_.clear();
  // At 20:00 the quiz is still running, so the search finds it although it can no longer be
  // recorded from its start.
  ChooseByTitle(window, QStringLiteral("Quiz Night"));
  window.cmdRecordOnce->click();
  ASSERT_EQ(told_.size(), 1);
  // Neither refusal left a task behind: there are still the two crimes.
  EXPECT_EQ(Tasks().size(), 2);
}

TEST_F(GuideWindowTest, RecordEveryTimeSchedulesTheFavouriteAndShowsItsConflicts) {
  WriteGuide();
  GuideWindow& window = Open();
  ChooseByTitle(window, QStringLiteral("Der Film"));
  window.chkEveryTime->setChecked(true);
  // Choosing the programme has already put its title into the favourite field, so the button adds
  // "Der Film", here with the mark set.
  window.cmdAddFavourite->click();
  EXPECT_TRUE(told_.isEmpty()) << told_.join(u'|').toStdString();
  EXPECT_EQ(window.lvFavourites->model()->index(0, 2).data(Qt::CheckStateRole), Qt::Checked);
  // The film's key combines its start today at 20:15 with the preset ZDF.
  EXPECT_EQ(Tasks().keys(), QStringList{TaskKey(QDateTime(kToday, QTime(20, 15)), "ZDF")});
  EXPECT_TRUE(window.txtAutomatic->toPlainText().startsWith(
      QStringLiteral("1 recording scheduled for 1 favourite")))
      << window.txtAutomatic->toPlainText().toStdString();

  // The crime runs at the same time on the only board: in conflict, not scheduled.
  window.edFavourite->setText(QStringLiteral("Tatort*"));
  window.chkEveryTime->setChecked(false);
  // Added without the mark first, so that setting it in the list below is tested as a way of its
  // own.
  window.cmdAddFavourite->click();
  QAbstractItemModel& favourites = *window.lvFavourites->model();
  ASSERT_EQ(favourites.index(1, 0).data().toString(), QStringLiteral("Tatort*"));
  ASSERT_TRUE(favourites.setData(favourites.index(1, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(favourites.index(1, 2).data(Qt::CheckStateRole), Qt::Checked);
  // The film until 22:00 and today's crime until 21:45 both start at 20:15, so only tomorrow's
  // crime joins the film's task.
  EXPECT_EQ(Tasks().size(), 2);  // the second crime, tomorrow
  EXPECT_TRUE(window.txtAutomatic->toPlainText().contains(
      QStringLiteral("\"Tatort: Der Fall\" (ARD, 2026-12-26 20:15) collides with")))
      << window.txtAutomatic->toPlainText().toStdString();

  // A mark cleared schedules nothing more; the film's task still takes the board.
  ASSERT_TRUE(favourites.setData(favourites.index(0, 2), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(favourites.index(0, 2).data(Qt::CheckStateRole), Qt::Unchecked);
  // Clearing the mark deletes no task that was already made.
  EXPECT_EQ(Tasks().size(), 2);
  EXPECT_TRUE(window.txtAutomatic->toPlainText().contains(QStringLiteral("collides")));
  // Once its task is deleted the crime is free to record: no conflict is listed.
  for (const QString& job : QDir(TaskFolder()).entryList({QStringLiteral("*ZDF*")}))
    QFile::remove(TaskFolder() + job);
  // The job files were deleted outside the window, so the conflicts are worked out afresh only on
  // a reload.
  ASSERT_TRUE(window.Reload());
  EXPECT_FALSE(window.txtAutomatic->toPlainText().contains(QStringLiteral("collides")))
      << window.txtAutomatic->toPlainText().toStdString();
  QString error;
  const auto database =
      cffav::GuideDatabase::Open(guideFolder_, cffav::GuideDatabase::Mode::ReadOnly, &error);
  ASSERT_TRUE(database) << error.toStdString();
  const auto marked = database->FavouriteList(&error);
  ASSERT_TRUE(marked);
  // The marks must also be stored: the film's is cleared, the pattern's is set.
  EXPECT_FALSE((*marked)[0].everyTime);
  EXPECT_TRUE((*marked)[1].everyTime);
}

TEST_F(GuideWindowTest, AMarkThatMakesManyTasksAtOnceIsAskedFirst) {
  WriteGuide();
  {
    // The block closes the database before the window opens it.
    QString error;
    const auto database =
        cffav::GuideDatabase::Open(guideFolder_, cffav::GuideDatabase::Mode::ReadWrite, &error);
    ASSERT_TRUE(database) << error.toStdString();
    QList<cffav::GuideProgramme> news;
    for (int i = 0; i < 20; ++i) {
      // Each programme lasts 15 minutes and one starts each half hour from tomorrow's midnight,
      // the last at 09:30. They do not overlap, so they do not get in each other's way.
      news << Programme("ZDF", "Daily News", Tomorrow(0) + i * 1800, Tomorrow(0) + i * 1800 + 900);
    }
    ASSERT_TRUE(database->ImportProgrammes(news, &error)) << error.toStdString();
  }
  GuideWindow& window = Open();
  ChooseByTitle(window, QStringLiteral("Daily News"));
  window.chkEveryTime->setChecked(true);
  window.cmdAddFavourite->click();
  // The question names the number of tasks to come. It lands in the message list, and the fixture
  // answers no.
  EXPECT_EQ(told_, QStringList{QStringLiteral("\"Daily News\" matches 20 coming programmes, and "
                                              "each becomes a task. Record every time?")});
  // Answered no: nothing added, nothing scheduled.
  EXPECT_EQ(window.lvFavourites->model()->rowCount(), 0);
  EXPECT_TRUE(Tasks().isEmpty());
}

}  // namespace
}  // namespace orvex::guide

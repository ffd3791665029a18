#include "guide_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "guide_fixture.h"
#include "guide_grid.h"
#include "platform/fake/fake_clock.h"
#include "rules/scheduling/task_info_file.h"
#include "core/task_stamp.h"
#include "task_marks.h"

namespace orvex::guide {
namespace {

using namespace fixture;

class GuideWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    guideFolder_ = temp_.filePath(QStringLiteral("guide"));
    programFolder_ = temp_.filePath(QStringLiteral("Orvex Start"));
    taskFolder_ = temp_.filePath(QStringLiteral("tasks")) + QLatin1Char('/');
    QDir().mkpath(programFolder_ + QStringLiteral("/inf"));
    QDir().mkpath(taskFolder_);
    clock_.Set(QDateTime(kToday, QTime(20, 0)));
  }

  void WriteGuide() {
    QString error;
    ASSERT_TRUE(WriteSampleGuide(guideFolder_, &error)) << error.toStdString();
  }

  GuideWindow& Open() {
    GuideEnvironment environment;
    environment.guideFolder = guideFolder_;
    environment.programFolder = programFolder_;
    environment.taskFolder = taskFolder_;
    environment.clock = &clock_;
    environment.tell = [this](QWidget*, const QString& text) { told_ << text; };
    window_ = std::make_unique<GuideWindow>(environment);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
  }

  // A task for the programme with its job file, as the job tool leaves it.
  void WriteTask(const QString& key, const QString& name) {
    TaskRecord task;
    task.TaskKey = key;
    task.JobName = name + QStringLiteral(".job");
    QFile info(programFolder_ + QStringLiteral("/inf/") + name + QStringLiteral(".inf"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(TaskInfoFileContent(TaskInfoLines(task)));
    QFile job(taskFolder_ + task.JobName);
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
  }

  static QStringList Column(const QTableView& view, int column) {
    QStringList texts;
    for (int row = 0; row < view.model()->rowCount(); ++row)
      texts << view.model()->index(row, column).data().toString();
    return texts;
  }

  // The middle of a moment in a channel's row of the grid.
  static QPoint GridPoint(const GuideGrid& grid, int row, qint64 moment) {
    const qint64 dayStart = Today(0);
    const int x = GuideGrid::kChannelWidth +
                  int((moment - dayStart) / 60 * GuideGrid::kPixelsPerMinute) -
                  grid.horizontalScrollBar()->value();
    const int y = GuideGrid::kHeaderHeight + row * GuideGrid::kRowHeight +
                  GuideGrid::kRowHeight / 2 - grid.verticalScrollBar()->value();
    return {x, y};
  }

  QTemporaryDir temp_;
  QString guideFolder_;
  QString programFolder_;
  QString taskFolder_;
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
  EXPECT_EQ(window.cbChannel->itemText(0), QStringLiteral("ARD"));
  EXPECT_TRUE(told_.isEmpty());

  EXPECT_EQ(Column(*window.lvNowNext, 0), (QStringList{"ARD", "arte", "ZDF"}));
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
  EXPECT_FALSE(window.cmdRecordOnce->isEnabled());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, GridPoint(grid, 0, Today(20, 30)));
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
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(chosenTitle(), QStringLiteral("Tatort: Der Fall"));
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
  window.tabsGuide->setCurrentIndex(window.tabsGuide->indexOf(window.lvChannelDay->parentWidget()));
  EXPECT_EQ(Column(*window.lvChannelDay, 3),
            (QStringList{"Quiz Night", "Tatort: Der Fall", "Evening Movie: The Long Road",
                         "Late News"}));
  EXPECT_FALSE(window.cmdPreviousDay->isEnabled());
  ASSERT_TRUE(window.cmdNextDay->isEnabled());

  window.cmdNextDay->click();
  EXPECT_EQ(window.lblDay->text(), QStringLiteral("Sun 2026-12-27"));
  EXPECT_EQ(Column(*window.lvChannelDay, 3), (QStringList{"Late News", "Tatort: Zweiter Fall"}));
  EXPECT_FALSE(window.cmdNextDay->isEnabled());
  EXPECT_TRUE(window.cmdPreviousDay->isEnabled());

  window.cbChannel->setCurrentIndex(1);
  EXPECT_EQ(Column(*window.lvChannelDay, 3), QStringList{"Documentary"});
  EXPECT_EQ(Column(*window.lvChannelDay, 2), QStringList{"10:00-11:00"});

  window.cmdToday->click();
  EXPECT_EQ(window.day(), kToday);
  EXPECT_EQ(Column(*window.lvChannelDay, 3), QStringList{});
  window.cbChannel->setCurrentIndex(2);
  EXPECT_EQ(Column(*window.lvChannelDay, 3), (QStringList{"heute", "Der Film", "Open End"}));
  EXPECT_EQ(Column(*window.lvChannelDay, 2), (QStringList{"19:30-20:15", "20:15-22:00", "22:00"}));
}

TEST_F(GuideWindowTest, SearchesTitlesAndOptionallyDescriptions) {
  WriteGuide();
  GuideWindow& window = Open();
  QTest::keyClicks(window.edSearch, QStringLiteral("tatort*"));
  QTest::keyClick(window.edSearch, Qt::Key_Return);
  EXPECT_EQ(Column(*window.lvSearch, 3), (QStringList{"Tatort: Der Fall", "Tatort: Zweiter Fall"}));
  EXPECT_EQ(Column(*window.lvSearch, 0), (QStringList{"ARD", "ARD"}));
  EXPECT_EQ(window.lblSearchResult->text(), QStringLiteral("2 coming programme(s)"));

  window.chkSearchDescription->click();
  EXPECT_EQ(Column(*window.lvSearch, 3),
            (QStringList{"Tatort: Der Fall", "Der Film", "Tatort: Zweiter Fall"}));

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
  EXPECT_EQ(Column(*window.lvFavourites, 1), (QStringList{"1", "2"}));
  EXPECT_TRUE(told_.isEmpty());

  window.edFavourite->setText(QStringLiteral("tatort*"));
  window.cmdAddFavourite->click();
  EXPECT_EQ(told_, QStringList{QStringLiteral("\"tatort*\" is already a favourite")});

  // What the export reads for the favourites window.
  QString error;
  {
    const auto database =
        cffav::GuideDatabase::Open(guideFolder_, cffav::GuideDatabase::Mode::ReadOnly, &error);
    ASSERT_TRUE(database) << error.toStdString();
    EXPECT_EQ(database->Favourites(&error), (QStringList{"Tatort: Der Fall", "Tatort*"}));
  }

  told_.clear();
  window.cmdRemoveFavourite->click();
  EXPECT_EQ(told_, QStringList{QStringLiteral("Choose the favourite to remove.")});
  window.lvFavourites->setCurrentIndex(window.lvFavourites->model()->index(0, 0));
  window.cmdRemoveFavourite->click();
  EXPECT_EQ(Column(*window.lvFavourites, 0), QStringList{"Tatort*"});
  {
    const auto database =
        cffav::GuideDatabase::Open(guideFolder_, cffav::GuideDatabase::Mode::ReadOnly, &error);
    EXPECT_EQ(database->Favourites(&error), QStringList{"Tatort*"});
  }
}

TEST_F(GuideWindowTest, MarksWhatATaskRecordsUntilItsJobIsGone) {
  WriteGuide();
  const QDateTime start(kToday, QTime(20, 15));
  const QString name = QStringLiteral("261226_201500~ARD~Tatort");
  WriteTask(TaskKey(start, QStringLiteral("ARD")), name);
  GuideWindow& window = Open();
  EXPECT_EQ(window.lvNowNext->model()->index(0, 2).data().toString(),
            QString::fromUtf8("\u25CF 20:15-21:45 Tatort: Der Fall"));
  window.Choose(ProgrammeRef{0, 1});
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("A task records it.")));

  QFile::remove(taskFolder_ + name + QStringLiteral(".job"));
  ASSERT_TRUE(window.Reload());
  ASSERT_TRUE(window.chosen());
  EXPECT_TRUE(window.lblDetails->text().contains(QStringLiteral("No task records it.")));
  EXPECT_EQ(window.lvNowNext->model()->index(0, 2).data().toString(),
            QStringLiteral("20:15-21:45 Tatort: Der Fall"));
}

TEST_F(GuideWindowTest, AFolderWithoutAGuideSaysSoAndShowsNothing) {
  GuideWindow& window = Open();
  ASSERT_EQ(told_.size(), 1);
  EXPECT_TRUE(told_[0].startsWith(QStringLiteral("The guide cannot be read: no guide database")))
      << told_[0].toStdString();
  EXPECT_EQ(window.lvNowNext->model()->rowCount(), 0);
  EXPECT_FALSE(window.cmdNextDay->isEnabled());
  EXPECT_FALSE(window.cmdAddFavourite->isEnabled());
  EXPECT_FALSE(window.gridDay->grab().isNull());
}

}  // namespace
}  // namespace orvex::guide

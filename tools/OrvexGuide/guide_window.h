#pragma once

#include <QDate>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "guide_schedule.h"
#include "guide_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace orvex::platform {
class Clock;
}
namespace orvex::cffav {
class GuideDatabase;
class ProgramScheduling;
}  // namespace orvex::cffav

namespace orvex::guide {

class DayGridModel;
class FavouritesModel;
class GuideGrid;
class NowNextModel;
class ProgrammeListModel;

// Where the guide finds its data and how it speaks to the user.
struct GuideEnvironment {
  QString guideFolder;  // holds tvdaten.mdb
  const platform::Clock* clock = nullptr;
  // The program's way of making tasks: its settings, the job tool, the task folders.
  cffav::ProgramScheduling* scheduling = nullptr;
  // A message for the user, and a question for yes or no; boxes unless a test says.
  std::function<void(QWidget* owner, const QString& text)> tell;
  std::function<bool(QWidget* owner, const QString& question)> ask;
};

// The TV guide: what is on now and next, one channel's day, the channels of a day by time,
// a search, the favourites, and the details of the chosen programme.
class GuideWindow final : public QMainWindow {
  Q_OBJECT
 public:
  explicit GuideWindow(GuideEnvironment environment, QWidget* parent = nullptr);
  ~GuideWindow() override;

  // Reads the guide, the favourites and the tasks afresh; false (and the user told) when the
  // guide cannot be read.
  bool Reload();
  // Whether the whole guide is read: the window opens on today's programmes alone and reads the
  // rest once it has painted them.
  bool HoldsWholeGuide() const { return wholeGuide_; }
  void ShowDay(const QDate& day);
  void Choose(std::optional<ProgrammeRef> ref);

  const GuideState& state() const { return state_; }
  const QDate& day() const { return day_; }
  std::optional<ProgrammeRef> chosen() const { return chosen_; }

  QTabWidget* tabsGuide = nullptr;
  QPushButton* cmdPreviousDay = nullptr;
  QLabel* lblDay = nullptr;
  QPushButton* cmdNextDay = nullptr;
  QPushButton* cmdToday = nullptr;
  QPushButton* cmdReload = nullptr;
  QTableView* lvNowNext = nullptr;
  QComboBox* cbChannel = nullptr;
  QTableView* lvChannelDay = nullptr;
  GuideGrid* gridDay = nullptr;
  QLineEdit* edSearch = nullptr;
  QCheckBox* chkSearchDescription = nullptr;
  QPushButton* cmdSearch = nullptr;
  QLabel* lblSearchResult = nullptr;
  QTableView* lvSearch = nullptr;
  QTableView* lvFavourites = nullptr;
  QPushButton* cmdRemoveFavourite = nullptr;
  QPlainTextEdit* txtAutomatic = nullptr;
  QGroupBox* frDetails = nullptr;
  QLabel* lblDetails = nullptr;
  QLineEdit* edFavourite = nullptr;
  QCheckBox* chkEveryTime = nullptr;
  QPushButton* cmdAddFavourite = nullptr;
  QCheckBox* chkAdditionalTime = nullptr;
  QPushButton* cmdRecordOnce = nullptr;

  void cmdPreviousDay_Click();
  void cmdNextDay_Click();
  void cmdToday_Click();
  void cmdSearch_Click();
  void cmdAddFavourite_Click();
  void cmdRemoveFavourite_Click();
  void cmdRecordOnce_Click();
  void cbChannel_Change();
  // The user checked or cleared the "Record every time" mark of a favourite.
  void MarkEveryTime(int row, bool everyTime);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* BuildNowNextPage();
  QWidget* BuildChannelPage();
  QWidget* BuildSearchPage();
  QWidget* BuildFavouritesPage();
  QWidget* BuildDetails();
  qint64 Now() const;
  QDate Today() const;
  // The favourites and their counts afresh from the database.
  bool ReloadFavourites();
  // Reload() of the programmes that touch the span only.
  bool Load(std::optional<std::pair<qint64, qint64>> span);
  void ReloadTaskKeys();
  // Schedules what the favourites marked "Record every time" let through, as an import does,
  // and says what was done.
  void ScheduleEveryTime(cffav::GuideDatabase& database);
  // The task marks of every view after a task was made.
  void RefreshMarks();
  void ShowAutomatic(const QString& lastRun);
  // Whether to mark the pattern "Record every time": asked when it makes many tasks at once.
  bool ConfirmEveryTime(const QString& pattern);
  void ShowDetails();
  void UpdateDayButtons();
  void RefreshViews();
  void Tell(const QString& text);

  GuideEnvironment environment_;
  GuideState state_;
  QDate day_;
  std::optional<ProgrammeRef> chosen_;
  std::unique_ptr<NowNextModel> nowNext_;
  std::unique_ptr<ProgrammeListModel> channelDay_;
  std::unique_ptr<DayGridModel> grid_;
  std::unique_ptr<ProgrammeListModel> search_;
  std::unique_ptr<FavouritesModel> favourites_;
  QTimer* minute_ = nullptr;
  // What the last scheduling of the marked favourites reported.
  QString lastRun_;
  bool wholeGuide_ = false;
};

}  // namespace orvex::guide

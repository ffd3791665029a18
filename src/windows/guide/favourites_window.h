#pragma once

#include <QIcon>
#include <QList>
#include <memory>

#include "windows/common/secondary_window.h"

class QComboBox;
class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace orvex {

class SettingBindings;
struct Options;

// Toolbar positions of tbFavs, counted from 1 with the separators.
inline constexpr int kFavAddTaskPosition = 2;
inline constexpr int kFavAddTaskWithTimePosition = 3;
inline constexpr int kFavDeleteTaskPosition = 4;
inline constexpr int kFavRefreshPosition = 6;
inline constexpr int kFavShowTasksPosition = 8;
inline constexpr int kFavPrintTasksPosition = 10;

// TV-guide favourites and scheduled tasks in one list. The handlers of the tasks (add, delete,
// refresh, print) are in favourite_task_handlers.cpp.
class frmFavs final : public SecondaryWindow {
  Q_OBJECT
 public:
  explicit frmFavs(Program& program);
  ~frmFavs() override;

  // Reads the settings as they stand at the window's place in the start-up order.
  void frmFavs_Load(const Settings& settings);
  // What the options view reads before the window is built: the values its load would show.
  static void BindStoredOptions(Options& options, const Settings& stored);
  void SaveSettings() override;

  QTreeWidget* lvFavs = nullptr;
  QToolBar* tbFavs = nullptr;
  // The six button images and the three row icons (index 0 of imlFavs2 is "none").
  QList<QIcon> imlFavs;
  QList<QIcon> imlFavs2;

  // What tasks made from a favourite record with.
  QComboBox* cbProfile2 = nullptr;
  QComboBox* cbSource2 = nullptr;
  QComboBox* cbBoard = nullptr;
  QLineEdit* edAddPar2 = nullptr;

  // Runs the guide export, rebuilds the rows and the media player's files. One asked for
  // while another waits for the export tool runs once that one is done.
  void FillFavList();
  void lvFavs_DblClick();
  void tbFavs_ButtonClick(int position);
  void cbProfile2_Click();

  // The tasks of the rows.
  void AddTaskFromFavourites(bool withAdditionalTime);
  void DeleteTask();
  void RefreshTasks();
  void PrintTasks();

  // F2, F3 and F12 while this window or one of its controls has the focus: what the toolbar's
  // Add Task, Add Task (with additional time) and Delete Task do.
  bool KeyDown(int key) override;

 private:
  void FillToolbar();
  // The size of a window never sized by the user: the divider whole and fifteen rows.
  QSize FirstSize();
  void RunFillFavList();
  void ShowTaskFolder();
  // Texts of the selected row, or nothing.
  std::optional<std::array<QString, 12>> SelectedRow() const;

  std::unique_ptr<SettingBindings> bindings_;
  bool filling_ = false;
  bool fillAgain_ = false;
  // The export failure last told, so that an export that keeps failing is told once.
  QString exportFailure_;
};

}  // namespace orvex

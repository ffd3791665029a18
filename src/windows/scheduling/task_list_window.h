#pragma once

#include "windows/common/secondary_window.h"

class QListWidget;

namespace orvex {

// A window whose client area is one list box.
class ListWindow : public SecondaryWindow {
  Q_OBJECT
 public:
  ListWindow(Program& program, const QString& objectName, const QString& title,
             const QString& listName, std::optional<PlacementKeys> placement);

 protected:
  void LoadListWindow(const Settings& settings);

  QListWidget* list_ = nullptr;
};

// The scheduler's jobs of this program.
class frmtasks final : public ListWindow {
  Q_OBJECT
 public:
  explicit frmtasks(Program& program);

  void frmtasks_Load(const Settings& settings) { LoadListWindow(settings); }

  // The job list: bare names of this program's job files in the task folder.
  QListWidget* const lbTasks = list_;
};

// The task info files of this program.
class frmInf final : public ListWindow {
  Q_OBJECT
 public:
  explicit frmInf(Program& program);

  void frmInf_Load(const Settings& settings) { LoadListWindow(settings); }

  // The info list: the task key of every info file read.
  QListWidget* const lbInf = list_;
};

}  // namespace orvex

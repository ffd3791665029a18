#pragma once

#include "windows/app/secondary_window.h"

class QListWidget;

namespace orvex {

struct Forms;

// The scheduler's jobs of this program.
class frmtasks final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmtasks(Program& program, Forms& forms);

  void frmtasks_Load();

  // The job list: bare names of this program's job files in the task folder.
  QListWidget* lbTasks = nullptr;

 private:
  Forms& forms_;
};

}  // namespace orvex

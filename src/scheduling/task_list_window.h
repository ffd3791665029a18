#pragma once

#include "app/secondary_window.h"

namespace orvex {

struct Forms;

// The scheduler's jobs of this program.
class frmtasks final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmtasks(Program& program, Forms& forms);

  void frmtasks_Load();

 private:
  Forms& forms_;
};

}  // namespace orvex

#pragma once

#include "windows/app/secondary_window.h"

class QListWidget;

namespace orvex {

struct Forms;

// The task info files of this program.
class frmInf final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmInf(Program& program, Forms& forms);

  void frmInf_Load();

  // The info list: the task key of every info file read.
  QListWidget* lbInf = nullptr;

 private:
  Forms& forms_;
};

}  // namespace orvex

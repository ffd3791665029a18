#pragma once

#include "app/secondary_window.h"

namespace orvex {

struct Forms;

// The task info files of this program.
class frmInf final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmInf(Program& program, Forms& forms);

  void frmInf_Load();

 private:
  Forms& forms_;
};

}  // namespace orvex

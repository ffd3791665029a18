#pragma once

#include "windows/app/secondary_window.h"

namespace orvex {

struct Forms;

// The floating on-screen copy of the front-panel LCD.
class frmext final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmext(Program& program, Forms& forms);

  void frmext_Load();

 private:
  Forms& forms_;
};

}  // namespace orvex

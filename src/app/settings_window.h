#pragma once

#include "app/secondary_window.h"

class QLineEdit;

namespace orvex {

struct Forms;

// The settings dialog: its controls are the settings while the program runs.
class frmSettings final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmSettings(Program& program, Forms& forms);

  void frmSettings_Load();

  QLineEdit* edUser;
  QLineEdit* edPassword;

 private:
  Forms& forms_;
};

}  // namespace orvex

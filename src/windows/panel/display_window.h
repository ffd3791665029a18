#pragma once

#include "windows/common/secondary_window.h"

namespace orvex {

// The floating on-screen copy of the front-panel LCD.
class frmext final : public SecondaryWindow {
  Q_OBJECT
 public:
  explicit frmext(Program& program);

  void frmext_Load();
};

}  // namespace orvex

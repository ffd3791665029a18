#pragma once

#include <QGroupBox>

#include "widgets/lcd_copy_view.h"

class QLabel;

namespace orvex {

class Program;

// "Front panel" (fr8): the LCD's on-screen copy, the last key and panel button, and whether
// the media server runs.
class FrontPanelFrame final : public QGroupBox {
  Q_OBJECT
 public:
  explicit FrontPanelFrame(Program& program);

  LcdCopyView* lblLCD = nullptr;
  QLabel* lblKey = nullptr;
  QLabel* lblButton = nullptr;
  QLabel* lblMVP = nullptr;
};

}  // namespace orvex

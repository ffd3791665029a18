#pragma once

#include "widgets/lcd_copy_view.h"
#include "windows/common/secondary_window.h"

namespace orvex {

// The info panel: the floating on-screen copy of the front-panel LCD, shown while the main
// window is minimized.
class frmext final : public SecondaryWindow {
  Q_OBJECT
 public:
  explicit frmext(Program& program);

  // Reads the settings as they stand at the panel's place in the start-up order.
  void frmext_Load(const Settings& settings);
  // Shows and hides the panel as the main window is minimized and restored; a right click on
  // the panel restores that window.
  void FollowMainWindow(QWidget& main);

  // The main window's size message: SIZE_RESTORED 0, SIZE_MINIMIZED 1, SIZE_MAXIMIZED 2.
  void frmmain_Message(int sizeType);
  // The followed main window's state changed: minimized, maximized or restored.
  void MainWindowStateChanged();
  void lblLCD2_MouseDown(Qt::MouseButton button, const QPoint& globalPosition);
  void ApplyTranslucency();

  LcdCopyView* lblLCD2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* main_ = nullptr;
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace orvex

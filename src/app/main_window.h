#pragma once

#include <QMainWindow>

class QGroupBox;
class QTimer;
class QToolBar;

namespace orvex {

class Program;
struct Forms;

// The main window; closing it ends the program.
class frmmain final : public QMainWindow {
  Q_OBJECT
 public:
  frmmain(Program& program, Forms& forms);

  void frmmain_Load();

  QToolBar* tbMain;
  QGroupBox* fr6;
  QGroupBox* fr8;
  QTimer* tmrMain;
  QTimer* tmrSecond;
  QTimer* tmr100;
  QTimer* tmrMBM;

 signals:
  // The close was accepted and the window is gone: the event loop may end.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Sets cancel to refuse the close.
  void frmmain_Close(bool& cancel);
  void SizeToFrames();

  Program& program_;
  Forms& forms_;
};

}  // namespace orvex
